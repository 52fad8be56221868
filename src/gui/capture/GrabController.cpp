#include "gui/capture/GrabController.h"

#include "core/settings/Preferences.h"

#include "gui/capture/VideoController.h"
#include "ui_DiagnosisPage.h"

#include <QTabWidget>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace
{
const QString grabHint = u"如果对所采集的图像位置不满意，可点击<采集区域>按钮重新设置。"_s;
const QString videoOffHint = u"视频未启动，无法采集图像：请先单击<启动/停止>按钮启动视频。"_s;
// After F4 has brought the 诊断 page forward, the window gets this long to show it before the grab.
constexpr int pageShownDelayMs = 50;
} // namespace

GrabController::GrabController(Ui::DiagnosisPage &page, QTabWidget *pages, QWidget *diagnosisPage,
                               QLabel *statusLine, Canvases canvases, VideoController &video,
                               const Preferences &preferences, const QString &desktopDir)
    : QObject(diagnosisPage), m_page(page), m_pages(pages), m_diagnosisPage(diagnosisPage),
      m_statusLine(statusLine), m_canvases(canvases), m_video(video), m_preferences(preferences),
      m_folder(desktopDir)
{
    connect(m_page.采集图像按钮, &QPushButton::clicked, this, &GrabController::onGrabButton);
    connect(&m_video, &VideoController::rawFrameSizeChanged, this, &GrabController::recomputeSizes);
    recomputeSizes();
}

void GrabController::recomputeSizes()
{
    m_sizes = GrabSizes::compute(m_video.rawFrameSize(), m_preferences.captureRegion());
    m_canvases.grab->resize(m_sizes.grab);
    m_canvases.cell->resize(m_sizes.cell);
    m_canvases.composite->resize(m_sizes.composite);
    emit sizesChanged();
}

QString GrabController::grab()
{
    if (!m_video.isVideoOn())
        return refuse(videoOffHint);
    // Only a picture the input sent within the last half second; an input found lost meanwhile
    // shows the cannot-connect panel.
    const QImage raw = m_video.takeRawFrame();
    if (raw.isNull())
        return refuse(u"没有取到视频画面，图片未采集。"_s);
    const QRect source = GrabSizes::sourceRect(raw.size(), m_preferences.captureRegion());
    if (source.isEmpty())
        return refuse(u"采集区域太小，图片未采集。请点击<采集区域>按钮重新设置。"_s);
    // A region inside the frame is saved straight from the frame's memory: copying a large frame
    // costs more than writing it. A region reaching outside (settings edited by hand) is copied,
    // which fills the outside black.
    const QImage picture = raw.rect().contains(source)
                               ? QImage(raw.constBits() + qsizetype(source.y()) * raw.bytesPerLine() +
                                            source.x() * raw.depth() / 8,
                                        source.width(), source.height(), raw.bytesPerLine(), raw.format())
                               : raw.copy(source);
    QString failure;
    const QString path = m_folder.save(picture, m_clock(), &failure);
    if (path.isEmpty())
        return refuse(failure);
    emit pictureGrabbed(path);
    return path;
}

QString GrabController::refuse(const QString &why)
{
    m_statusLine->setText(why);
    emit grabFailed(why);
    return {};
}

void GrabController::onGrabButton()
{
    if (!grab().isEmpty())
        m_statusLine->setText(grabHint);
}

void GrabController::grabFromHotkey()
{
    if (!m_pages->isTabEnabled(m_pages->indexOf(m_diagnosisPage)))
        return;
    if (!m_video.isVideoOn()) {
        m_statusLine->setText(videoOffHint);
        return;
    }
    if (m_pages->currentWidget() == m_diagnosisPage) {
        grab();
        return;
    }
    m_pages->setCurrentWidget(m_diagnosisPage);
    QTimer::singleShot(pageShownDelayMs, this, [this] { grab(); });
}
