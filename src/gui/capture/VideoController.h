#pragma once

#include "core/platform/VideoInput.h"

#include <QImage>
#include <QObject>
#include <QSize>

#include <optional>

class QAction;
class QLabel;
class QMenu;
class Preferences;
class VideoPipeline;

namespace Ui
{
class DiagnosisPage;
} // namespace Ui

// The video group of the 诊断 page: starting and stopping the live video, the preview in
// 视频标签, the cannot-connect panel, the format and source dialogs, and the way pictures are
// taken (through the capture card at the device's own resolution, or through the video box),
// chosen with the two radio buttons of the 设置 page or the menu "采集方式右键".
class VideoController final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VideoController)

public:
    // The raw frame is saved to `temporaryPicturePath` before it is cut and scaled.
    VideoController(QWidget *window, Ui::DiagnosisPage &page, QLabel *rawFrameCanvas,
                    Preferences &preferences, QString temporaryPicturePath);
    ~VideoController() override;

    // The capture window exists from the first activation of the main window on.
    void createCaptureWindow();
    // Connects to the chosen input (the first one unless the source dialog chose another).
    void start();
    void stop();
    // The driver is let go when the main window closes.
    void disconnectDriver();

    bool isVideoOn() const { return m_videoOn; }
    QSize rawFrameSize() const { return m_rawFrameSize; }
    QMenu *modeMenu() const { return m_modeMenu; }
    VideoPipeline &pipeline() { return *m_pipeline; }

    // Shows the way of taking pictures from the settings, as start-up does.
    void showMode();

    // The current frame as a grab takes it, at the raw frame size: the device's frame in
    // capture-card mode, the video area's picture in video-box mode. It also becomes the
    // temporary picture; when no frame can be had, the previous temporary picture is taken.
    QImage takeRawFrame();

    void chooseFormat();
    void chooseSource();

signals:
    void rawFrameSizeChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showVideoOn();
    void showVideoOff();
    bool reopen();
    void measure();
    void setRawFrameSize(QSize size);
    void tickMode(bool videoBox);
    // The way of taking pictures changed: the menu follows, and the raw frame takes its size.
    void takeMode(bool videoBox);
    bool saveTemporaryPicture(const QImage &picture) const;
    const VideoInput *currentInput() const;

    QWidget *m_window;
    Ui::DiagnosisPage &m_page;
    QLabel *m_rawFrameCanvas;
    Preferences &m_preferences;
    QString m_temporaryPicturePath;
    VideoPipeline *m_pipeline;
    QMenu *m_modeMenu;
    QAction *m_captureCardItem;
    QAction *m_videoBoxItem;
    bool m_captureWindow = false;
    bool m_videoOn = false;
    QList<VideoInput> m_inputs;
    int m_inputIndex = 0;
    std::optional<VideoMode> m_mode;
    QSize m_rawFrameSize;
};
