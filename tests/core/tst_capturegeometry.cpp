/*
 * Checks the arithmetic of picture grabbing with tables of numbers, without a camera or a window.
 * One test turns a raw frame size and a region into the sizes of the grab, the cell and the
 * composite and into the source rectangle. The other replays a bar's drag as a press and two moves
 * and compares the changed region and the bar's position.
 */
#include "core/capture/GrabSizes.h"
#include "core/capture/RegionBarDrag.h"

#include <QTest>

namespace
{
CaptureRegion region(int left, int top, int width, int height)
{
    CaptureRegion r;
    r.left = left;
    r.top = top;
    r.width = width;
    r.height = height;
    return r;
}
} // namespace

// Lets the type be stored in a QVariant, which is how the test tables carry their columns to
// QFETCH.
Q_DECLARE_METATYPE(CaptureRegion)
Q_DECLARE_METATYPE(RegionBarDrag::Bar)

// The grab sizes and the bar clamps: where a grab's picture and the composite canvases get
// their sizes, and how far each bar can be dragged.
class TestCaptureGeometry : public QObject
{
    Q_OBJECT

private slots:
    void grabSizes_data()
    {
        QTest::addColumn<QSize>("raw");
        QTest::addColumn<CaptureRegion>("region");
        QTest::addColumn<QSize>("grab");
        QTest::addColumn<QSize>("cell");
        QTest::addColumn<QSize>("composite");
        QTest::addColumn<QRect>("source");

        // Regions are measured in the 458 × 343 video area and scaled to the raw frame. In the
        // scaled row below, left 45 becomes 45 * 720 / 458 = 70.7, so 70, and height 171 becomes
        // 171 * 576 / 343 = 287.2, so 287.
        const CaptureRegion whole = region(0, 0, 458, 343);
        QTest::newRow("video box, whole area") << QSize(458, 343) << whole << QSize(458, 343)
                                               << QSize(457, 358) << QSize(918, 358) << QRect(0, 0, 458, 343);
        QTest::newRow("capture card 720x576, whole area")
            << QSize(720, 576) << whole << QSize(720, 576) << QSize(735, 576) << QSize(1477, 576)
            << QRect(0, 0, 720, 576);
        QTest::newRow("capture card 1920x1080, whole area")
            << QSize(1920, 1080) << whole << QSize(1920, 1080) << QSize(1919, 1503) << QSize(3855, 1503)
            << QRect(0, 0, 1920, 1080);
        // A tall region: the cell takes the grab's height.
        QTest::newRow("tall region") << QSize(458, 343) << region(100, 0, 100, 343) << QSize(100, 343)
                                     << QSize(438, 343) << QSize(879, 343) << QRect(100, 0, 100, 343);
        // Corner and size scale to the frame and are truncated toward zero.
        QTest::newRow("region scaled to 720x576")
            << QSize(720, 576) << region(45, 34, 229, 171) << QSize(360, 287) << QSize(366, 287)
            << QSize(736, 287) << QRect(70, 57, 360, 287);
        // The region touches the far corner of the area: 443 + 15 = 458 and 328 + 15 = 343.
        QTest::newRow("narrowest region") << QSize(458, 343) << region(443, 328, 15, 15) << QSize(15, 15)
                                          << QSize(19, 15) << QSize(38, 15) << QRect(443, 328, 15, 15);
        // A width of 0 from the settings file stays 0: nothing to grab, nothing divided by it.
        QTest::newRow("empty region") << QSize(720, 576) << region(0, 0, 0, 343) << QSize(0, 576)
                                      << QSize(735, 576) << QSize(1477, 576) << QRect(0, 0, 0, 576);
    }

    void grabSizes()
    {
        QFETCH(QSize, raw);
        // The fetched variable hides the helper region() for the rest of the function. Its name
        // must stay that of the column.
        QFETCH(CaptureRegion, region);
        QFETCH(QSize, grab);
        QFETCH(QSize, cell);
        QFETCH(QSize, composite);
        QFETCH(QRect, source);
        const GrabSizes sizes = GrabSizes::compute(raw, region);
        QCOMPARE(sizes.grab, grab);
        QCOMPARE(sizes.cell, cell);
        QCOMPARE(sizes.composite, composite);
        // The rectangle is computed by a separate call, yet its size has to equal the grab's in
        // each row, the empty region included.
        QCOMPARE(GrabSizes::sourceRect(raw, region), source);
    }

    void barDrag_data()
    {
        QTest::addColumn<RegionBarDrag::Bar>("bar");
        QTest::addColumn<CaptureRegion>("before");
        QTest::addColumn<int>("moveBy");
        QTest::addColumn<int>("barAt");
        QTest::addColumn<CaptureRegion>("after");

        using Bar = RegionBarDrag::Bar;
        // A bar stands at a fixed distance from its edge: left + 6, top + 37, right edge + 11,
        // bottom edge + 42. So a region 400 wide from 0 has its right bar at 411.
        const CaptureRegion whole = region(0, 0, 458, 343);
        // Dragging the left or top bar keeps the opposite edge in place: left 100 with width 358
        // still ends at 458. The right and bottom bars change only the width or height.
        QTest::newRow("left in by 100") << Bar::Left << whole << 100 << 106 << region(100, 0, 358, 343);
        QTest::newRow("left stops 15 wide") << Bar::Left << whole << 1000 << 449 << region(443, 0, 15, 343);
        QTest::newRow("left stops at 0")
            << Bar::Left << region(50, 0, 300, 343) << -500 << 6 << region(0, 0, 350, 343);
        QTest::newRow("top down by 40") << Bar::Top << whole << 40 << 77 << region(0, 40, 458, 303);
        QTest::newRow("top stops 15 high") << Bar::Top << whole << 1000 << 365 << region(0, 328, 458, 15);
        QTest::newRow("top stops at 0")
            << Bar::Top << region(0, 30, 458, 200) << -100 << 37 << region(0, 0, 458, 230);
        QTest::newRow("right in by 58") << Bar::Right << whole << -58 << 411 << region(0, 0, 400, 343);
        QTest::newRow("right stops at the area's edge")
            << Bar::Right << region(100, 0, 200, 343) << 500 << 469 << region(100, 0, 358, 343);
        QTest::newRow("right stops 15 wide")
            << Bar::Right << region(100, 0, 200, 343) << -500 << 126 << region(100, 0, 15, 343);
        QTest::newRow("bottom up by 43") << Bar::Bottom << whole << -43 << 342 << region(0, 0, 458, 300);
        QTest::newRow("bottom stops at the area's edge")
            << Bar::Bottom << region(0, 20, 458, 100) << 900 << 385 << region(0, 20, 458, 323);
        QTest::newRow("bottom stops 15 high")
            << Bar::Bottom << region(0, 20, 458, 100) << -900 << 77 << region(0, 20, 458, 15);
    }

    void barDrag()
    {
        QFETCH(RegionBarDrag::Bar, bar);
        QFETCH(CaptureRegion, before);
        QFETCH(int, moveBy);
        QFETCH(int, barAt);
        QFETCH(CaptureRegion, after);

        CaptureRegion region = before;
        const int pressedAt = 500; // anywhere on the screen: only the distance moved counts
        const RegionBarDrag drag(bar, RegionBarDrag::barPosition(bar, region), pressedAt, region);
        // The moves in between do not change where the bar ends.
        drag.move(pressedAt + moveBy / 2, region);
        // Moves are measured from the press and do not add up. For a distance of 100 the calls
        // pass 550 and then 600; summed, they would carry the bar 150.
        QCOMPARE(drag.move(pressedAt + moveBy, region), barAt);
        QCOMPARE(region.left, after.left);
        QCOMPARE(region.top, after.top);
        QCOMPARE(region.width, after.width);
        QCOMPARE(region.height, after.height);
        // The position worked out afresh from the changed region must agree with the one move()
        // returned, or the bar would jump at the next press.
        QCOMPARE(RegionBarDrag::barPosition(bar, region), barAt);
    }
};

QTEST_GUILESS_MAIN(TestCaptureGeometry)
#include "tst_capturegeometry.moc"
