/*
 * Owns the running video stream, hands out its pictures and closes it when they stop coming.
 * Opening runs directly or on a pool thread, whose result returns as a queued call to
 * finishOpen(); both ways end in adopt(), which installs the preview listener and starts the watch
 * timer. close() undoes that and invalidates an opening still under way, so it comes first in
 * both.
 */
#include "core/platform/VideoPipeline.h"

#include "core/platform/VideoStream.h"

#include <QThreadPool>

#include <mutex>

namespace
{
// A lost input is seen within this much of its stall limit.
constexpr int watchIntervalMs = 100;
} // namespace

// Outlives the pipeline while a pool task holds it. The task reads owner under the mutex, so the
// pipeline cannot be destroyed between that check and the posting of the call.
struct VideoPipeline::Link {
    std::mutex mutex;
    VideoPipeline *owner = nullptr;
};

VideoPipeline::VideoPipeline(QSize previewSize, QObject *parent)
    : QObject(parent), m_previewSize(previewSize), m_link(std::make_shared<Link>())
{
    m_link->owner = this;
    m_watch.setInterval(watchIntervalMs);
    connect(&m_watch, &QTimer::timeout, this, &VideoPipeline::checkLive);
}

VideoPipeline::~VideoPipeline()
{
    {
        std::lock_guard lock(m_link->mutex);
        m_link->owner = nullptr;
    }
    close();
}

void VideoPipeline::openInBackground(InputLister listInputs, int index, std::optional<VideoMode> mode)
{
    close();
    m_opening = true;
    const quint64 attempt = m_attempt;
    QThreadPool::globalInstance()->start(
        [link = m_link, listInputs, index, mode, size = m_previewSize, attempt] {
            const QList<VideoInput> inputs = listInputs ? listInputs() : QList<VideoInput>();
            std::shared_ptr<VideoStream> stream;
            if (!inputs.isEmpty())
                stream =
                    VideoStream::play(inputs.at(index >= 0 && index < inputs.size() ? index : 0), mode, size);
            std::lock_guard lock(link->mutex);
            // Gone or moved on: the stream stops where its last holder lets go of it.
            if (link->owner)
                QMetaObject::invokeMethod(
                    link->owner,
                    [owner = link->owner, attempt, inputs, stream] {
                        owner->finishOpen(attempt, inputs, stream);
                    },
                    Qt::QueuedConnection);
        });
}

void VideoPipeline::finishOpen(quint64 attempt, const QList<VideoInput> &inputs,
                               std::shared_ptr<VideoStream> stream)
{
    // A later open or close has raised m_attempt: the result is dropped without a signal, and the
    // stream goes with its last reference.
    if (attempt != m_attempt)
        return;
    m_opening = false;
    if (stream)
        adopt(std::move(stream));
    emit opened(inputs, isOpen());
}

bool VideoPipeline::open(const VideoInput &input, std::optional<VideoMode> mode)
{
    close();
    std::shared_ptr<VideoStream> stream = VideoStream::play(input, mode, m_previewSize);
    if (stream)
        adopt(std::move(stream));
    return isOpen();
}

void VideoPipeline::adopt(std::shared_ptr<VideoStream> stream)
{
    m_stream = std::move(stream);
    // Set before the listener goes in: the first delivery is queued by hand below, for a picture
    // that came before the listener did, and new pictures until then add no second one.
    m_previewPending = true;
    // The listener is taken away under the stream's lock before the stream leaves this object.
    m_stream->setPreviewListener([this] {
        if (!m_previewPending.exchange(true))
            QMetaObject::invokeMethod(this, &VideoPipeline::deliverPreview, Qt::QueuedConnection);
    });
    QMetaObject::invokeMethod(this, &VideoPipeline::deliverPreview, Qt::QueuedConnection);
    m_watch.start();
}

void VideoPipeline::close()
{
    ++m_attempt;
    m_opening = false;
    m_watch.stop();
    if (m_stream) {
        m_stream->setPreviewListener({});
        m_stream.reset();
    }
}

QImage VideoPipeline::currentFrame() const
{
    return m_stream ? m_stream->frame() : QImage();
}

QImage VideoPipeline::currentPreview() const
{
    return m_stream ? m_stream->preview() : QImage();
}

bool VideoPipeline::checkLive()
{
    if (!m_stream)
        return false;
    if (!m_stream->hasEnded() &&
        VideoStream::Clock::now() - m_stream->lastPictureTime() < m_stream->stallLimit())
        return true;
    // Closed before the signal, so a slot may open an input again without having it closed here
    // afterwards.
    close();
    emit inputLost();
    return false;
}

QImage VideoPipeline::liveFrame()
{
    return checkLive() ? m_stream->frame() : QImage();
}

QImage VideoPipeline::livePreview()
{
    return checkLive() ? m_stream->preview() : QImage();
}

bool VideoPipeline::waitForFrame(int milliseconds) const
{
    return m_stream && m_stream->waitForPictures(std::chrono::milliseconds(milliseconds));
}

void VideoPipeline::deliverPreview()
{
    // Cleared before the preview is read: a picture arriving after the read then queues another
    // delivery. Cleared later, its notice could be lost.
    m_previewPending = false;
    const QImage preview = currentPreview();
    if (!preview.isNull())
        emit previewChanged(preview);
}
