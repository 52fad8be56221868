// Draws the built-in medical logo once: a red cross in a red ring on white, 106 × 106 pixels.
// Build and run by hand when the picture is to change:
//   g++ -std=c++20 -fPIC draw-logo.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/draw-logo
//   QT_QPA_PLATFORM=offscreen /tmp/draw-logo medical-logo.jpg
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2)
        return 2;
    constexpr int side = 106;
    const QColor red(0xc8, 0x10, 0x2e);
    QImage picture(side, side, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);

    // The ring.
    painter.setPen(QPen(red, 7));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(5.5, 5.5, side - 11, side - 11));

    // The cross: two bars of a fifth of the side, a little over half of it long.
    const qreal bar = 20;
    const qreal length = 62;
    const qreal centre = side / 2.0;
    QPainterPath cross;
    cross.addRect(centre - bar / 2, centre - length / 2, bar, length);
    cross.addRect(centre - length / 2, centre - bar / 2, length, bar);
    cross.setFillRule(Qt::WindingFill);
    painter.setPen(Qt::NoPen);
    painter.setBrush(red);
    painter.drawPath(cross.simplified());
    painter.end();
    return picture.save(QString::fromLocal8Bit(argv[1]), "JPEG", 92) ? 0 : 1;
}
