#pragma once

#include <QObject>

#include <functional>

class ExaminationDatabase;
class OrganSelector;
class PictureBox;
class QLabel;
class RecordsController;
class Settings;
struct ExaminationForm;
struct LearnedNames;
struct WorkstationState;

namespace Ui
{
class DiagnosisPage;
class RecordsPage;
class SetupPage;
} // namespace Ui

// 记录备案 saves the examination of the 诊断 page into the database, shows it in the records
// tree and learns its department and physician names; 新建 empties the page for the next
// patient, and a right press on 新建 does so and grabs the next picture at once. The caption
// of 记录备案 tells how the last save went.
class ExaminationSaving final : public QObject
{
    Q_OBJECT

public:
    // Grabs a picture from the running video into the images folder and the captured-image
    // list; returns the new file's path, or an empty text when nothing was grabbed.
    using Grab = std::function<QString()>;

    struct Pages {
        Ui::DiagnosisPage &diagnosis;
        Ui::SetupPage &setup;
        Ui::RecordsPage &records;
    };

    ExaminationSaving(QWidget *window, Pages pages, QLabel *hintLine, Settings &settings,
                      WorkstationState &state, ExaminationDatabase &database, RecordsController &records,
                      OrganSelector &organs, PictureBox &pictureBox, Grab grab);

    void setGrab(Grab grab) { m_grab = std::move(grab); }

    // True when the examination is in the database.
    bool save();
    void newExamination();
    void newExaminationWithGrab();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ExaminationForm form() const;
    void showLearnedNames(const LearnedNames &learned, const QString &department, const QString &referrer,
                          const QString &examiner);
    void emptyForm();
    void setCaption(const QString &caption);

    QWidget *m_window;
    Pages m_pages;
    QLabel *m_hintLine;
    Settings &m_settings;
    WorkstationState &m_state;
    ExaminationDatabase &m_database;
    RecordsController &m_records;
    OrganSelector &m_organs;
    PictureBox &m_pictureBox;
    Grab m_grab;
};
