/*
 * Tests the report picture made of one or two images, with single-colour BMP files as input.
 * Images are placed, removed or redrawn through CompositePicture, and the result is read back as
 * the colour of a few chosen pixels and as the bytes kept for the latest and the earlier image.
 * The tests also cover the fitting of an image into a canvas, the caption taken from a file's path
 * and the JPEG made for the report.
 */
#include "core/capture/CompositePicture.h"
#include "core/capture/ReportPicture.h"
#include "core/capture/ThumbnailCaption.h"

#include <QBuffer>
#include <QImageWriter>
#include <QTest>

using namespace Qt::StringLiterals;

namespace
{

// A picture file's bytes: one colour over the whole picture.
QByteArray pictureFile(QColor colour, QSize size = {458, 343})
{
    // BMP keeps the pixels without loss, so the tests can compare colours exactly.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// These are built before main() and so before an application object exists; QImage and the BMP
// writer inside Qt Gui do without one.
const QByteArray red = pictureFile(Qt::red);
const QByteArray green = pictureFile(Qt::green);
const QByteArray blue = pictureFile(Qt::blue);

// The colour in the middle of each half of the default composite canvas: the left cell
// at (0, 0), the right one at 918 - 457 + 1.
QColor leftHalf(const CompositePicture &picture)
{
    return picture.canvas().pixelColor(228, 179);
}

QColor rightHalf(const CompositePicture &picture)
{
    return picture.canvas().pixelColor(462 + 228, 179);
}

// With two images x = 459 falls into the strip between the cells, which cover 0 to 456 and 462
// onwards. An image's colour here therefore means that it stands alone across the centre.
QColor middle(const CompositePicture &picture)
{
    return picture.canvas().pixelColor(459, 179);
}

// Samples every seventh pixel in both directions, which is enough to meet any patch of 7 × 7
// pixels or more.
bool blank(const CompositePicture &picture)
{
    const QImage &canvas = picture.canvas();
    for (int y = 0; y < canvas.height(); y += 7) {
        for (int x = 0; x < canvas.width(); x += 7) {
            if (canvas.pixelColor(x, y) != QColor(Qt::white))
                return false;
        }
    }
    return true;
}

} // namespace

// The composite report picture: where each image goes, what a third one pushes out, what a
// double click on a half removes, and how an image is fitted into its canvas.
class TestCompositePicture : public QObject
{
    Q_OBJECT

private slots:
    void fitRect_data()
    {
        QTest::addColumn<QSize>("image");
        QTest::addColumn<QSize>("canvas");
        QTest::addColumn<QRect>("drawn");
        // The height limits here: 458 * 358 / 343 gives a width of 478, and (918 - 478) / 2 = 220
        // is left on either side.
        QTest::newRow("video area into the composite")
            << QSize(458, 343) << QSize(918, 358) << QRect(220, 0, 478, 358);
        // The width limits here: 457 * 1080 / 1920 gives a height of 257, and half of the
        // remaining 101 is cut to 50.
        QTest::newRow("full HD into a cell")
            << QSize(1920, 1080) << QSize(457, 358) << QRect(0, 50, 457, 257);
        // The width comes to 184 * 918 / 358 = 471.8 and is cut to 471; half of the one spare
        // pixel is 0, so the image starts at the left edge.
        QTest::newRow("nearly the same proportions")
            << QSize(918, 358) << QSize(472, 184) << QRect(0, 0, 471, 184);
        QTest::newRow("square into the thumbnail") << QSize(343, 343) << QSize(64, 64) << QRect(0, 0, 64, 64);
        QTest::newRow("wide strip, truncated") << QSize(100, 10) << QSize(64, 64) << QRect(0, 29, 64, 6);
        QTest::newRow("tall strip, truncated") << QSize(10, 100) << QSize(64, 64) << QRect(29, 0, 6, 64);
        // An image without a size has no proportions to divide by; the answer is a null rectangle.
        QTest::newRow("nothing to draw") << QSize(0, 0) << QSize(64, 64) << QRect();
    }

    void fitRect()
    {
        QFETCH(QSize, image);
        QFETCH(QSize, canvas);
        QFETCH(QRect, drawn);
        QCOMPARE(CompositePicture::fitRect(image, canvas), drawn);
    }

    void fitDrawsOnWhite()
    {
        QImage tall(10, 100, QImage::Format_RGB32);
        tall.fill(Qt::black);
        const QImage fitted = CompositePicture::fit(tall, {64, 64});
        QCOMPARE(fitted.size(), QSize(64, 64));
        // The strip is drawn 6 wide from x = 29, so x = 2 lies in the margin and x = 32 inside it.
        QCOMPARE(fitted.pixelColor(2, 32), QColor(Qt::white));
        QCOMPARE(fitted.pixelColor(32, 32), QColor(Qt::black));
        QCOMPARE(CompositePicture::fit(QImage(), {64, 64}).pixelColor(32, 32), QColor(Qt::white));
    }

    void firstImageStandsAlone()
    {
        CompositePicture picture;
        QVERIFY(blank(picture));
        QCOMPARE(picture.canvasSize(), QSize(918, 358));
        picture.place(red, true);
        // The half passed to place() has no effect on the first image: true would mean the right
        // one.
        QCOMPARE(picture.side(), CompositePicture::Alone);
        QCOMPARE(picture.latest(), red);
        QVERIFY(picture.earlier().isEmpty());
        // 458 × 343 fills the canvas's height, centred: white on both sides.
        QCOMPARE(middle(picture), QColor(Qt::red));
        QCOMPARE(picture.canvas().pixelColor(100, 179), QColor(Qt::white));
        QCOMPARE(picture.canvas().pixelColor(800, 179), QColor(Qt::white));
    }

    // The new image takes the half it was dropped on, and the one already there moves to the other
    // half, whichever side that is.
    void secondImageGoesToTheHalfItWasDroppedOn()
    {
        CompositePicture picture;
        picture.place(red, true);
        picture.place(green, true);
        QCOMPARE(picture.side(), CompositePicture::RightHalf);
        QCOMPARE(leftHalf(picture), QColor(Qt::red));
        QCOMPARE(rightHalf(picture), QColor(Qt::green));

        CompositePicture onLeft;
        onLeft.place(red, false);
        onLeft.place(green, false);
        QCOMPARE(onLeft.side(), CompositePicture::LeftHalf);
        QCOMPARE(leftHalf(onLeft), QColor(Qt::green));
        QCOMPARE(rightHalf(onLeft), QColor(Qt::red));
    }

    // Only two images are kept. When blue arrives, green turns from latest to earlier and red is
    // gone; blue on the left leaves the right half to green.
    void thirdImagePushesTheOldestOut()
    {
        CompositePicture picture;
        picture.place(red, true);
        picture.place(green, true);
        picture.place(blue, false);
        QCOMPARE(picture.latest(), blue);
        QCOMPARE(picture.earlier(), green);
        QCOMPARE(leftHalf(picture), QColor(Qt::blue));
        QCOMPARE(rightHalf(picture), QColor(Qt::green));
    }

    void removeHalf_data()
    {
        QTest::addColumn<bool>("latestOnRight");
        // The click's x is given in a box 472 wide, whose middle is 236: smaller values hit the
        // left half, larger ones the right. With green as latest on the right, 300 removes green
        // and red remains.
        QTest::addColumn<int>("x");
        QTest::addColumn<QByteArray>("remaining");
        // red placed first, green second on the half given.
        QTest::newRow("latest on the right, right half") << true << 300 << red;
        QTest::newRow("latest on the right, left half") << true << 100 << green;
        QTest::newRow("latest on the left, left half") << false << 100 << red;
        QTest::newRow("latest on the left, right half") << false << 237 << green;
        QTest::newRow("latest on the left, last left pixel") << false << 235 << red;
    }

    void removeHalf()
    {
        QFETCH(bool, latestOnRight);
        QFETCH(int, x);
        QFETCH(QByteArray, remaining);
        CompositePicture picture;
        picture.place(red, latestOnRight);
        picture.place(green, latestOnRight);
        const CompositePicture::Side side = picture.side();
        picture.removeHalf(x, 472);
        QCOMPARE(picture.latest(), remaining);
        QVERIFY(picture.earlier().isEmpty());
        // The side stays as it was and does not turn to Alone, although a single image is left.
        QCOMPARE(picture.side(), side);
        QCOMPARE(middle(picture), remaining == red ? QColor(Qt::red) : QColor(Qt::green));
    }

    // At 236 the click belongs to neither half. The canvas turns white, but both images stay in
    // memory, unlike after clear().
    void doubleClickInTheMiddleOnlyBlanks()
    {
        CompositePicture picture;
        picture.place(red, true);
        picture.place(green, true);
        picture.removeHalf(236, 472);
        QVERIFY(blank(picture));
        QCOMPARE(picture.latest(), green);
        QCOMPARE(picture.earlier(), red);
    }

    void doubleClickOnALoneImageRemovesIt()
    {
        CompositePicture picture;
        picture.place(red, true);
        picture.removeHalf(10, 472);
        QVERIFY(picture.latest().isEmpty());
        QVERIFY(blank(picture));
        // The next image stands alone again.
        picture.place(green, true);
        QCOMPARE(picture.side(), CompositePicture::Alone);
        QCOMPARE(middle(picture), QColor(Qt::green));
    }

    void clearEmptiesBoth()
    {
        CompositePicture picture;
        picture.place(red, true);
        picture.place(green, false);
        picture.clear();
        QVERIFY(picture.latest().isEmpty());
        QVERIFY(picture.earlier().isEmpty());
        QVERIFY(blank(picture));
    }

    // placeAlone() replaces the latest image as well as the earlier one, so neither red nor green
    // survives. The white pixel at x = 100, inside the former left cell, shows that the old
    // drawing was wiped.
    void placeAloneDropsTheEarlierImage()
    {
        CompositePicture picture;
        picture.place(red, true);
        picture.place(green, true);
        picture.emptyEarlier();
        // Only memory changes: the canvas still shows both until something is drawn.
        QCOMPARE(leftHalf(picture), QColor(Qt::red));
        picture.placeAlone(blue);
        QCOMPARE(picture.side(), CompositePicture::Alone);
        QCOMPARE(picture.latest(), blue);
        QVERIFY(picture.earlier().isEmpty());
        QCOMPARE(middle(picture), QColor(Qt::blue));
        QCOMPARE(picture.canvas().pixelColor(100, 179), QColor(Qt::white));
    }

    void unreadableFileGivesABlankHalf()
    {
        CompositePicture picture;
        picture.place(red, true);
        // Bytes that cannot be decoded still count as an image: they take the right half and move
        // red to the left. The empty image placed next pushes red out, which leaves nothing to
        // draw.
        picture.place(QByteArray("not a picture"), true);
        QCOMPARE(leftHalf(picture), QColor(Qt::red));
        QCOMPARE(rightHalf(picture), QColor(Qt::white));
        picture.place({}, true);
        QVERIFY(blank(picture));
    }

    // The images are drawn again from the bytes kept in memory, at the new sizes. The samples are
    // the cells' centres: 735 / 2 = 367 and 576 / 2 = 288, with the right cell starting at 1477 -
    // 735 + 1 = 743.
    void newSizesDrawTheImagesAgain()
    {
        CompositePicture picture;
        picture.place(red, true);
        picture.place(green, true);
        // The 720 × 576 capture-card frame of the whole video area.
        picture.setSizes({1477, 576}, {735, 576});
        QCOMPARE(picture.canvasSize(), QSize(1477, 576));
        QCOMPARE(picture.canvas().pixelColor(367, 288), QColor(Qt::red));
        QCOMPARE(picture.canvas().pixelColor(1477 - 735 + 1 + 367, 288), QColor(Qt::green));
    }

    // The caption runs from the last space, which it keeps, to the file's extension. A copy number
    // such as "(2)" has a space of its own, so the caption then starts one space earlier. Without
    // a space the path remains, less its extension; a point before the last space, as in "a.b/c
    // d", does not count as one.
    void caption_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("caption");
        QTest::newRow("grabbed file") << u"/home/a/桌面/超声检查图片/2018-6-16 9-5-7.bmp"_s << u" 9-5-7"_s;
        QTest::newRow("second grab in the same second")
            << u"/home/a/桌面/超声检查图片/2018-6-16 9-5-7 (2).bmp"_s << u" 9-5-7 (2)"_s;
        QTest::newRow("space in a folder too")
            << u"/home/a b/超声检查图片/2018-12-1 23-59-0.bmp"_s << u" 23-59-0"_s;
        QTest::newRow("a copy number alone") << u"/tmp/(2).bmp"_s << u"/tmp/(2)"_s;
        QTest::newRow("no space") << u"/tmp/picture.bmp"_s << u"/tmp/picture"_s;
        QTest::newRow("no point after the space") << u"/tmp/a.b/c d"_s << u" d"_s;
        QTest::newRow("empty") << QString() << QString();
    }

    void caption()
    {
        QFETCH(QString, path);
        QFETCH(QString, caption);
        QCOMPARE(ThumbnailCaption::of(path), caption);
    }

    void reportPictureIsAJpegOfQuality75()
    {
        CompositePicture picture;
        picture.place(red, true);
        const QByteArray jpeg = ReportPicture::jpeg(picture.canvas());
        QVERIFY(jpeg.startsWith("\xFF\xD8\xFF"));
        const QImage back = QImage::fromData(jpeg, "JPEG");
        QCOMPARE(back.size(), QSize(918, 358));

        // A JPEG read back does not tell its quality, so the same canvas is encoded here at 75 and
        // the bytes are compared.
        QByteArray expected;
        QBuffer buffer(&expected);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(75);
        QVERIFY(writer.write(picture.canvas()));
        QCOMPARE(jpeg, expected);
    }
};

QTEST_MAIN(TestCompositePicture)
#include "tst_compositepicture.moc"
