#pragma once

#include "core/capture/CompositePicture.h"

#include <QObject>
#include <QPoint>

class QLabel;
class QMenu;
class QWidget;

// The diagnosis canvas 诊断画板 and the hidden composite canvas 模拟诊断画板: files placed on
// them (a thumbnail dragged from the list, a file dropped from the desktop), a half removed
// by a double click, and the menu "图片框右键" that clears the picture. The two canvases
// always show the same picture, each at its own size.
class PictureBox final : public QObject
{
    Q_OBJECT

public:
    // The sizes of the composite and cell canvases are those of the hidden labels
    // 模拟诊断画板 and 合并图片画板; the grab sets them with setCanvasSizes().
    PictureBox(QWidget *window, QLabel *canvas, QLabel *compositeCanvas, QLabel *cellCanvas);

    // Start-up: files from other programs may be dropped on the diagnosis canvas.
    void acceptFileDrops();
    void setCanvasSizes(QSize composite, QSize cell);

    // Where a dragged thumbnail counts as dropped, in the window's coordinates: the canvas
    // and a strip below it. Its middle parts the left half from the right.
    bool inDropZone(QPoint windowPosition) const;
    // Place: the file becomes the latest image, beside the one placed before it; the drop
    // point (window coordinates) right of the middle puts it on the right half.
    void placeFile(const QString &path, QPoint windowPosition);
    // The file becomes the latest image, alone, as 新建 with a grab places it.
    void placeAlone(const QString &path);
    void removeHalf(int canvasX);
    void clearPicture();

    // The picture that is printed and stored: the composite canvas at its own size.
    const QImage &picture() const { return m_composite.canvas(); }
    const CompositePicture &composite() const { return m_composite; }
    QMenu *menu() const { return m_menu; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QRect dropZone() const;
    void takeCanvasSizes();
    void show();

    QWidget *m_window;
    QLabel *m_canvas;
    QLabel *m_compositeCanvas;
    QLabel *m_cellCanvas;
    QMenu *m_menu;
    CompositePicture m_composite;
};
