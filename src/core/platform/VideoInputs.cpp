#include "core/platform/VideoInputs.h"

#include "core/platform/Gstreamer.h"

#include <QRegularExpression>

#include <gst/gst.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace
{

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
        if (rates.isEmpty())
            rates = {{0, 1}};
        for (int width : integers(gst_structure_get_value(structure, "width")))
            for (int height : integers(gst_structure_get_value(structure, "height")))
                for (const QString &format : formats)
                    for (const auto &[numerator, denominator] : rates) {
                        const VideoMode mode{QSize(width, height), format, numerator, denominator};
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
        std::shared_ptr<GstDevice> held(GST_DEVICE(gst_object_ref(device)),
                                        [](GstDevice *d) { gst_object_unref(d); });
        input.createSource = [held] { return gst_device_create_element(held.get(), nullptr); };
        inputs.append(input);
    }
    g_list_free_full(found, gst_object_unref);
    gst_object_unref(monitor);
    return inputs;
}

} // namespace

namespace VideoInputs
{

VideoInput testInput(QSize size, int index)
{
    VideoInput input;
    input.name = u"测试图像 %1 (%2×%3)"_s.arg(index + 1).arg(size.width()).arg(size.height());
    QList<QSize> sizes{size};
    for (QSize other : {QSize(720, 576), QSize(1920, 1080), QSize(640, 480)})
        if (!sizes.contains(other))
            sizes.append(other);
    for (QSize each : sizes)
        for (const char *format : {"BGRx", "YUY2", "I420"})
            for (int rate : {25, 30})
                input.modes.append({each, QString::fromLatin1(format), rate, 1});
    input.defaultMode = 0;
    input.createSource = [] {
        Gstreamer::init();
        GstElement *source = gst_element_factory_make("videotestsrc", nullptr);
        if (source)
            g_object_set(source, "is-live", TRUE, nullptr);
        return source;
    };
    return input;
}

QList<VideoInput> fromDescription(const QString &description)
{
    if (description.isEmpty() || description == u"device")
        return devices();
    QList<VideoInput> inputs;
    static const QRegularExpression test(u"^test:(\\d{1,5})x(\\d{1,5})$"_s);
    for (const QString &part : description.split(u';', Qt::SkipEmptyParts)) {
        const auto match = test.match(part.trimmed());
        const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
        if (match.hasMatch() && size.width() > 0 && size.height() > 0)
            inputs.append(testInput(size, int(inputs.size())));
    }
    return inputs; // "none" and anything unknown: no input
}

QList<VideoInput> available()
{
    return fromDescription(qEnvironmentVariable("VELTRANE_VIDEO_SOURCE"));
}

} // namespace VideoInputs
