#pragma once

#include "core/capture/CaptureRegion.h"

// One drag of a capture-region bar, from the press to the release. The bars lie just outside
// the region's edges on the 诊断 page: the left bar at left = X + 6, the right bar at
// left = X + W + 11, the top bar at top = Y + 37, the bottom bar at top = Y + H + 42.
// While dragging, the opposite edge stays where it is; the region stays inside the video
// area and never becomes narrower or lower than 15 pixels.
class RegionBarDrag final
{
public:
    enum class Bar { Left, Top, Right, Bottom };

    // barPosition is the bar's left (left and right bars) or top (top and bottom bars);
    // mouse is the pointer's position along the same axis, in any fixed frame of reference.
    RegionBarDrag(Bar bar, int barPosition, int mouse, const CaptureRegion &region);

    // The pointer moved to `mouse`: the bar's clamped position, and the region follows.
    int move(int mouse, CaptureRegion &region) const;

    Bar bar() const { return m_bar; }

    // Where each bar lies for a region.
    static int barPosition(Bar bar, const CaptureRegion &region);

private:
    Bar m_bar;
    int m_barPosition;
    int m_mouse;
    int m_extent; // W (left and right bars) or H (top and bottom bars) at the press
};
