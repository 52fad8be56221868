#pragma once

// The capture region in pixels of the 458 × 343 video area.
struct CaptureRegion {
    static constexpr int areaWidth = 458;
    static constexpr int areaHeight = 343;
    // Neither side is ever smaller: an empty region would grab nothing, or the whole frame. It is
    // the narrowest region the bars can be dragged to.
    static constexpr int smallest = 15;
    int left = 0;
    int top = 0;
    int width = areaWidth;
    int height = areaHeight;

    friend bool operator==(const CaptureRegion &, const CaptureRegion &) = default;
};
