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
namespace VideoInputs
{

QList<VideoInput> available();
// The inputs a value of VELTRANE_VIDEO_SOURCE names.
QList<VideoInput> fromDescription(const QString &description);
// A generated test input whose first mode is `size`.
VideoInput testInput(QSize size, int index = 0);

} // namespace VideoInputs
