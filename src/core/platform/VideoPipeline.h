#pragma once

#include "core/platform/VideoInput.h"

#include <QImage>
#include <QObject>
#include <QSize>
#include <QTimer>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>

typedef struct _GstElement GstElement;
typedef struct _GstSample GstSample;
typedef struct _GstAppSink GstAppSink;

// The live video of one input: a GStreamer pipeline from the input's source element to two
// application sinks. One keeps the latest frame at the input's own resolution, converted to
// a picture only when asked for; the other delivers a preview scaled to the video area.
class VideoPipeline final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VideoPipeline)

public:
    explicit VideoPipeline(QSize previewSize, QObject *parent = nullptr);
    ~VideoPipeline() override;

    // Connects to the input in `mode`, or in the input's default mode, and waits for the first
    // frame. False when the input cannot be played (no device, device in use, format refused);
    // the pipeline is then closed.
    bool open(const VideoInput &input, std::optional<VideoMode> mode = std::nullopt);
    void close();
    bool isOpen() const { return m_pipeline != nullptr; }

    // The latest frame at the input's own resolution (RGB32); null before the first frame.
    QImage currentFrame() const;
    // The latest frame scaled to the preview size, as the video area shows it.
    QImage currentPreview() const;
    // Waits until a frame and a preview have arrived since open(); false after `milliseconds`
    // without them.
    bool waitForFrame(int milliseconds) const;

signals:
    // A new preview picture, delivered on this object's thread; previews that arrive while
    // one is still waiting to be delivered replace it.
    void previewChanged(const QImage &preview);
    // The input stopped delivering (unplugged, a device error, the end of its stream); the
    // pipeline is closed already, so no stale frame can be taken for a new one.
    void inputLost();

private:
    static int onFrame(GstAppSink *sink, void *self);
    static int onPreview(GstAppSink *sink, void *self);
    void deliverPreview();
    void watchBus();

    QSize m_previewSize;
    GstElement *m_pipeline = nullptr;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_frameArrived;
    GstSample *m_frame = nullptr;
    QImage m_preview;
    std::atomic<bool> m_previewPending = false;
    QTimer m_busWatch;
};
