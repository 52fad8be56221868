#pragma once

#include "core/capture/CaptureRegion.h"
#include "core/dicom/DicomSettings.h"

#include <QDate>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

class Settings;

// The one owner of the workstation's choices kept in the settings file: each key, how its
// value is written, its valid range, and a signal when it changes. Pages bind their controls
// here; nothing else writes these keys. (The password has its own owner, PasswordStore.)
//
// A change is kept only when the file took it: a write that fails leaves every value as the
// file holds it, returns false, announces writeFailed() and announces the unchanged value again,
// so that a control that already shows the new choice returns to the one in force.
class Preferences final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Preferences)

public:
    static constexpr int defaultFontSize = 10;
    static constexpr int maximumFontSize = 72;
    static QString defaultReportTitle();
    // The title used until the program ends once the stored title is cleared; the next start
    // reads the empty key as the default title again.
    static QString clearedReportTitle();
    static QString defaultLogoKind();

    explicit Preferences(Settings &settings, QObject *parent = nullptr);

    // Reads every key. A capture region out of range, or a font size above the largest, is
    // replaced and written back at once; no other key is written. Announces nothing: the
    // pages fill their controls after it.
    void load();

    int fontSize() const { return m_fontSize; }
    bool setFontSize(int points);

    QString reportTitle() const { return m_reportTitle; }
    // Stores the title as given; an empty one makes the title in use the cleared title.
    bool setReportTitle(const QString &title);

    bool paperA4() const { return m_paperA4; }
    bool setPaperA4(bool a4);

    // 彩超报告 when set, B超报告 when clear.
    bool colourReport() const { return m_colourReport; }
    bool setColourReport(bool colour);

    CaptureRegion captureRegion() const { return m_captureRegion; }
    // Stores the region, kept inside the video area. An edge the file did not take keeps its
    // stored place.
    bool setCaptureRegion(const CaptureRegion &region);

    // Pictures through the video box instead of the capture card.
    bool videoBoxMode() const { return m_videoBoxMode; }
    bool setVideoBoxMode(bool videoBox);

    // The medical logo: the kind shown (or "off"), the last kind shown, and whether an own
    // picture was ever chosen.
    QString logoState() const { return m_logoState; }
    QString lastLogoKind() const { return m_lastLogoKind; }
    QString ownLogoChosen() const { return m_ownLogoChosen; }
    bool setLogoState(const QString &state);
    bool setLastLogoKind(const QString &kind);
    bool setOwnLogoChosen(const QString &kind);

    // The name lists. Names come checked (StaffLists, NameLearner); removing one removes
    // every copy, whatever the case of its letters, and tells the rows (from 0) that left, last
    // first. Adding returns false and removing no rows when the file could not be written.
    const QStringList &physicians() const { return m_physicians; }
    QString physiciansValue() const { return m_physiciansValue; }
    bool addPhysician(const QString &name);
    QList<int> removePhysician(const QString &name);

    // The referring departments in file order, and the physicians of each.
    const QStringList &departments() const { return m_departments; }
    bool addDepartment(const QString &department);
    // The department's physicians leave with its line.
    QList<int> removeDepartment(const QString &department);
    // A department is one key whatever the case of its letters, as in the file.
    QStringList referringPhysicians(const QString &department) const;
    bool addReferringPhysician(const QString &department, const QString &name);
    QList<int> removeReferringPhysician(const QString &department, const QString &name);

    // The hospital network ([dicom]). A server whose keys are not all valid (edited by hand) is
    // not configured: the program does not talk to it.
    const DicomSettings &dicomSettings() const { return m_dicom; }
    // The station's AE title as stored; empty when the key is, and DicomSettings then uses the
    // default.
    QString storedStationAeTitle() const { return m_storedStationAeTitle; }
    // The values as the 医院网络 group holds them (texts, ports as typed). Refused, with nothing
    // written, when one is invalid: returns the reason in words. Empty when every key was written.
    QString setDicomSettings(const QString &stationAeTitle, const QStringList &worklist,
                             const QStringList &pacs, bool sendOnSave);

    // The examination database as stored, before the 登录 page shows it.
    QString databasePath() const;
    bool setDatabasePath(const QString &path);

    // The backup folder as set; empty for "备份" beside the database.
    QString backupFolder() const;
    bool setBackupFolder(const QString &folder);
    // A backup that failed and was not yet told at a login: when and why; empty when none.
    QString backupFailure() const;
    bool setBackupFailure(const QString &failure);
    // The day of the last full integrity check of the database.
    QDate lastFullCheck() const;
    bool setLastFullCheck(const QDate &day);

signals:
    // A change the file did not take; `what` names the setting for the physician.
    void writeFailed(const QString &what);
    void fontSizeChanged(int points);
    void reportTitleChanged(const QString &title);
    void paperChanged(bool a4);
    void reportTypeChanged(bool colour);
    void captureRegionChanged(const CaptureRegion &region);
    void captureModeChanged(bool videoBox);
    void physicianAdded(const QString &name);
    void physiciansRemoved(const QList<int> &rows);
    void departmentAdded(const QString &department);
    void departmentRemoved(const QString &department, const QList<int> &rows);
    void referringPhysicianAdded(const QString &department, const QString &name);
    void referringPhysiciansRemoved(const QString &department, const QList<int> &rows);
    void dicomSettingsChanged(const DicomSettings &settings);

private:
    Settings &m_settings;
    int m_fontSize = defaultFontSize;
    QString m_reportTitle;
    bool m_paperA4 = false;
    bool m_colourReport = true;
    CaptureRegion m_captureRegion;
    bool m_videoBoxMode = false;
    QString m_logoState;
    QString m_lastLogoKind;
    QString m_ownLogoChosen;
    QString m_physiciansValue;
    QStringList m_physicians;
    QStringList m_departments;
    // The physicians' text list of each department, under the department as listed.
    QHash<QString, QString> m_referringValues;
    DicomSettings m_dicom;
    QString m_storedStationAeTitle;

    void loadDicom();

    bool written(bool done, const QString &what);
    QString listedDepartment(const QString &department) const;
};
