#pragma once

#include "core/platform/VideoInput.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class VideoStream;

// The live video of the workstation, as the window thread sees it: one input playing at a time
// (a VideoStream), connected on a worker thread so the window never waits for a device, watched
// while it plays, its previews delivered on this object's thread.
class VideoPipeline final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VideoPipeline)

public:
    using InputLister = std::function<QList<VideoInput>()>;

    explicit VideoPipeline(QSize previewSize, QObject *parent = nullptr);
    ~VideoPipeline() override;

    // Lists the inputs and connects to the one at `index` (the first when there is none at that
    // index) in `mode`, or in the input's default mode, both on a worker thread; opened() tells
    // the outcome. A later open or a close abandons a connection still under way.
    void openInBackground(InputLister listInputs, int index, std::optional<VideoMode> mode);
    // The same for one input, waiting on this thread; false when the input cannot be played (no
    // device, device in use, format refused).
    bool open(const VideoInput &input, std::optional<VideoMode> mode = std::nullopt);
    void close();
    bool isOpen() const { return m_stream != nullptr; }
    bool isOpening() const { return m_opening; }

    // The latest frame at the input's own resolution (RGB32), and the latest frame scaled to the
    // preview size as the video area shows it; null when there is none.
    QImage currentFrame() const;
    QImage currentPreview() const;
    // The same while the input is live, else null: an input that reported an error or the end
    // of its stream, or sent nothing for about half a second, is closed and announced lost
    // first, so that a stale picture is never taken for a new one.
    QImage liveFrame();
    QImage livePreview();
    // Checks now that the input is still sending (it is also checked a few times a second).
    bool checkLive();
    // Waits until a frame and a preview have arrived since the input was opened.
    bool waitForFrame(int milliseconds) const;

signals:
    // A connection started by openInBackground() ended: `playing` when the input now plays.
    void opened(const QList<VideoInput> &inputs, bool playing);
    // A new preview picture; previews that arrive while one is still waiting to be delivered
    // replace it.
    void previewChanged(const QImage &preview);
    // The input stopped delivering (unplugged, a device error, the end of its stream, or no
    // picture for a while); the pipeline is closed already.
    void inputLost();

private:
    struct Link;
    void finishOpen(quint64 attempt, const QList<VideoInput> &inputs, std::shared_ptr<VideoStream> stream);
    void adopt(std::shared_ptr<VideoStream> stream);
    void deliverPreview();

    QSize m_previewSize;
    std::shared_ptr<VideoStream> m_stream;
    // Lets worker and streaming threads reach this object for as long as it lives.
    std::shared_ptr<Link> m_link;
    quint64 m_attempt = 0;
    bool m_opening = false;
    std::atomic<bool> m_previewPending = false;
    QTimer m_watch;
};
