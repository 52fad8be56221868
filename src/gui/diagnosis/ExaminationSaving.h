#pragma once

#include "core/store/ExaminationForm.h"
#include "core/store/ExaminationStore.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>

#include <functional>
#include <optional>

class ExaminationDatabase;
class Session;
class OrganSelector;
class PictureBox;
class QLabel;
class RecordsController;
class Preferences;

namespace Ui
{
class DiagnosisPage;
} // namespace Ui

// 记录备案 saves the examination of the 诊断 page into the database, shows it in the records
// tree and learns its department and physician names; 新建 empties the page for the next
// patient, and a right press on 新建 does so and grabs the next picture at once. The caption
// of 记录备案 tells how the last save went. A save without a name, a second save of an unchanged
// form and closing the window with an examination not yet saved ask first; Enter answers 否.
class ExaminationSaving final : public QObject
{
    Q_OBJECT

public:
    // Grabs a picture from the running video into the images folder and the captured-image
    // list; returns the new file's path, or an empty text when nothing was grabbed.
    using Grab = std::function<QString()>;
    // The current date and time, which 新建 puts into the date box.
    using Clock = std::function<QDateTime()>;

    ExaminationSaving(QWidget *window, Ui::DiagnosisPage &page, QLabel *hintLine, Preferences &preferences,
                      Session &session, ExaminationDatabase &database, RecordsController &records,
                      OrganSelector &organs, PictureBox &pictureBox, Grab grab);

    void setGrab(Grab grab) { m_grab = std::move(grab); }
    void setClock(Clock clock) { m_clock = std::move(clock); }
    // What else each save into the room's file writes in its transaction, asked anew at every save;
    // on the server, whether there is any says whether the save queues the examination for the PACS.
    using AlongWithSave = std::function<ExaminationStore::AlongWithSave()>;
    void setAlongWithSave(AlongWithSave alongWith) { m_alongWith = std::move(alongWith); }

    // The worklist item the header was just filled from: saved with the examination, forgotten
    // by 新建.
    void setWorklistLink(const WorklistLink &link) { m_worklist = link; }
    const WorklistLink &worklistLink() const { return m_worklist; }

    // True when the examination is in the database.
    bool save();
    void newExamination();
    void newExaminationWithGrab();
    // The form holds something of a patient that is not stored as it stands.
    bool holdsUnsavedExamination() const;
    // True when the window may close: nothing unsaved, or the physician answered 是.
    bool mayClose();

signals:
    // An examination went into the database.
    void saved();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What a save stores, and the pictures it was composed from.
    struct Snapshot {
        ExaminationForm form;
        QByteArray latestPicture;
        QByteArray earlierPicture;
        int pictureSide = 0;
        bool operator==(const Snapshot &) const = default;
    };

    ExaminationForm form() const;
    Snapshot snapshot() const;
    bool confirmSave(const Snapshot &now);
    void beginExamination();
    void emptyForm();
    void setCaption(const QString &caption);

    QWidget *m_window;
    Ui::DiagnosisPage &m_page;
    QLabel *m_hintLine;
    Preferences &m_preferences;
    Session &m_session;
    ExaminationDatabase &m_database;
    RecordsController &m_records;
    OrganSelector &m_organs;
    PictureBox &m_pictureBox;
    Grab m_grab;
    AlongWithSave m_alongWith;
    Clock m_clock = [] { return QDateTime::currentDateTime(); };
    // The form as the last save of this examination stored it; none since 新建.
    std::optional<Snapshot> m_saved;
    WorklistLink m_worklist;
};
