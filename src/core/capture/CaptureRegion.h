#pragma once

// The capture region in pixels of the 458 × 343 video area.
struct CaptureRegion {
    static constexpr int areaWidth = 458;
    static constexpr int areaHeight = 343;
    int left = 0;
    int top = 0;
    int width = areaWidth;
    int height = areaHeight;

    friend bool operator==(const CaptureRegion &, const CaptureRegion &) = default;
};
