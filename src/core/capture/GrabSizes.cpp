/*
 * Scales the capture region from the video area to the raw frame, then derives the cell and the
 * composite from the grabbed size and the canvas proportions.
 */
#include "core/capture/GrabSizes.h"

namespace
{

// Every division is done in floating point and truncated toward zero when a size is set.
int truncated(double value)
{
    return static_cast<int>(value);
}

QSize grabSize(QSize rawFrame, const CaptureRegion &region)
{
    return {truncated(double(rawFrame.width()) * region.width / CaptureRegion::areaWidth),
            truncated(double(rawFrame.height()) * region.height / CaptureRegion::areaHeight)};
}

} // namespace

GrabSizes GrabSizes::compute(QSize rawFrame, const CaptureRegion &region, QSize canvas)
{
    GrabSizes sizes;
    sizes.grab = grabSize(rawFrame, region);
    const double gw = sizes.grab.width();
    const double gh = sizes.grab.height();
    const double dw = canvas.width();
    const double dh = canvas.height();
    const double half = (dw - 2) / 2;

    // Compares gh / gw with dh / half, multiplied out: a relatively taller picture sets the
    // height, a wider one gets it from its width. For a 458 × 343 grab on 472 × 184, half is 235
    // and 80605 < 84272, so the height is int(358.6) = 358, the composite 918 wide and the cell
    // 457.
    const int cellHeight = gh * half >= gw * dh ? truncated(gh) : truncated(dh / half * gw);
    sizes.composite = {truncated(dw / dh * cellHeight), cellHeight};
    sizes.cell = {truncated(half / dh * cellHeight), cellHeight};
    return sizes;
}

QRect GrabSizes::sourceRect(QSize rawFrame, const CaptureRegion &region)
{
    const QPoint corner(truncated(double(rawFrame.width()) * region.left / CaptureRegion::areaWidth),
                        truncated(double(rawFrame.height()) * region.top / CaptureRegion::areaHeight));
    return {corner, grabSize(rawFrame, region)};
}
