#pragma once

#include <QSize>
#include <QString>

// One format a video input can deliver: picture size, pixel format and frame rate.
struct VideoMode {
    QSize size;
    QString pixelFormat; // GStreamer's name of a raw format ("YUY2", "BGRx"), or "MJPG" for JPEG frames
    int rateNumerator = 0;
    int rateDenominator = 1;

    double frameRate() const { return rateDenominator ? double(rateNumerator) / rateDenominator : 0; }
    bool isJpeg() const { return pixelFormat == u"MJPG"; }

    friend bool operator==(const VideoMode &, const VideoMode &) = default;
};
