/*
 * Keeps the encoded bytes of up to two images and redraws the white canvas from them when an image
 * is placed or the sizes change, so a picture is not scaled from an already scaled one. m_side
 * tells on which half the latest image stands; render() reads it only while there is an earlier
 * image.
 */
#include "core/capture/CompositePicture.h"

#include <QPainter>

namespace
{

QImage decoded(const QByteArray &bytes)
{
    return QImage::fromData(bytes);
}

QImage whiteCanvas(QSize size)
{
    // At least 1 × 1, because a QPainter cannot paint on an image without pixels.
    QImage canvas(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    canvas.fill(Qt::white);
    return canvas;
}

} // namespace

CompositePicture::CompositePicture() : m_canvas(whiteCanvas(defaultCanvasSize)) {}

QRect CompositePicture::fitRect(QSize image, QSize canvas)
{
    const double iw = image.width();
    const double ih = image.height();
    const int cw = canvas.width();
    const int ch = canvas.height();
    if (iw <= 0 || ih <= 0 || cw <= 0 || ch <= 0)
        return {};
    // The image with the wider proportions takes the full width, the other the full height. 640 ×
    // 480 in 457 × 358: 1.33 is above 1.28, so h = int(342.75) = 342 and the top is (358 - 342) /
    // 2 = 8.
    if (iw / ih >= double(cw) / ch) {
        const int h = int(ih / iw * cw);
        return QRect(0, (ch - h) / 2, cw, h);
    }
    const int w = int(iw / ih * ch);
    return QRect((cw - w) / 2, 0, w, ch);
}

QImage CompositePicture::fit(const QImage &image, QSize canvas)
{
    QImage result = whiteCanvas(canvas);
    const QRect target = fitRect(image.size(), result.size());
    if (target.isEmpty())
        return result;
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
    return result;
}

void CompositePicture::setSizes(QSize canvas, QSize cell)
{
    if (canvas == m_canvas.size() && cell == m_cellSize)
        return;
    // The new canvas must be in place before render(), which takes the size to draw from it.
    m_canvas = whiteCanvas(canvas);
    m_cellSize = cell;
    render();
}

void CompositePicture::blank()
{
    m_canvas.fill(Qt::white);
}

void CompositePicture::render()
{
    // A single image gets the whole canvas rather than a cell. Empty bytes decode to a null image,
    // which leaves the canvas white.
    if (m_earlier.isEmpty()) {
        m_canvas = fit(decoded(m_latest), m_canvas.size());
        return;
    }
    blank();
    const QByteArray &leftBytes = m_side == RightHalf ? m_earlier : m_latest;
    const QByteArray &rightBytes = m_side == RightHalf ? m_latest : m_earlier;
    QPainter painter(&m_canvas);
    // The second half starts one pixel short of the canvas's end minus a cell, as it always has.
    painter.drawImage(QPoint(0, 0), fit(decoded(leftBytes), m_cellSize));
    // With the default sizes the right cell starts at 918 - 457 + 1 = 462, so columns 457 to 461
    // stay white between the halves.
    painter.drawImage(QPoint(m_canvas.width() - m_cellSize.width() + 1, 0),
                      fit(decoded(rightBytes), m_cellSize));
}

void CompositePicture::place(const QByteArray &bytes, bool onRightHalf)
{
    // Shift first: the old latest image would be lost if m_latest were overwritten before this.
    m_earlier = m_latest;
    m_latest = bytes;
    if (m_earlier.isEmpty())
        m_side = Alone;
    else
        m_side = onRightHalf ? RightHalf : LeftHalf;
    render();
}

void CompositePicture::placeAlone(const QByteArray &bytes)
{
    m_earlier.clear();
    m_latest = bytes;
    m_side = Alone;
    render();
}

void CompositePicture::removeHalf(int x, int canvasWidth)
{
    blank();
    if (m_earlier.isEmpty()) {
        m_latest.clear();
        return;
    }
    const int half = canvasWidth / 2;
    if (x == half)
        return;
    // Tells whether the clicked half shows the latest image. If so, the earlier one takes its
    // place; either way one image remains and is drawn alone over the whole canvas.
    const bool latestHalf = x > half ? m_side == RightHalf : m_side != RightHalf;
    if (latestHalf)
        m_latest = m_earlier;
    m_earlier.clear();
    render();
}

void CompositePicture::clear()
{
    m_latest.clear();
    m_earlier.clear();
    blank();
}
