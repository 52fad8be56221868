/*
 * Runs the live video: opens an input, shows the panel that fits its state and hands raw frames to
 * the grab. start() and reconnect() merely begin an opening in the background; the answer comes to
 * onOpened(), which settles m_videoOn and the panel. m_fallback holds the earlier input and format
 * while a changed one is being tried. The capture mode decides the raw frame size: the video
 * label's size in video box mode, otherwise the size of the pipeline's frame. takeRawFrame()
 * delivers a picture of that size or a null one.
 */
#include "gui/capture/VideoController.h"

#include "core/platform/VideoInputs.h"
#include "core/platform/VideoPipeline.h"
#include "core/settings/Preferences.h"
#include "gui/capture/VideoFormatDialog.h"
#include "gui/capture/VideoSourceDialog.h"
#include "ui_DiagnosisPage.h"

#include <QFile>
#include <QImageWriter>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <filesystem>

using namespace Qt::StringLiterals;

namespace
{
const QString videoCaption = u"视频"_s;
const QString videoOffCaption = u"视频未启动"_s;
const QString videoStoppedCaption = u"视频已停止"_s;
const QString connectingCaption = u"正在连接视频"_s;
const QString connectingText = u"正在连接视频设备，请稍候……"_s;
} // namespace

VideoController::VideoController(QWidget *window, Ui::DiagnosisPage &page, QLabel *rawFrameCanvas,
                                 Preferences &preferences, QString temporaryPicturePath)
    : QObject(window), m_window(window), m_page(page), m_rawFrameCanvas(rawFrameCanvas),
      m_preferences(preferences), m_temporaryPicturePath(std::move(temporaryPicturePath)),
      m_pipeline(new VideoPipeline(page.视频标签->size(), this)),
      m_modeMenu(new QMenu(u"采集方式右键"_s, window)), m_rawFrameSize(page.视频标签->size())
{
    m_modeMenu->setObjectName(u"采集方式右键"_s);
    m_captureCardItem = m_modeMenu->addAction(u"通过采集卡取图"_s);
    m_videoBoxItem = m_modeMenu->addAction(u"通过视频框取图"_s);
    m_captureCardItem->setCheckable(true);
    m_videoBoxItem->setCheckable(true);
    // The two items just store the mode. The ticks and the raw frame size follow from
    // captureModeChanged through takeMode(), so a change made elsewhere takes the same path.
    connect(m_captureCardItem, &QAction::triggered, this, [this] { m_preferences.setVideoBoxMode(false); });
    connect(m_videoBoxItem, &QAction::triggered, this, [this] { m_preferences.setVideoBoxMode(true); });
    connect(&m_preferences, &Preferences::captureModeChanged, this, &VideoController::takeMode);

    connect(m_page.启动视频按钮, &QPushButton::clicked, this, &VideoController::start);
    connect(m_page.视频格式按钮, &QPushButton::clicked, this, &VideoController::chooseFormat);
    connect(m_page.视频设备按钮, &QPushButton::clicked, this, &VideoController::chooseSource);
    m_page.启动视频按钮->installEventFilter(this);
    m_page.采集图像按钮->installEventFilter(this);
    // A preview that arrives while the video is not on is dropped; it would otherwise replace the
    // connecting text on the same label.
    connect(m_pipeline, &VideoPipeline::previewChanged, this, [this](const QImage &preview) {
        if (m_videoOn)
            m_page.视频标签->setPixmap(QPixmap::fromImage(preview));
    });
    // An input lost while running shows the cannot-connect panel; 启动视频 tries again.
    connect(m_pipeline, &VideoPipeline::inputLost, this, [this] {
        m_videoOn = false;
        showVideoOff();
    });
    connect(m_pipeline, &VideoPipeline::opened, this, &VideoController::onOpened);
    m_rawFrameCanvas->resize(m_rawFrameSize);
}

// The pipeline is a child object and is deleted after this object's own members are gone, so it is
// closed here while they still exist.
VideoController::~VideoController()
{
    m_pipeline->close();
}

bool VideoController::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        if (watched == m_page.启动视频按钮)
            stop();
        else if (watched == m_page.采集图像按钮)
            m_modeMenu->popup(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
    }
    // Not swallowed: the buttons go on to handle the release themselves.
    return false;
}

void VideoController::createCaptureWindow()
{
    m_captureWindow = true;
}

// An index outside the list falls back to the first input: with 2 inputs, 5 gives input 0. The
// pointer leads into m_inputs and is good only until onOpened() replaces that list.
const VideoInput *VideoController::currentInput() const
{
    if (m_inputs.isEmpty())
        return nullptr;
    return &m_inputs.at(m_inputIndex >= 0 && m_inputIndex < m_inputs.size() ? m_inputIndex : 0);
}

bool VideoController::isConnecting() const
{
    return m_pipeline->isOpening();
}

void VideoController::start()
{
    if (m_pipeline->isOpening())
        return;
    m_videoOn = false;
    // With no fallback, a failed start ends in the cannot-connect panel, not in a return to
    // earlier settings.
    m_fallback.reset();
    if (!m_captureWindow) {
        showVideoOff();
        return;
    }
    showConnecting();
    // Inputs are looked for at every start, so a device plugged in later is found by a retry.
    m_pipeline->openInBackground(&VideoInputs::available, m_inputIndex, m_mode);
}

void VideoController::reconnect(const Choice &fallback)
{
    m_videoOn = false;
    m_fallback = fallback;
    showConnecting();
    // The inputs already known are handed over as a copy, so changing the format or input does not
    // search for devices again.
    m_pipeline->openInBackground([inputs = m_inputs] { return inputs; }, m_inputIndex, m_mode);
}

void VideoController::onOpened(const QList<VideoInput> &inputs, bool playing)
{
    m_inputs = inputs;
    // A format or input the device refuses leaves the video as it was.
    if (!playing && m_fallback) {
        // Copied out before the reset destroys it. The reset comes before the second opening, so
        // if the earlier choice fails as well, onOpened() goes on to showVideoOff() and does not
        // try for ever.
        const Choice previous = *m_fallback;
        m_inputIndex = previous.inputIndex;
        m_mode = previous.mode;
        m_fallback.reset();
        m_pipeline->openInBackground([inputs] { return inputs; }, m_inputIndex, m_mode);
        return;
    }
    m_fallback.reset();
    m_videoOn = playing;
    if (m_videoOn)
        showVideoOn();
    else
        showVideoOff();
}

// The start button is not among these, so the user can still try again when the others are hidden.
void VideoController::showCaptureButtons(bool shown)
{
    for (QWidget *button :
         {m_page.视频设备按钮, m_page.视频格式按钮, m_page.采集图像按钮, m_page.采集区域按钮})
        button->setVisible(shown);
}

void VideoController::showVideoOn()
{
    m_page.视频分组框->setTitle(videoCaption);
    if (!m_preferences.videoBoxMode())
        measure();
    m_page.无法连接标签->hide();
    m_page.无法连接原因标签->hide();
    m_page.视频标签->show();
    showCaptureButtons(true);
}

void VideoController::showVideoOff()
{
    m_page.视频分组框->setTitle(videoOffCaption);
    m_page.视频标签->hide();
    m_page.视频标签->clear();
    showCaptureButtons(false);
    m_page.无法连接标签->show();
    m_page.无法连接原因标签->show();
}

void VideoController::showConnecting()
{
    m_page.视频分组框->setTitle(connectingCaption);
    m_page.无法连接标签->hide();
    m_page.无法连接原因标签->hide();
    showCaptureButtons(false);
    m_page.视频标签->setText(connectingText);
    m_page.视频标签->show();
}

void VideoController::stop()
{
    // Taken before close() ends the opening. A stop while connecting has to wipe the connecting
    // text from the label, whereas a stop of running video leaves the last picture standing.
    const bool connecting = m_pipeline->isOpening();
    if (!m_videoOn && !connecting)
        return;
    m_pipeline->close();
    m_fallback.reset();
    m_page.视频分组框->setTitle(videoStoppedCaption);
    m_videoOn = false;
    if (connecting)
        m_page.视频标签->clear();
    showCaptureButtons(false);
}

void VideoController::disconnectDriver()
{
    if (m_captureWindow)
        m_pipeline->close();
    m_videoOn = false;
}

void VideoController::chooseFormat()
{
    const VideoInput *input = currentInput();
    // The formats are passed in before exec() runs its own event loop. onOpened() may replace
    // m_inputs during that loop, so input must not be used after it.
    VideoFormatDialog dialog(input ? input->modes : QList<VideoMode>{}, m_mode, m_window);
    if (dialog.exec() == QDialog::Accepted && dialog.chosenMode() && dialog.chosenMode() != m_mode) {
        // Taken before m_mode changes, since it is what a refused format goes back to. With the
        // video off the new format simply waits for the next start().
        const Choice previous = choice();
        m_mode = dialog.chosenMode();
        if (m_videoOn)
            reconnect(previous);
    }
    if (!m_preferences.videoBoxMode())
        measure();
}

void VideoController::chooseSource()
{
    QStringList names;
    for (const VideoInput &input : m_inputs)
        names.append(input.name);
    VideoSourceDialog dialog(names, m_inputIndex, m_window);
    if (dialog.exec() == QDialog::Accepted && dialog.chosenInput() >= 0 &&
        dialog.chosenInput() != m_inputIndex) {
        const Choice previous = choice();
        m_inputIndex = dialog.chosenInput();
        m_mode.reset(); // the formats belong to the input
        if (m_videoOn)
            reconnect(previous);
    }
    if (!m_preferences.videoBoxMode())
        measure();
}

bool VideoController::saveTemporaryPicture(const QImage &picture) const
{
    if (picture.isNull())
        return false;
    // Written beside the old picture and moved into place, so a failed write leaves the previous
    // picture whole. The picture is scratch: it is not forced to disk, which would cost a grab
    // tens of milliseconds.
    const QString part = m_temporaryPicturePath + u".part"_s;
    // The part file lies in the same folder as the final one, so moving it is a rename and not a
    // second copy of the data.
    QFile file(part);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // The format is named because the .part ending says nothing about it.
    QImageWriter writer(&file, "bmp");
    const bool written = writer.write(picture) && file.flush();
    file.close();
    std::error_code failed;
    if (written && file.error() == QFileDevice::NoError)
        std::filesystem::rename(QFile::encodeName(part).toStdString(),
                                QFile::encodeName(m_temporaryPicturePath).toStdString(), failed);
    if (!written || failed) {
        QFile::remove(part);
        return false;
    }
    return true;
}

void VideoController::measure()
{
    // The size is the frame's in memory; without a frame the previous size is kept.
    const QImage frame = m_pipeline->currentFrame();
    if (frame.isNull())
        return;
    saveTemporaryPicture(frame);
    setRawFrameSize(frame.size());
}

// The size and the canvas are set before the signal, because GrabController answers it by reading
// rawFrameSize() at once. The signal goes out even when the size is unchanged.
void VideoController::setRawFrameSize(QSize size)
{
    m_rawFrameSize = size;
    m_rawFrameCanvas->resize(size);
    emit rawFrameSizeChanged();
}

// setChecked() does not emit triggered, so ticking an item does not write the preference again.
void VideoController::tickMode(bool videoBox)
{
    m_videoBoxItem->setChecked(videoBox);
    m_captureCardItem->setChecked(!videoBox);
}

// Shows the stored mode without measuring: in capture card mode the raw frame size stays as it is
// until a frame is measured.
void VideoController::showMode()
{
    tickMode(m_preferences.videoBoxMode());
    if (m_preferences.videoBoxMode())
        setRawFrameSize(m_page.视频标签->size());
}

void VideoController::takeMode(bool videoBox)
{
    tickMode(videoBox);
    if (videoBox)
        setRawFrameSize(m_page.视频标签->size());
    else
        measure();
}

QImage VideoController::takeRawFrame()
{
    const QImage raw = m_preferences.videoBoxMode() ? m_pipeline->livePreview() : m_pipeline->liveFrame();
    if (raw.isNull())
        return raw;
    // The copy is for other programs only: the grab goes on from memory whether it was written
    // or not, and never reads it back.
    if (!saveTemporaryPicture(raw))
        qWarning("the temporary picture %s could not be written", qPrintable(m_temporaryPicturePath));
    // Grab sizes are computed from m_rawFrameSize, so the picture must match it. If 640 × 480 was
    // measured and the input now sends 720 × 576, the frame is drawn into 640 × 480, and the
    // capture region is cut from the size it was computed for.
    if (raw.size() == m_rawFrameSize)
        return raw;
    // The picture is drawn over the whole raw frame canvas.
    QImage stretched(m_rawFrameSize, QImage::Format_RGB32);
    stretched.fill(Qt::black);
    QPainter painter(&stretched);
    painter.drawImage(QRect(QPoint(0, 0), m_rawFrameSize), raw);
    return stretched;
}
