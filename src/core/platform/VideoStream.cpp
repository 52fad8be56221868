/*
 * Plays one video input through a GStreamer pipeline and keeps only its newest full-size frame and
 * newest scaled preview. play() drives the start: build() links the source and any decoder and
 * deinterlacer to a tee, whose two branches end in onFrame() and onPreview(). Those run on
 * streaming threads and store their results with an arrival time under m_mutex, then wake
 * waitForPictures(). Readers take the same mutex only long enough to copy or reference what is
 * there. Errors and the end of the stream come separately, by polling the pipeline's bus.
 */
#include "core/platform/VideoStream.h"

#include "core/platform/Gstreamer.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/video.h>

namespace
{

// Bounds the wait for the state change in play(). Running out of this time is not a failure there:
// the wait for pictures then decides.
constexpr GstClockTime stateTimeout = 5 * GST_SECOND;
// A device that plays but sends no picture within this time is not usable.
constexpr std::chrono::milliseconds firstPictureTimeout{5000};
// The floor of stallLimit(). At 30 frames a second three intervals last 100 ms, so these 500 ms
// apply; at 2 frames a second three intervals last 1500 ms and replace them.
constexpr std::chrono::milliseconds shortestStall{500};
constexpr int stallFrames = 3;

// Sets only the fields the mode names, so whatever it leaves out stays open to negotiation. The
// caller owns the returned caps.
GstCaps *capsOf(const VideoMode &mode)
{
    GstCaps *caps =
        mode.isJpeg() ? gst_caps_new_empty_simple("image/jpeg") : gst_caps_new_empty_simple("video/x-raw");
    // JPEG caps carry no raw pixel format, so the mode's format is used for raw video only.
    if (!mode.isJpeg() && !mode.pixelFormat.isEmpty())
        gst_caps_set_simple(caps, "format", G_TYPE_STRING, mode.pixelFormat.toUtf8().constData(), nullptr);
    if (mode.size.isValid())
        gst_caps_set_simple(caps, "width", G_TYPE_INT, mode.size.width(), "height", G_TYPE_INT,
                            mode.size.height(), nullptr);
    if (mode.rateNumerator > 0)
        gst_caps_set_simple(caps, "framerate", GST_TYPE_FRACTION, mode.rateNumerator, mode.rateDenominator,
                            nullptr);
    return caps;
}

// Null when GStreamer has no such factory. The new element has a floating reference, which the bin
// it is added to takes over.
GstElement *element(const char *factory, const char *name = nullptr)
{
    return gst_element_factory_make(factory, name);
}

// Takes over the caller's reference to the caps: the property holds its own, so this one is
// released here.
GstElement *filter(GstCaps *caps)
{
    GstElement *capsFilter = element("capsfilter");
    g_object_set(capsFilter, "caps", caps, nullptr);
    gst_caps_unref(caps);
    return capsFilter;
}

// Analogue capture cards label their frames interleaved: two fields of different instants woven
// together. A motion-adaptive filter keeps still parts at full resolution and takes moving parts
// from one field, so a grab shows no combing; progressive input passes untouched.
GstElement *deinterlacer()
{
    GstElement *deinterlace = element("deinterlace");
    if (deinterlace) {
        // Set by name, since the enum types of this property and the next belong to the plugin and
        // have no public header.
        gst_util_set_object_arg(G_OBJECT(deinterlace), "method", "greedyh");
        gst_util_set_object_arg(G_OBJECT(deinterlace), "fields", "top"); // one picture per frame
    }
    return deinterlace;
}

// A queue that never holds the tee back: an old frame is dropped for a new one.
GstElement *leakyQueue()
{
    GstElement *queue = element("queue");
    // Zero switches off the byte and time limits, leaving one buffer as the only limit, and leaky
    // 2 discards the old buffer when full. The queue also gives its branch a thread of its own, so
    // a slow preview cannot delay the frames.
    g_object_set(queue, "max-size-buffers", 1, "max-size-bytes", 0, "max-size-time", guint64(0), "leaky", 2,
                 nullptr);
    return queue;
}

using SampleCallback = GstFlowReturn (*)(GstAppSink *, gpointer);

// Takes over the caps like filter(). `self` is handed to the callback as it is, so it must outlive
// the streaming threads.
GstElement *appSink(const char *name, GstCaps *caps, SampleCallback onSample, void *self)
{
    GstElement *sink = element("appsink", name);
    // Holds one sample and drops the older one; without sync, samples are handed over as they
    // arrive instead of waiting for their clock time.
    g_object_set(sink, "max-buffers", 1, "drop", TRUE, "sync", FALSE, "caps", caps, nullptr);
    gst_caps_unref(caps);
    GstAppSinkCallbacks callbacks{};
    callbacks.new_sample = onSample;
    // The callbacks are copied by the sink, so the local struct may go; the entries left null are
    // simply not called.
    gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, self, nullptr);
    return sink;
}

// A picture of a raw video sample in any format, converted to RGB32 (BGRx in memory). The
// converter changes the pixel format only: size, rate, aspect and interlacing stay as they came,
// since it refuses to convert between an interlaced and a progressive layout.
QImage toImage(GstSample *sample)
{
    GstVideoInfo in;
    if (!gst_video_info_from_caps(&in, gst_sample_get_caps(sample)))
        return {};
    QImage picture(GST_VIDEO_INFO_WIDTH(&in), GST_VIDEO_INFO_HEIGHT(&in), QImage::Format_RGB32);
    if (picture.isNull())
        return {};
    GstVideoInfo out;
    gst_video_info_set_interlaced_format(&out, GST_VIDEO_FORMAT_BGRx, GST_VIDEO_INFO_INTERLACE_MODE(&in),
                                         picture.width(), picture.height());
    GST_VIDEO_INFO_FIELD_ORDER(&out) = GST_VIDEO_INFO_FIELD_ORDER(&in);
    GST_VIDEO_INFO_FPS_N(&out) = GST_VIDEO_INFO_FPS_N(&in);
    GST_VIDEO_INFO_FPS_D(&out) = GST_VIDEO_INFO_FPS_D(&in);
    GST_VIDEO_INFO_PAR_N(&out) = GST_VIDEO_INFO_PAR_N(&in);
    GST_VIDEO_INFO_PAR_D(&out) = GST_VIDEO_INFO_PAR_D(&in);
    // The converter writes straight into the picture's memory, so both layouts must agree: a row
    // 720 pixels wide takes 2880 bytes in each. A larger size would write past the end of the
    // picture.
    if (GST_VIDEO_INFO_PLANE_STRIDE(&out, 0) != picture.bytesPerLine() ||
        GST_VIDEO_INFO_SIZE(&out) > gsize(picture.sizeInBytes()))
        return {};

    GstVideoFrame source;
    if (!gst_video_frame_map(&source, &in, gst_sample_get_buffer(sample), GST_MAP_READ))
        return {};
    // Wraps the pixels without copying and without a free function, so the QImage stays their
    // owner. The buffer must be unmapped and released before the picture is returned.
    GstBuffer *target = gst_buffer_new_wrapped_full(GstMemoryFlags(0), picture.bits(), picture.sizeInBytes(),
                                                    0, picture.sizeInBytes(), nullptr, nullptr);
    GstVideoFrame destination;
    bool converted = false;
    if (gst_video_frame_map(&destination, &out, target, GST_MAP_WRITE)) {
        // The same format on both sides needs no converter, just a copy.
        if (GST_VIDEO_INFO_FORMAT(&in) == GST_VIDEO_FORMAT_BGRx) {
            converted = gst_video_frame_copy(&destination, &source);
        } else if (GstVideoConverter *converter = gst_video_converter_new(&in, &out, nullptr)) {
            gst_video_converter_frame(converter, &source, &destination);
            gst_video_converter_free(converter);
            converted = true;
        }
        gst_video_frame_unmap(&destination);
    }
    gst_buffer_unref(target);
    gst_video_frame_unmap(&source);
    return converted ? picture : QImage();
}

// The time between two frames of a sample's caps; zero when they name no fixed rate.
VideoStream::Clock::duration frameInterval(GstSample *sample)
{
    // A rate of 30000/1001 gives 1001/30000 s, about 33.4 ms. A variable rate is written 0/1 and
    // gives zero, which leaves stallLimit() at its floor.
    const GstStructure *caps = gst_caps_get_structure(gst_sample_get_caps(sample), 0);
    int numerator = 0;
    int denominator = 0;
    if (!caps || !gst_structure_get_fraction(caps, "framerate", &numerator, &denominator) || numerator <= 0)
        return {};
    return std::chrono::duration_cast<VideoStream::Clock::duration>(
        std::chrono::duration<double>(double(denominator) / numerator));
}

} // namespace

std::unique_ptr<VideoStream> VideoStream::play(const VideoInput &input, std::optional<VideoMode> mode,
                                               QSize previewSize)
{
    if (!input.createSource)
        return nullptr;
    Gstreamer::init();
    // An explicit mode wins, then the input's default if its index is valid; otherwise no mode is
    // set and the source negotiates freely.
    if (!mode && input.defaultMode >= 0 && input.defaultMode < input.modes.size())
        mode = input.modes.at(input.defaultMode);
    // From here on each early return destroys the stream, and with it stops and releases a
    // pipeline that is only partly started.
    std::unique_ptr<VideoStream> stream(new VideoStream);
    if (!stream->build(input, mode, previewSize))
        return nullptr;
    // PLAYING is usually reached asynchronously, so the first call can succeed and the second
    // still report the failure.
    if (gst_element_set_state(stream->m_pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE ||
        gst_element_get_state(stream->m_pipeline, nullptr, nullptr, stateTimeout) == GST_STATE_CHANGE_FAILURE)
        return nullptr;
    // A device that opens but refuses the format fails a little later, on the bus; one that
    // sends nothing at all is of no use either. The end of a short stream is left on the bus.
    if (!stream->waitForPictures(firstPictureTimeout) || stream->reportedError())
        return nullptr;
    return stream;
}

bool VideoStream::build(const VideoInput &input, const std::optional<VideoMode> &mode, QSize previewSize)
{
    GstElement *source = input.createSource();
    if (!source)
        return false;
    m_pipeline = gst_pipeline_new("video");
    // Turns the floating reference into an owned one, which the destructor gives back.
    gst_object_ref_sink(m_pipeline);
    GstElement *tee = element("tee");
    GstElement *frameQueue = leakyQueue();
    // The header avoids GStreamer's includes, so the static callbacks return int; this captureless
    // lambda adapts them to the C callback type.
    const SampleCallback onFrameSample = [](GstAppSink *sink, gpointer self) {
        return GstFlowReturn(onFrame(sink, self));
    };
    const SampleCallback onPreviewSample = [](GstAppSink *sink, gpointer self) {
        return GstFlowReturn(onPreview(sink, self));
    };
    // Accepts raw video in any format: conversion to RGB32 is left to frame(), so frames nobody
    // asks for cost none.
    GstElement *frames = appSink("frames", gst_caps_new_empty_simple("video/x-raw"), onFrameSample, this);
    GstElement *previewQueue = leakyQueue();
    // Scaling comes before conversion, so only preview-sized pictures are converted.
    GstElement *scale = element("videoscale");
    GstElement *convert = element("videoconvert");
    GstElement *preview =
        appSink("preview",
                gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "BGRx", "width", G_TYPE_INT,
                                    previewSize.width(), "height", G_TYPE_INT, previewSize.height(), nullptr),
                onPreviewSample, this);
    // Elements must share a bin before they can be linked; being in it also makes the pipeline
    // their owner if linking fails later.
    gst_bin_add_many(GST_BIN(m_pipeline), source, tee, frameQueue, frames, previewQueue, scale, convert,
                     preview, nullptr);
    bool linked = true;
    GstElement *upstream = source;
    // Extends the chain by one element and remembers any failed link. A null element is skipped
    // and `upstream` stays, so without a deinterlacer the chain runs on to the tee.
    const auto append = [&](GstElement *next) {
        if (!next)
            return;
        gst_bin_add(GST_BIN(m_pipeline), next);
        linked = linked && gst_element_link(upstream, next);
        upstream = next;
    };
    // A JPEG mode gives source, caps filter, jpegdec, deinterlacer, tee; with no mode the source
    // goes straight to the deinterlacer.
    if (mode) {
        append(filter(capsOf(*mode)));
        if (mode->isJpeg())
            append(element("jpegdec"));
    }
    append(deinterlacer());
    return linked && gst_element_link(upstream, tee) &&
           gst_element_link_many(tee, frameQueue, frames, nullptr) &&
           gst_element_link_many(tee, previewQueue, scale, convert, preview, nullptr);
}

VideoStream::~VideoStream()
{
    if (m_pipeline) {
        // Stopping joins the streaming threads.
        gst_element_set_state(m_pipeline, GST_STATE_NULL);
        gst_object_unref(m_pipeline);
    }
    // Released only after the stop, since until then onFrame() could still replace it; no lock is
    // needed any more.
    if (m_frame)
        gst_sample_unref(m_frame);
}

// Waits for a listener that is running, so once this returns the previous one is not called again.
// The listener itself must not call functions here that take m_mutex, which is not recursive.
void VideoStream::setPreviewListener(std::function<void()> listener)
{
    std::lock_guard lock(m_mutex);
    m_previewListener = std::move(listener);
}

QImage VideoStream::frame() const
{
    GstSample *sample = nullptr;
    {
        // Only the reference is taken under the lock. The conversion runs outside it, so onFrame()
        // is not held up and may replace m_frame meanwhile.
        std::lock_guard lock(m_mutex);
        if (m_frame)
            sample = gst_sample_ref(m_frame);
    }
    if (!sample)
        return {};
    QImage picture = toImage(sample);
    gst_sample_unref(sample);
    return picture;
}

QImage VideoStream::preview() const
{
    std::lock_guard lock(m_mutex);
    return m_preview;
}

VideoStream::Clock::time_point VideoStream::lastPictureTime() const
{
    std::lock_guard lock(m_mutex);
    // The older of the two times, so a stall in either branch shows even while the other still
    // delivers.
    return std::min(m_frameTime, m_previewTime);
}

VideoStream::Clock::duration VideoStream::stallLimit() const
{
    std::lock_guard lock(m_mutex);
    return std::max<Clock::duration>(shortestStall, stallFrames * m_frameInterval);
}

bool VideoStream::reportedError() const
{
    // Popping skips every other message, so the end of a stream is remembered on the way.
    GstBus *bus = gst_element_get_bus(m_pipeline);
    // Returns at once, with null when neither kind of message is waiting. One call takes at most
    // one message.
    GstMessage *message = gst_bus_pop_filtered(bus, GstMessageType(GST_MESSAGE_ERROR | GST_MESSAGE_EOS));
    gst_object_unref(bus);
    if (!message)
        return false;
    const bool error = GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR;
    gst_message_unref(message);
    // Set for an error and for an end of stream alike, and never reset, so hasEnded() stays true
    // after the message is gone.
    m_ended = true;
    return error;
}

bool VideoStream::hasEnded() const
{
    reportedError();
    return m_ended;
}

bool VideoStream::waitForPictures(std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(m_mutex);
    // The condition is tested before waiting and after each wake-up, so pictures that came earlier
    // count, and the first of the two does not end the wait. False means the timeout passed.
    return m_pictureArrived.wait_for(lock, timeout,
                                     [this] { return m_frame != nullptr && !m_preview.isNull(); });
}

int VideoStream::onFrame(GstAppSink *sink, void *self)
{
    auto *stream = static_cast<VideoStream *>(self);
    GstSample *sample = gst_app_sink_pull_sample(sink);
    if (!sample)
        return GST_FLOW_OK;
    {
        std::lock_guard lock(stream->m_mutex);
        // The previous sample is released as the new one takes its place. The frame interval is
        // read once, from the first frame.
        if (stream->m_frame)
            gst_sample_unref(stream->m_frame);
        else
            stream->m_frameInterval = frameInterval(sample);
        stream->m_frame = sample;
        stream->m_frameTime = Clock::now();
    }
    stream->m_pictureArrived.notify_all();
    return GST_FLOW_OK;
}

int VideoStream::onPreview(GstAppSink *sink, void *self)
{
    auto *stream = static_cast<VideoStream *>(self);
    GstSample *sample = gst_app_sink_pull_sample(sink);
    if (!sample)
        return GST_FLOW_OK;
    // Converted before locking, into memory of its own, so the sample can be released at once and
    // readers wait only for the assignment and the listener.
    QImage picture = toImage(sample);
    gst_sample_unref(sample);
    // A failed conversion keeps the old preview and its time, so lastPictureTime() ages and the
    // input comes to look stalled.
    if (picture.isNull())
        return GST_FLOW_OK;
    {
        std::lock_guard lock(stream->m_mutex);
        stream->m_preview = picture;
        stream->m_previewTime = Clock::now();
        // Under the lock, so that the listener cannot be taken away while it runs.
        if (stream->m_previewListener)
            stream->m_previewListener();
    }
    stream->m_pictureArrived.notify_all();
    return GST_FLOW_OK;
}
