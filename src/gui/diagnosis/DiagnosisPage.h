#pragma once

#include "core/report/ReportContents.h"

#include <QWidget>

#include <memory>

class CaptureRegionController;
class QAbstractButton;
class CapturedImageList;
class Environment;
class ExaminationDatabase;
class Session;
class ExaminationSaving;
class FontSizeSetting;
class GrabController;
class OrganSelector;
class PaperChoice;
class QMenu;
class PictureBox;
class Preferences;
class QLabel;
class QTabWidget;
class RecordsController;
class VideoController;
class WorklistController;

namespace Ui
{
class DiagnosisPage;
}

// The 诊断 page: its form, the patient header, the organ selector and the three text boxes, the
// video with its capture region and grabbing, the picture box with the captured-image list, and
// saving with 记录备案 and 新建.
class DiagnosisPage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DiagnosisPage)

public:
    // What the page uses of the window around it: the status hint line, the tab control (F4
    // brings the page forward) and the hidden canvases the pictures are composed on.
    struct Frame {
        QLabel *hintLine;
        QTabWidget *pages;
        QLabel *rawFrameCanvas;
        QLabel *grabCanvas;
        QLabel *compositeCanvas;
        QLabel *cellCanvas;
    };

    DiagnosisPage(const Environment &environment, Preferences &preferences, Session &session,
                  ExaminationDatabase &database, RecordsController &records, Frame frame,
                  QWidget *parent = nullptr);
    ~DiagnosisPage() override;

    // Start-up: the name lists, the font size, the capture region and the way of taking pictures
    // as stored; the thumbnail group and file drops on the picture.
    void fill();
    // The report of the examination the page shows.
    ReportContents report() const;
    QAbstractButton *printButton() const;
    // The print button's right-click menu.
    QMenu *printMenu() const;

    OrganSelector &organs() { return *m_organs; }
    PictureBox &pictureBox() { return *m_pictureBox; }
    CapturedImageList &imageList() { return *m_imageList; }
    ExaminationSaving &saving() { return *m_saving; }
    VideoController &video() { return *m_video; }
    CaptureRegionController &captureRegion() { return *m_captureRegion; }
    GrabController &grabber() { return *m_grabber; }
    WorklistController &worklist() { return *m_worklist; }

private:
    void buildFindingsEntry(Frame frame);
    void buildCapture(const Environment &environment, Frame frame);
    void bindNameLists();

    std::unique_ptr<Ui::DiagnosisPage> m_form;
    Preferences &m_preferences;
    OrganSelector *m_organs = nullptr;
    PictureBox *m_pictureBox = nullptr;
    CapturedImageList *m_imageList = nullptr;
    ExaminationSaving *m_saving = nullptr;
    VideoController *m_video = nullptr;
    CaptureRegionController *m_captureRegion = nullptr;
    GrabController *m_grabber = nullptr;
    FontSizeSetting *m_fontSize = nullptr;
    PaperChoice *m_paper = nullptr;
    WorklistController *m_worklist = nullptr;
};
