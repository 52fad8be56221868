/*
 * Runs gst_init once; threads calling concurrently wait until it has finished.
 */
#include "core/platform/Gstreamer.h"

#include <gst/gst.h>

#include <mutex>

namespace Gstreamer
{

void init()
{
    static std::once_flag once;
    std::call_once(once, [] { gst_init(nullptr, nullptr); });
}

} // namespace Gstreamer
