// Draws the program's icon once in every size of the menu: a white ultrasound probe and the fan
// of its picture with three echo bands, on a blue tile. Small sizes drop the bands, which would
// only blur. Build and run by hand when the picture is to change:
//   g++ -std=c++20 -fPIC draw-icons.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/draw-icons
//   QT_QPA_PLATFORM=offscreen /tmp/draw-icons icons
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace
{

// The fan between two radii around the probe's face, opening downwards by `spread` degrees.
QPainterPath fan(QPointF apex, qreal inner, qreal outer, qreal spread)
{
    const qreal start = -90 - spread / 2;
    QPainterPath path;
    path.arcMoveTo(QRectF(apex.x() - outer, apex.y() - outer, 2 * outer, 2 * outer), start);
    path.arcTo(QRectF(apex.x() - outer, apex.y() - outer, 2 * outer, 2 * outer), start, spread);
    path.arcTo(QRectF(apex.x() - inner, apex.y() - inner, 2 * inner, 2 * inner), start + spread, -spread);
    path.closeSubpath();
    return path;
}

// The picture on a 256-unit square, scaled to `side` pixels.
QImage icon(int side)
{
    QImage picture(side, side, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(side / 256.0, side / 256.0);
    const bool small = side < 32;

    QLinearGradient blue(0, 0, 0, 256);
    blue.setColorAt(0, QColor(0x2f, 0x86, 0xd6));
    blue.setColorAt(1, QColor(0x12, 0x46, 0x8c));
    painter.setPen(Qt::NoPen);
    painter.setBrush(blue);
    const qreal margin = small ? 4 : 12;
    QPainterPath tile;
    tile.addRoundedRect(QRectF(margin, margin, 256 - 2 * margin, 256 - 2 * margin), 44, 44);
    painter.drawPath(tile);
    painter.setClipPath(tile);

    const QPointF apex(128, 40);
    const qreal spread = 76;
    painter.setBrush(QColor(0xe8, 0xf4, 0xff));
    painter.drawPath(fan(apex, 30, small ? 212 : 200, spread));
    if (!small) {
        painter.setBrush(QColor(0x7f, 0xb8, 0xe8));
        for (qreal radius : {86.0, 128.0, 170.0})
            painter.drawPath(fan(apex, radius, radius + 9, spread - 8));
    }

    // The probe: a handle with a rounded face that touches the fan.
    painter.setBrush(Qt::white);
    painter.setPen(QPen(QColor(0x12, 0x46, 0x8c), small ? 10 : 6));
    painter.drawRoundedRect(QRectF(104, small ? 14 : 22, 48, 46), 14, 14);
    painter.end();
    return picture;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (int side : {16, 24, 32, 48, 64, 128, 256}) {
        if (!icon(side).save(folder.filePath(QString::number(side) + QStringLiteral(".png")), "PNG"))
            return 1;
    }
    return 0;
}
