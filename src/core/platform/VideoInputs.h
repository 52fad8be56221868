#pragma once

#include "core/platform/VideoInput.h"

#include <QList>
#include <QString>

// The video inputs of the machine. The variable VELTRANE_VIDEO_SOURCE replaces the devices,
// for tests and for trying the program without a capture card:
//   unset or "device"        the capture devices the GStreamer device monitor finds
//   "none"                   no input at all
//   "test:720x576"           one generated test picture of that size; several inputs are
//                            separated by ";" ("test:720x576;test:1920x1080")
// A test input may go on with options after commas, to stand in for a particular device:
//   a raw format ("YUY2")    the only pixel format the input offers, as a capture card's
//   "interlaced"             frames labelled interleaved, as analogue PAL/NTSC cards send them
//   "starts=2000"            the first picture comes 2000 ms after the input started, as from
//                            a card that takes a while to find the signal
//   "stops=800"              the input stops sending 800 ms after it started, without an error
//                            or the end of its stream, as a stalled driver or a loose cable does
// for example "test:720x576,UYVY,interlaced,stops=800".
namespace VideoInputs
{

// What a generated test input stands in for.
struct TestOptions {
    QString pixelFormat; // empty: BGRx, YUY2 and I420 are offered
    bool interlaced = false;
    int startsAfterMs = 0;
    int stopsAfterMs = -1; // never
};

QList<VideoInput> available();
// The inputs a value of VELTRANE_VIDEO_SOURCE names.
QList<VideoInput> fromDescription(const QString &description);
// A generated test input whose first mode is `size`.
VideoInput testInput(QSize size, int index = 0, const TestOptions &options = {});

} // namespace VideoInputs
