#include "core/platform/VideoPipeline.h"

#include "core/platform/Gstreamer.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/video.h>

namespace
{

constexpr GstClockTime stateTimeout = 5 * GST_SECOND;
constexpr int firstFrameTimeoutMs = 3000;

GstCaps *capsOf(const VideoMode &mode)
{
    GstCaps *caps =
        mode.isJpeg() ? gst_caps_new_empty_simple("image/jpeg") : gst_caps_new_empty_simple("video/x-raw");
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

GstElement *element(const char *factory, const char *name = nullptr)
{
    return gst_element_factory_make(factory, name);
}

GstElement *filter(GstCaps *caps)
{
    GstElement *capsFilter = element("capsfilter");
    g_object_set(capsFilter, "caps", caps, nullptr);
    gst_caps_unref(caps);
    return capsFilter;
}

// A queue that never holds the tee back: an old frame is dropped for a new one.
GstElement *leakyQueue()
{
    GstElement *queue = element("queue");
    g_object_set(queue, "max-size-buffers", 1, "max-size-bytes", 0, "max-size-time", guint64(0), "leaky", 2,
                 nullptr);
    return queue;
}

using SampleCallback = GstFlowReturn (*)(GstAppSink *, gpointer);

GstElement *appSink(const char *name, GstCaps *caps, SampleCallback onSample, void *self)
{
    GstElement *sink = element("appsink", name);
    g_object_set(sink, "max-buffers", 1, "drop", TRUE, "sync", FALSE, "caps", caps, nullptr);
    gst_caps_unref(caps);
    GstAppSinkCallbacks callbacks{};
    callbacks.new_sample = onSample;
    gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, self, nullptr);
    return sink;
}

// A picture of a raw video sample in any format, converted to RGB32 (BGRx in memory).
QImage toImage(GstSample *sample)
{
    GstVideoInfo in;
    if (!gst_video_info_from_caps(&in, gst_sample_get_caps(sample)))
        return {};
    QImage picture(GST_VIDEO_INFO_WIDTH(&in), GST_VIDEO_INFO_HEIGHT(&in), QImage::Format_RGB32);
    if (picture.isNull())
        return {};
    GstVideoInfo out;
    gst_video_info_set_format(&out, GST_VIDEO_FORMAT_BGRx, picture.width(), picture.height());
    // The converter changes the pixel format only.
    GST_VIDEO_INFO_FPS_N(&out) = GST_VIDEO_INFO_FPS_N(&in);
    GST_VIDEO_INFO_FPS_D(&out) = GST_VIDEO_INFO_FPS_D(&in);
    GST_VIDEO_INFO_PAR_N(&out) = GST_VIDEO_INFO_PAR_N(&in);
    GST_VIDEO_INFO_PAR_D(&out) = GST_VIDEO_INFO_PAR_D(&in);
    if (GST_VIDEO_INFO_PLANE_STRIDE(&out, 0) != picture.bytesPerLine())
        return {};

    GstVideoFrame source;
    if (!gst_video_frame_map(&source, &in, gst_sample_get_buffer(sample), GST_MAP_READ))
        return {};
    GstBuffer *target = gst_buffer_new_wrapped_full(GstMemoryFlags(0), picture.bits(), picture.sizeInBytes(),
                                                    0, picture.sizeInBytes(), nullptr, nullptr);
    GstVideoFrame destination;
    bool converted = false;
    if (gst_video_frame_map(&destination, &out, target, GST_MAP_WRITE)) {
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

bool hasError(GstElement *pipeline)
{
    GstBus *bus = gst_element_get_bus(pipeline);
    GstMessage *error = gst_bus_pop_filtered(bus, GST_MESSAGE_ERROR);
    gst_object_unref(bus);
    if (!error)
        return false;
    gst_message_unref(error);
    return true;
}

} // namespace

VideoPipeline::VideoPipeline(QSize previewSize, QObject *parent) : QObject(parent), m_previewSize(previewSize)
{
    // The bus is read on this object's thread, a few times a second: a lost input is seen
    // long before the physician could grab again.
    m_busWatch.setInterval(200);
    connect(&m_busWatch, &QTimer::timeout, this, &VideoPipeline::watchBus);
}

VideoPipeline::~VideoPipeline()
{
    close();
}

bool VideoPipeline::open(const VideoInput &input, std::optional<VideoMode> mode)
{
    close();
    if (!input.createSource)
        return false;
    Gstreamer::init();
    if (!mode && input.defaultMode >= 0 && input.defaultMode < input.modes.size())
        mode = input.modes.at(input.defaultMode);

    GstElement *source = input.createSource();
    if (!source)
        return false;
    GstElement *pipeline = gst_pipeline_new("video");
    GstElement *tee = element("tee");
    GstElement *frameQueue = leakyQueue();
    const SampleCallback onFrameSample = [](GstAppSink *sink, gpointer self) {
        return GstFlowReturn(onFrame(sink, self));
    };
    const SampleCallback onPreviewSample = [](GstAppSink *sink, gpointer self) {
        return GstFlowReturn(onPreview(sink, self));
    };
    GstElement *frames = appSink("frames", gst_caps_new_empty_simple("video/x-raw"), onFrameSample, this);
    GstElement *previewQueue = leakyQueue();
    GstElement *scale = element("videoscale");
    GstElement *convert = element("videoconvert");
    GstElement *preview = appSink("preview",
                                  gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "BGRx", "width",
                                                      G_TYPE_INT, m_previewSize.width(), "height", G_TYPE_INT,
                                                      m_previewSize.height(), nullptr),
                                  onPreviewSample, this);
    gst_bin_add_many(GST_BIN(pipeline), source, tee, frameQueue, frames, previewQueue, scale, convert,
                     preview, nullptr);
    bool linked = true;
    GstElement *upstream = source;
    if (mode) {
        GstElement *modeFilter = filter(capsOf(*mode));
        gst_bin_add(GST_BIN(pipeline), modeFilter);
        linked = linked && gst_element_link(upstream, modeFilter);
        upstream = modeFilter;
        if (mode->isJpeg()) {
            GstElement *decoder = element("jpegdec");
            gst_bin_add(GST_BIN(pipeline), decoder);
            linked = linked && gst_element_link(upstream, decoder);
            upstream = decoder;
        }
    }
    linked = linked && gst_element_link(upstream, tee) &&
             gst_element_link_many(tee, frameQueue, frames, nullptr) &&
             gst_element_link_many(tee, previewQueue, scale, convert, preview, nullptr);
    m_pipeline = pipeline;
    if (!linked) {
        close();
        return false;
    }

    if (gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE ||
        gst_element_get_state(pipeline, nullptr, nullptr, stateTimeout) == GST_STATE_CHANGE_FAILURE) {
        close();
        return false;
    }
    // A device that opens but refuses the format fails a little later, on the bus.
    if (!waitForFrame(firstFrameTimeoutMs) && hasError(pipeline)) {
        close();
        return false;
    }
    m_busWatch.start();
    return true;
}

void VideoPipeline::watchBus()
{
    if (!m_pipeline)
        return;
    GstBus *bus = gst_element_get_bus(m_pipeline);
    GstMessage *ended = gst_bus_pop_filtered(bus, GstMessageType(GST_MESSAGE_ERROR | GST_MESSAGE_EOS));
    gst_object_unref(bus);
    if (!ended)
        return;
    gst_message_unref(ended);
    close();
    emit inputLost();
}

void VideoPipeline::close()
{
    m_busWatch.stop();
    if (m_pipeline) {
        // Stopping joins the streaming threads: no callback runs after this.
        gst_element_set_state(m_pipeline, GST_STATE_NULL);
        gst_object_unref(m_pipeline);
        m_pipeline = nullptr;
    }
    std::lock_guard lock(m_mutex);
    if (m_frame)
        gst_sample_unref(m_frame);
    m_frame = nullptr;
    m_preview = QImage();
}

QImage VideoPipeline::currentFrame() const
{
    GstSample *sample = nullptr;
    {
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

QImage VideoPipeline::currentPreview() const
{
    std::lock_guard lock(m_mutex);
    return m_preview;
}

bool VideoPipeline::waitForFrame(int milliseconds) const
{
    std::unique_lock lock(m_mutex);
    return m_frameArrived.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                   [this] { return m_frame != nullptr && !m_preview.isNull(); });
}

int VideoPipeline::onFrame(GstAppSink *sink, void *self)
{
    auto *pipeline = static_cast<VideoPipeline *>(self);
    GstSample *sample = gst_app_sink_pull_sample(sink);
    if (!sample)
        return GST_FLOW_OK;
    {
        std::lock_guard lock(pipeline->m_mutex);
        if (pipeline->m_frame)
            gst_sample_unref(pipeline->m_frame);
        pipeline->m_frame = sample;
    }
    pipeline->m_frameArrived.notify_all();
    return GST_FLOW_OK;
}

int VideoPipeline::onPreview(GstAppSink *sink, void *self)
{
    auto *pipeline = static_cast<VideoPipeline *>(self);
    GstSample *sample = gst_app_sink_pull_sample(sink);
    if (!sample)
        return GST_FLOW_OK;
    QImage picture = toImage(sample);
    gst_sample_unref(sample);
    {
        std::lock_guard lock(pipeline->m_mutex);
        pipeline->m_preview = picture;
    }
    pipeline->m_frameArrived.notify_all();
    if (!pipeline->m_previewPending.exchange(true))
        QMetaObject::invokeMethod(pipeline, &VideoPipeline::deliverPreview, Qt::QueuedConnection);
    return GST_FLOW_OK;
}

void VideoPipeline::deliverPreview()
{
    m_previewPending = false;
    const QImage preview = currentPreview();
    if (!preview.isNull())
        emit previewChanged(preview);
}
