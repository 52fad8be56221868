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
// chosen with the two radio buttons of the 设置 page or the menu "采集方式右键". A device is
// connected off the window thread; meanwhile the video area says so and the window stays usable.
class VideoController final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VideoController)

public:
    // Every raw frame taken is also written to `temporaryPicturePath`, a copy for other programs.
    VideoController(QWidget *window, Ui::DiagnosisPage &page, QLabel *rawFrameCanvas,
                    Preferences &preferences, QString temporaryPicturePath);
    ~VideoController() override;

    // The capture window exists from the first activation of the main window on.
    void createCaptureWindow();
    // Connects to the chosen input (the first one unless the source dialog chose another); a
    // start while a connection is under way waits for it.
    void start();
    void stop();
    // The driver is let go when the main window closes.
    void disconnectDriver();

    bool isVideoOn() const { return m_videoOn; }
    bool isConnecting() const;
    QSize rawFrameSize() const { return m_rawFrameSize; }
    QMenu *modeMenu() const { return m_modeMenu; }
    VideoPipeline &pipeline() { return *m_pipeline; }

    // Shows the way of taking pictures from the settings, as start-up does.
    void showMode();

    // The current frame as a grab takes it, at the raw frame size: the device's frame in
    // capture-card mode, the video area's picture in video-box mode, taken from memory and
    // copied to the temporary picture. Null when the input sends no live picture; an input
    // found lost then shows the cannot-connect panel.
    QImage takeRawFrame();

    void chooseFormat();
    void chooseSource();

signals:
    void rawFrameSizeChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What is connected: an input of the list and its format.
    struct Choice {
        int inputIndex = 0;
        std::optional<VideoMode> mode;
    };

    void showVideoOn();
    void showVideoOff();
    void showConnecting();
    // Connects again to the inputs already listed, with `fallback` tried when the new choice fails.
    void reconnect(const Choice &fallback);
    void onOpened(const QList<VideoInput> &inputs, bool playing);
    void showCaptureButtons(bool shown);
    void measure();
    void setRawFrameSize(QSize size);
    void tickMode(bool videoBox);
    // The way of taking pictures changed: the menu follows, and the raw frame takes its size.
    void takeMode(bool videoBox);
    bool saveTemporaryPicture(const QImage &picture) const;
    const VideoInput *currentInput() const;
    Choice choice() const { return {m_inputIndex, m_mode}; }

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
    // The choice that played before, tried again when a new format or input fails to connect.
    std::optional<Choice> m_fallback;
    QSize m_rawFrameSize;
};
