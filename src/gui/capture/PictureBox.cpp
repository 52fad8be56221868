/*
 * Keeps one composite picture and paints it on two labels, one at the composite's own size and one
 * stretched to the visible canvas. Placing a file or removing a half first hands the labels'
 * current sizes to the composite, then changes it, then calls show() to repaint both labels. The
 * event filter on the visible canvas turns file drops, double clicks and right clicks into these
 * calls. Placing works in window coordinates, removing a half in the canvas's own.
 */
#include "gui/capture/PictureBox.h"

#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace
{

// The zone reaches this far below the canvas's top, a little beyond the canvas.
constexpr int dropZoneHeight = 200;

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Links that are not local files are left out, and missing data gives an empty list, which the
// drag events take as nothing to accept.
QStringList droppedFiles(const QMimeData *data)
{
    QStringList files;
    if (!data)
        return files;
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    }
    return files;
}

} // namespace

PictureBox::PictureBox(QWidget *window, QLabel *canvas, QLabel *compositeCanvas, QLabel *cellCanvas)
    : QObject(window), m_window(window), m_canvas(canvas), m_compositeCanvas(compositeCanvas),
      m_cellCanvas(cellCanvas), m_menu(new QMenu(window))
{
    // The two labels are the store of the sizes: takeCanvasSizes() reads them back before a
    // picture is placed.
    m_compositeCanvas->resize(CompositePicture::defaultCanvasSize);
    m_cellCanvas->resize(CompositePicture::defaultCellSize);
    m_canvas->installEventFilter(this);
    m_menu->setObjectName(u"图片框右键"_s);
    m_menu->addAction(u"清空图片"_s, this, &PictureBox::clearPicture);
    show();
}

void PictureBox::acceptFileDrops()
{
    m_canvas->setAcceptDrops(true);
}

void PictureBox::setCanvasSizes(QSize composite, QSize cell)
{
    m_compositeCanvas->resize(composite);
    m_cellCanvas->resize(cell);
    takeCanvasSizes();
    show();
}

void PictureBox::takeCanvasSizes()
{
    m_composite.setSizes(m_compositeCanvas->size(), m_cellCanvas->size());
}

// The extra 1 takes in the far edges: a canvas 300 wide with its corner at (10, 20) gives x from
// 10 to 310 and y from 20 to 220.
QRect PictureBox::dropZone() const
{
    const QPoint corner = m_canvas->mapTo(m_window, QPoint(0, 0));
    return QRect(corner.x(), corner.y(), m_canvas->width() + 1, dropZoneHeight + 1);
}

bool PictureBox::inDropZone(QPoint windowPosition) const
{
    return dropZone().contains(windowPosition);
}

void PictureBox::placeFile(const QString &path, QPoint windowPosition)
{
    const QRect zone = dropZone();
    takeCanvasSizes();
    // The middle itself belongs to the left half: with the corner at x 10 and a width of 300, 160
    // is left and 161 is right.
    m_composite.place(bytesOf(path), windowPosition.x() > zone.x() + m_canvas->width() / 2);
    show();
}

void PictureBox::placeAlone(const QString &path)
{
    takeCanvasSizes();
    m_composite.placeAlone(bytesOf(path));
    show();
}

void PictureBox::removeHalf(int canvasX)
{
    takeCanvasSizes();
    m_composite.removeHalf(canvasX, m_canvas->width());
    show();
}

void PictureBox::clearPicture()
{
    m_composite.clear();
    show();
}

void PictureBox::show()
{
    const QImage &picture = m_composite.canvas();
    m_compositeCanvas->setPixmap(QPixmap::fromImage(picture));
    const QSize shown = m_canvas->contentsRect().size();
    // Scaled from the full composite at each call, so repeated repaints do not add up scaling
    // losses; the proportions give way to fill the canvas.
    m_canvas->setPixmap(
        QPixmap::fromImage(picture.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

bool PictureBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_canvas)
        return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDropEvent *>(event);
        if (droppedFiles(drag->mimeData()).isEmpty())
            return false;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const QPoint at = m_canvas->mapTo(m_window, drop->position().toPoint());
        // Several files are placed in their order at the same point, so they all ask for the same
        // half.
        for (const QString &file : droppedFiles(drop->mimeData()))
            placeFile(file, at);
        drop->acceptProposedAction();
        return true;
    }
    case QEvent::MouseButtonDblClick: {
        auto *click = static_cast<QMouseEvent *>(event);
        if (click->button() == Qt::LeftButton)
            removeHalf(click->position().toPoint().x());
        return true;
    }
    case QEvent::MouseButtonPress: {
        auto *press = static_cast<QMouseEvent *>(event);
        if (press->button() != Qt::RightButton)
            return false;
        m_menu->popup(press->globalPosition().toPoint());
        return true;
    }
    default:
        return false;
    }
}
