#pragma once

// GStreamer is started once per process, at the first use of video.
namespace Gstreamer
{
void init();
}
