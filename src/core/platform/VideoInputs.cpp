/*
 * Turns the capture devices GStreamer finds, or a textual description of generated pictures, into
 * VideoInput values. available() passes the environment variable to fromDescription(), which
 * either asks devices() or parses the text and builds the inputs with testInput(). Both kinds
 * carry a list of modes and a createSource function that makes the element later, when a pipeline
 * needs it, so what that function captures must outlive the enumeration. Device modes come from
 * modesOf(), which flattens the caps into concrete combinations.
 */
#include "core/platform/VideoInputs.h"

#include "core/platform/Gstreamer.h"

#include <QRegularExpression>

#include <algorithm>

#include <gst/gst.h>

#include <chrono>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace
{

// A range is reduced to its upper end, so a width of 1 to 1920 is offered as 1920 alone. Lists are
// flattened by recursion and may mix ranges and single values. A missing field or another type
// gives an empty list, which leaves modesOf() without a mode for that structure.
QList<int> integers(const GValue *value)
{
    if (!value)
        return {};
    if (G_VALUE_HOLDS_INT(value))
        return {g_value_get_int(value)};
    if (GST_VALUE_HOLDS_INT_RANGE(value))
        return {gst_value_get_int_range_max(value)};
    QList<int> values;
    if (GST_VALUE_HOLDS_LIST(value)) {
        for (guint i = 0; i < gst_value_list_get_size(value); ++i)
            values += integers(gst_value_list_get_value(value, i));
    }
    return values;
}

QList<std::pair<int, int>> fractions(const GValue *value)
{
    if (!value)
        return {};
    if (GST_VALUE_HOLDS_FRACTION(value))
        return {{gst_value_get_fraction_numerator(value), gst_value_get_fraction_denominator(value)}};
    if (GST_VALUE_HOLDS_FRACTION_RANGE(value))
        return fractions(gst_value_get_fraction_range_max(value));
    QList<std::pair<int, int>> values;
    if (GST_VALUE_HOLDS_LIST(value)) {
        for (guint i = 0; i < gst_value_list_get_size(value); ++i)
            values += fractions(gst_value_list_get_value(value, i));
    }
    return values;
}

QStringList strings(const GValue *value)
{
    if (!value)
        return {};
    if (G_VALUE_HOLDS_STRING(value))
        return {QString::fromUtf8(g_value_get_string(value))};
    QStringList values;
    if (GST_VALUE_HOLDS_LIST(value)) {
        for (guint i = 0; i < gst_value_list_get_size(value); ++i)
            values += strings(gst_value_list_get_value(value, i));
    }
    return values;
}

// Expands a caps structure into the product of its sizes, formats and rates: two widths, one
// height, two formats and three rates make 12 modes. The caller keeps its reference to the caps;
// null gives no modes.
QList<VideoMode> modesOf(GstCaps *caps)
{
    QList<VideoMode> modes;
    if (!caps)
        return modes;
    for (guint i = 0; i < gst_caps_get_size(caps); ++i) {
        const GstStructure *structure = gst_caps_get_structure(caps, i);
        const QByteArray media = gst_structure_get_name(structure);
        QStringList formats;
        if (media == "video/x-raw")
            formats = strings(gst_structure_get_value(structure, "format"));
        else if (media == "image/jpeg")
            formats = {u"MJPG"_s};
        else
            continue; // compressed streams the workstation does not decode
        auto rates = fractions(gst_structure_get_value(structure, "framerate"));
        // Without a rate the innermost loop would not run and the sizes would be lost; 0/1 keeps
        // them, with a frameRate() of 0.
        if (rates.isEmpty())
            rates = {{0, 1}};
        for (int width : integers(gst_structure_get_value(structure, "width")))
            for (int height : integers(gst_structure_get_value(structure, "height")))
                for (const QString &format : formats)
                    for (const auto &[numerator, denominator] : rates) {
                        const VideoMode mode{QSize(width, height), format, numerator, denominator};
                        // Structures may overlap, and reading ranges by their upper end can make
                        // further modes coincide.
                        if (!modes.contains(mode))
                            modes.append(mode);
                    }
    }
    return modes;
}

QList<VideoInput> devices()
{
    Gstreamer::init();
    QList<VideoInput> inputs;
    GstDeviceMonitor *monitor = gst_device_monitor_new();
    gst_device_monitor_add_filter(monitor, "Video/Source", nullptr);
    GList *found = gst_device_monitor_get_devices(monitor);
    for (GList *item = found; item; item = item->next) {
        auto *device = GST_DEVICE(item->data);
        VideoInput input;
        gchar *name = gst_device_get_display_name(device);
        input.name = QString::fromUtf8(name);
        g_free(name);
        GstCaps *caps = gst_device_get_caps(device);
        input.modes = modesOf(caps);
        if (caps)
            gst_caps_unref(caps);
        // The list's own references go with g_list_free_full() below, so the input takes one more.
        // The shared_ptr lets copies of the std::function share it, and it is dropped with the
        // last copy.
        std::shared_ptr<GstDevice> held(GST_DEVICE(gst_object_ref(device)),
                                        [](GstDevice *d) { gst_object_unref(d); });
        input.createSource = [held] { return gst_device_create_element(held.get(), nullptr); };
        inputs.append(input);
    }
    g_list_free_full(found, gst_object_unref);
    gst_object_unref(monitor);
    return inputs;
}

// Lets a test generator's pictures through only from `options.startsAfterMs` after the first one
// until `options.stopsAfterMs` after it: before and after, the source runs and reports nothing, as
// a card still looking for the signal or a stalled driver does.
void gate(GstElement *generator, const VideoInputs::TestOptions &options)
{
    struct Gate {
        std::chrono::milliseconds opens;
        std::optional<std::chrono::milliseconds> closes;
        std::optional<std::chrono::steady_clock::time_point> first; // touched on the streaming thread only
    };
    // A negative start delay counts as 0; closes stays empty when the pictures are never to stop.
    // The probe owns this object, and its destroy callback deletes it.
    auto *gate = new Gate{std::chrono::milliseconds(std::max(options.startsAfterMs, 0)), {}, {}};
    if (options.stopsAfterMs >= 0)
        gate->closes = std::chrono::milliseconds(options.stopsAfterMs);
    GstPad *pad = gst_element_get_static_pad(generator, "src");
    gst_pad_add_probe(
        pad, GST_PAD_PROBE_TYPE_BUFFER,
        [](GstPad *, GstPadProbeInfo *, gpointer data) {
            auto *gate = static_cast<Gate *>(data);
            const auto now = std::chrono::steady_clock::now();
            if (!gate->first)
                gate->first = now;
            const auto since = now - *gate->first;
            // Time counts from the first buffer, which is itself dropped when a start delay is
            // set. With starts=2000 and stops=2500, buffers pass from 2000 ms up to but not
            // including 2500 ms; a stop at or before the start lets none through. DROP discards
            // the buffer without an error, so the generator carries on.
            const bool open = since >= gate->opens && (!gate->closes || since < *gate->closes);
            return open ? GST_PAD_PROBE_OK : GST_PAD_PROBE_DROP;
        },
        gate, [](gpointer data) { delete static_cast<Gate *>(data); });
    gst_object_unref(pad);
}

// The generated picture as the device it stands in for delivers it: where the options ask for a
// pixel format or interlacing, the generator sits in a bin that puts those caps on its frames.
GstElement *testSource(const VideoInputs::TestOptions &options)
{
    Gstreamer::init();
    GstElement *generator = gst_element_factory_make("videotestsrc", nullptr);
    if (!generator)
        return nullptr;
    g_object_set(generator, "is-live", TRUE, nullptr);
    if (options.startsAfterMs > 0 || options.stopsAfterMs >= 0)
        gate(generator, options);
    if (options.pixelFormat.isEmpty() && !options.interlaced)
        return generator;
    GstCaps *caps = gst_caps_new_empty_simple("video/x-raw");
    if (!options.pixelFormat.isEmpty())
        gst_caps_set_simple(caps, "format", G_TYPE_STRING, options.pixelFormat.toUtf8().constData(), nullptr);
    if (options.interlaced)
        gst_caps_set_simple(caps, "interlace-mode", G_TYPE_STRING, "interleaved", nullptr);
    GstElement *labels = gst_element_factory_make("capsfilter", nullptr);
    g_object_set(labels, "caps", caps, nullptr);
    gst_caps_unref(caps);
    GstElement *device = gst_bin_new(nullptr);
    // The bin takes over both elements; they are linked after that because elements to be linked
    // need a common parent.
    gst_bin_add_many(GST_BIN(device), generator, labels, nullptr);
    gst_element_link(generator, labels);
    GstPad *output = gst_element_get_static_pad(labels, "src");
    // The bin has no pad of its own; the ghost pad named src lets a pipeline link it like a plain
    // source element.
    gst_element_add_pad(device, gst_ghost_pad_new("src", output));
    gst_object_unref(output);
    return device;
}

// The options after the size of a test input ("UYVY", "interlaced", "starts=2000", "stops=800");
// none when one of them is not understood.
std::optional<VideoInputs::TestOptions> testOptions(const QString &text)
{
    static const QRegularExpression delay(u"^(starts|stops)=(\\d{1,7})$"_s);
    static const QRegularExpression format(u"^[A-Za-z0-9_]{2,16}$"_s);
    VideoInputs::TestOptions options;
    for (const QString &option : text.split(u',', Qt::SkipEmptyParts)) {
        const auto delayed = delay.match(option);
        // Tested before the pixel format, whose pattern also matches this word. A second pixel
        // format falls through to the refusal, while a repeated delay replaces the earlier one.
        if (option == u"interlaced")
            options.interlaced = true;
        else if (delayed.hasMatch())
            (delayed.captured(1) == u"starts" ? options.startsAfterMs : options.stopsAfterMs) =
                delayed.captured(2).toInt();
        else if (format.match(option).hasMatch() && options.pixelFormat.isEmpty())
            options.pixelFormat = option;
        else
            return std::nullopt;
    }
    return options;
}

} // namespace

namespace VideoInputs
{

// The requested size comes first and is not listed twice, so mode 0, the default, is that size in
// the first format at 25 frames per second. For 720×576 without a pixel format there are 3 sizes,
// 3 formats and 2 rates, 18 modes; for 800×600 there are 4 sizes and 24 modes.
VideoInput testInput(QSize size, int index, const TestOptions &options)
{
    VideoInput input;
    input.name = u"测试图像 %1 (%2×%3)"_s.arg(index + 1).arg(size.width()).arg(size.height());
    QList<QSize> sizes{size};
    for (QSize other : {QSize(720, 576), QSize(1920, 1080), QSize(640, 480)})
        if (!sizes.contains(other))
            sizes.append(other);
    const QStringList formats = options.pixelFormat.isEmpty() ? QStringList{u"BGRx"_s, u"YUY2"_s, u"I420"_s}
                                                              : QStringList{options.pixelFormat};
    for (QSize each : sizes)
        for (const QString &format : formats)
            for (int rate : {25, 30})
                input.modes.append({each, format, rate, 1});
    input.defaultMode = 0;
    input.createSource = [options] { return testSource(options); };
    return input;
}

QList<VideoInput> fromDescription(const QString &description)
{
    if (description.isEmpty() || description == u"device")
        return devices();
    QList<VideoInput> inputs;
    static const QRegularExpression test(u"^test:(\\d{1,5})x(\\d{1,5})((?:,[^,]*)*)$"_s);
    for (const QString &part : description.split(u';', Qt::SkipEmptyParts)) {
        const auto match = test.match(part.trimmed());
        // Without a match the captures read as 0 and the part is refused below; so is a size such
        // as 0x576.
        const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
        const std::optional<TestOptions> options = testOptions(match.captured(3));
        // The index is the number of inputs accepted so far, so a refused part leaves no gap in
        // the displayed numbers.
        if (match.hasMatch() && size.width() > 0 && size.height() > 0 && options)
            inputs.append(testInput(size, int(inputs.size()), *options));
    }
    return inputs; // "none" and anything unknown: no input
}

QList<VideoInput> available()
{
    return fromDescription(qEnvironmentVariable("VELTRANE_VIDEO_SOURCE"));
}

} // namespace VideoInputs
