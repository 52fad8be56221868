#pragma once

#include "core/platform/VideoInput.h"

#include <QImage>
#include <QSize>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

typedef struct _GstElement GstElement;
typedef struct _GstSample GstSample;
typedef struct _GstAppSink GstAppSink;

// One input playing through a GStreamer pipeline: the source element, deinterlaced where the
// input is interlaced (analogue capture cards), then two application sinks. One keeps the
// latest frame at the input's own resolution, converted to a picture only when asked for;
// the other the latest preview, scaled to the video area. Both remember when they last
// received a picture, so a source that stops sending is noticed. Frames arrive on GStreamer's
// threads; every function may be called from any thread.
class VideoStream final
{
public:
    using Clock = std::chrono::steady_clock;

    // Builds the pipeline, plays it and waits for the first frame and preview. Null when the
    // input cannot be played (no device, device in use, format refused). With a real device
    // this takes up to several seconds: it is never called on the window thread.
    static std::unique_ptr<VideoStream> play(const VideoInput &input, std::optional<VideoMode> mode,
                                             QSize previewSize);
    // Stops the pipeline: no callback runs after this.
    ~VideoStream();
    VideoStream(const VideoStream &) = delete;
    VideoStream &operator=(const VideoStream &) = delete;

    // Called on a streaming thread after each new preview; cleared before its owner goes away.
    void setPreviewListener(std::function<void()> listener);

    // The latest frame (RGB32) and preview; null when none has arrived.
    QImage frame() const;
    QImage preview() const;
    // When the older of the latest frame and the latest preview arrived.
    Clock::time_point lastPictureTime() const;
    // How long the input may send nothing before it counts as stopped: half a second, or three
    // frame intervals of a slow input.
    Clock::duration stallLimit() const;
    // The input reported an error or the end of its stream.
    bool hasEnded() const;
    bool waitForPictures(std::chrono::milliseconds timeout) const;

private:
    VideoStream() = default;
    bool build(const VideoInput &input, const std::optional<VideoMode> &mode, QSize previewSize);
    // Takes the next error or end of stream off the bus; true for an error.
    bool reportedError() const;
    static int onFrame(GstAppSink *sink, void *self);
    static int onPreview(GstAppSink *sink, void *self);

    GstElement *m_pipeline = nullptr;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_pictureArrived;
    GstSample *m_frame = nullptr;
    QImage m_preview;
    Clock::time_point m_frameTime;
    Clock::time_point m_previewTime;
    Clock::duration m_frameInterval{};
    std::function<void()> m_previewListener;
    mutable std::atomic<bool> m_ended = false;
};
