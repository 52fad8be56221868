#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

// The report picture: at most two grabbed images side by side, held on the composite canvas
// (模拟诊断画板, dw × CH) that is printed and stored. Each half is rendered on the cell canvas
// (合并图片画板, cw × CH) before it is copied into the composite. The latest image is the one
// placed last, the earlier image the one placed before it; a third image pushes the oldest out.
class CompositePicture final
{
public:
    // Where the latest image stands.
    enum Side { Alone = -1, RightHalf = 0, LeftHalf = 1 };

    // The canvases of a grab of the whole 458 × 343 video area at its own size; the grab
    // sets other sizes when its region or the frame size changes.
    static constexpr QSize defaultCanvasSize{918, 358};
    static constexpr QSize defaultCellSize{457, 358};

    CompositePicture();

    // New canvas sizes; the images shown are drawn again at the new size.
    void setSizes(QSize canvas, QSize cell);
    QSize canvasSize() const { return m_canvas.size(); }
    QSize cellSize() const { return m_cellSize; }

    // The file's bytes become the latest image. With an earlier image the two stand side by
    // side, the latest on the right half when onRightHalf, else on the left.
    void place(const QByteArray &bytes, bool onRightHalf);
    // The bytes become the latest image, shown alone; the earlier image is dropped.
    void placeAlone(const QByteArray &bytes);
    // A double click at x on a canvas of the given width removes the image of that half; the
    // exact middle only blanks the canvas and keeps both images.
    void removeHalf(int x, int canvasWidth);
    // Both images gone, the canvas blank.
    void clear();
    // Only the earlier image is dropped; the canvas keeps what it shows.
    void emptyEarlier() { m_earlier.clear(); }

    const QImage &canvas() const { return m_canvas; }
    const QByteArray &latest() const { return m_latest; }
    const QByteArray &earlier() const { return m_earlier; }
    Side side() const { return m_side; }

    // The image fitted into a canvas of that size: as large as fits, centred in the other
    // direction, on white. An image that cannot be decoded gives a white canvas.
    static QImage fit(const QImage &image, QSize canvas);
    // Where fit() draws an image of size `image` (every value truncated toward zero).
    static QRect fitRect(QSize image, QSize canvas);

private:
    void render();
    void blank();

    QImage m_canvas;
    QSize m_cellSize = defaultCellSize;
    QByteArray m_latest;
    QByteArray m_earlier;
    Side m_side = Alone;
};
