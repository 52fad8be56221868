#pragma once

#include <QWidget>

#include <memory>

namespace Ui
{
class PictureViewer;
}

// The window "图片": one captured image at its own size, at the screen's top-left corner,
// with the close button 图形按钮1 at its top right.
class PictureViewer final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PictureViewer)

public:
    explicit PictureViewer(QWidget *parent = nullptr);
    ~PictureViewer() override;

    // Shows the file: the window takes the image's size plus the caption row.
    void showFile(const QString &path);
    QString file() const { return m_file; }

private:
    std::unique_ptr<Ui::PictureViewer> m_ui;
    QString m_file;
};
