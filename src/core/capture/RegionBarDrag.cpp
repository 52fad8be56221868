/*
 * Turns pointer movement along one axis into a clamped bar position and writes the matching edge
 * and extent into the caller's region. Each move() is computed from the values at the press, not
 * from the previous move, so nothing adds up over a drag. The region passed in must be the one the
 * drag began with, as updated by earlier moves. barPosition() uses the same offsets to go from a
 * region to its bars.
 */
#include "core/capture/RegionBarDrag.h"

namespace
{
// The video area's top-left corner on the page is (11, 42); the bars are 5 pixels thick.
constexpr int leftOffset = 6;
// The corner less the bar's thickness, 42 - 5 = 37, as 11 - 5 = 6 for the left bar: these bars end
// where the region begins. The other two start where it ends, so their offsets are the corner
// itself.
constexpr int topOffset = 37;
constexpr int rightOffset = 11;
constexpr int bottomOffset = 42;
constexpr int rightmost = CaptureRegion::areaWidth + rightOffset; // 469
constexpr int lowest = CaptureRegion::areaHeight + bottomOffset;  // 385
constexpr int smallest = CaptureRegion::smallest;
} // namespace

RegionBarDrag::RegionBarDrag(Bar bar, int barPosition, int mouse, const CaptureRegion &region)
    : m_bar(bar), m_barPosition(barPosition), m_mouse(mouse),
      m_extent(bar == Bar::Left || bar == Bar::Right ? region.width : region.height)
{
}

int RegionBarDrag::move(int mouse, CaptureRegion &region) const
{
    int p = m_barPosition + (mouse - m_mouse);
    switch (m_bar) {
    case Bar::Left:
        // left + width is the fixed right edge. With left 0 and width 458 the bar stops at 458 - 9
        // = 449, which gives left 443 and width 458 - (449 - 6) = 15.
        if (p > region.left + region.width - (smallest - leftOffset))
            p = region.left + region.width - (smallest - leftOffset);
        else if (p < leftOffset)
            p = leftOffset;
        region.left = p - leftOffset;
        region.width = m_extent - (p - m_barPosition);
        break;
    case Bar::Top:
        if (p > region.top + region.height + (topOffset - smallest))
            p = region.top + region.height + (topOffset - smallest);
        else if (p < topOffset)
            p = topOffset;
        region.top = p - topOffset;
        // The height loses what the top gains, which keeps the bottom edge in place.
        region.height = m_extent - (p - m_barPosition);
        break;
    case Bar::Right:
        // The left edge stays fixed, so only the width changes; at this limit it is exactly 15.
        if (p < region.left + rightOffset + smallest)
            p = region.left + rightOffset + smallest;
        else if (p > rightmost)
            p = rightmost;
        region.width = m_extent + (p - m_barPosition);
        break;
    case Bar::Bottom:
        if (p < region.top + bottomOffset + smallest)
            p = region.top + bottomOffset + smallest;
        else if (p > lowest)
            p = lowest;
        region.height = m_extent + (p - m_barPosition);
        break;
    }
    return p;
}

int RegionBarDrag::barPosition(Bar bar, const CaptureRegion &region)
{
    switch (bar) {
    case Bar::Left:
        return region.left + leftOffset;
    case Bar::Top:
        return region.top + topOffset;
    case Bar::Right:
        return region.left + region.width + rightOffset;
    case Bar::Bottom:
        return region.top + region.height + bottomOffset;
    }
    // Reached only by a value outside the enum.
    return 0;
}
