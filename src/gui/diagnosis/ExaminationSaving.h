#pragma once

#include <QObject>

#include <functional>

class ExaminationDatabase;
class OrganSelector;
class PictureBox;
class QLabel;
class RecordsController;
class Preferences;
struct ExaminationForm;

namespace Ui
{
class DiagnosisPage;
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

    ExaminationSaving(QWidget *window, Ui::DiagnosisPage &page, QLabel *hintLine, Preferences &preferences,
                      ExaminationDatabase &database, RecordsController &records, OrganSelector &organs,
                      PictureBox &pictureBox, Grab grab);

    void setGrab(Grab grab) { m_grab = std::move(grab); }

    // True when the examination is in the database.
    bool save();
    void newExamination();
    void newExaminationWithGrab();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ExaminationForm form() const;
    void emptyForm();
    void setCaption(const QString &caption);

    QWidget *m_window;
    Ui::DiagnosisPage &m_page;
    QLabel *m_hintLine;
    Preferences &m_preferences;
    ExaminationDatabase &m_database;
    RecordsController &m_records;
    OrganSelector &m_organs;
    PictureBox &m_pictureBox;
    Grab m_grab;
};
