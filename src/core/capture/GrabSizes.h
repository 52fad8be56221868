#pragma once

#include "core/capture/CaptureRegion.h"

#include <QRect>
#include <QSize>

// The sizes a grab works with, derived from the raw frame size and the capture region:
// the grabbed picture, one half of the composite picture (the cell) and the whole composite.
// The cell is the smallest box with the proportions of half the diagnosis canvas that holds
// the grabbed picture; the composite has the proportions of the whole diagnosis canvas.
struct GrabSizes {
    static constexpr QSize areaSize{CaptureRegion::areaWidth, CaptureRegion::areaHeight};
    static constexpr QSize diagnosisCanvas{472, 184};

    QSize grab;      // 截图画板: the region at the raw frame's resolution
    QSize cell;      // 合并图片画板
    QSize composite; // 模拟诊断画板

    static GrabSizes compute(QSize rawFrame, const CaptureRegion &region, QSize canvas = diagnosisCanvas);

    // The rectangle of a raw frame that the region covers: its corner scaled to the frame,
    // its size that of the grabbed picture.
    static QRect sourceRect(QSize rawFrame, const CaptureRegion &region);

    friend bool operator==(const GrabSizes &, const GrabSizes &) = default;
};
