#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

class Environment;
class Settings;

// The capture region in pixels of the 458 × 343 video area.
struct CaptureRegion {
    static constexpr int areaWidth = 458;
    static constexpr int areaHeight = 343;
    int left = 0;
    int top = 0;
    int width = areaWidth;
    int height = areaHeight;
};

// The process-wide state: created before the main window, filled once from the settings
// file at start-up, then changed by the handlers that own each item.
struct WorkstationState {
    QStringList departments;
    QString physiciansValue; // the raw text list, kept for appending
    QStringList physicians;
    QString currentPassword; // in memory only
    bool loggedIn = false;
    int fontSize = 10;
    QString reportTitle;
    bool paperA4 = false;
    bool colourReport = true; // 彩超报告 when set, B超报告 when clear
    CaptureRegion captureRegion;
    bool videoBoxMode = false; // pictures through the video box instead of the capture card
    QString logoState;
    QString lastLogoKind;
    QString ownLogoChosen;
    QImage logo;
    QString tempBitmapPath;
    QString tempJpegPath;
    QString sortDatabasePath;

    static constexpr int defaultFontSize = 10;
    static constexpr int maximumFontSize = 72;
    static QString defaultReportTitle() { return QStringLiteral("XX医院超声影像报告单"); }

    // Reads every setting the state keeps. A capture-region value out of range, or a
    // font size above the largest, is replaced and written back at once; no other key
    // is written.
    static WorkstationState read(Settings &settings, const Environment &environment);
};

// The database path as the 登录 page shows it, which is also the file the login opens:
// ".edb" appended when the stored path does not end in it (in any case of letters), so
// that "2018.01" reads "2018.01.edb"; a stored path that names an existing file while the
// name with ".edb" does not exist is shown as it is.
QString shownDatabasePath(const QString &storedPath);
