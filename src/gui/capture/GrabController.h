#pragma once

#include "core/capture/GrabSizes.h"
#include "core/capture/ImagesFolder.h"

#include <QDateTime>
#include <QObject>

#include <functional>

class QLabel;
class QTabWidget;
class Preferences;
class VideoController;

namespace Ui
{
class DiagnosisPage;
}

// Grabbing a picture: the capture region cut from the current frame at the frame's own
// resolution and saved as a BMP file in the images folder on the desktop. A grab is started by
// 采集图像按钮, by F4 from anywhere, and by whoever calls grab(). The grab canvases 截图画板,
// 合并图片画板 and 模拟诊断画板 keep the grab sizes.
class GrabController final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GrabController)

public:
    struct Canvases {
        QLabel *grab;
        QLabel *cell;
        QLabel *composite;
    };
    using Clock = std::function<QDateTime()>;

    GrabController(Ui::DiagnosisPage &page, QTabWidget *pages, QWidget *diagnosisPage, QLabel *statusLine,
                   Canvases canvases, VideoController &video, const Preferences &preferences,
                   const QString &desktopDir);

    // Grabs the capture region from the current frame into the images folder. Returns the new
    // file's path, or an empty text when nothing was grabbed: the video is off, the input sent
    // no picture within the last half second, or the file cannot be written; the hint line
    // then says which. Every successful grab, whoever asked for it, is announced by
    // pictureGrabbed().
    QString grab();
    // F4: only while the video is on and the 诊断 page can be used; the page is shown first.
    void grabFromHotkey();

    // Recomputes the grab sizes from the raw frame size and the capture region.
    void recomputeSizes();
    const GrabSizes &sizes() const { return m_sizes; }
    const ImagesFolder &imagesFolder() const { return m_folder; }

    // Test seam: the time that names the files.
    void setClock(Clock clock) { m_clock = std::move(clock); }

signals:
    void pictureGrabbed(const QString &path);
    // A grab with the video on that added nothing, and why.
    void grabFailed(const QString &why);
    // The canvases took new sizes (a new raw frame size or capture region).
    void sizesChanged();

private:
    void onGrabButton();
    // Says in the hint line why nothing was grabbed; returns the empty path.
    QString refuse(const QString &why);

    Ui::DiagnosisPage &m_page;
    QTabWidget *m_pages;
    QWidget *m_diagnosisPage;
    QLabel *m_statusLine;
    Canvases m_canvases;
    VideoController &m_video;
    const Preferences &m_preferences;
    ImagesFolder m_folder;
    GrabSizes m_sizes;
    Clock m_clock = [] { return QDateTime::currentDateTime(); };
};
