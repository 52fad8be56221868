/*
 * Shows one image file in a fixed-size window that showFile() lays out anew for each file, and
 * that deletes itself when closed, so whoever keeps a pointer must notice the deletion.
 */
#include "gui/capture/PictureViewer.h"

#include "ui_PictureViewer.h"

#include <QImageReader>
#include <QScreen>

namespace
{

constexpr int captionRow = 31;
constexpr int buttonInset = 26;
// An image that cannot be read still leaves room for the close button.
constexpr int narrowest = 48;

} // namespace

PictureViewer::PictureViewer(QWidget *parent)
    : QWidget(parent, Qt::Window), m_ui(std::make_unique<Ui::PictureViewer>())
{
    m_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    connect(m_ui->图形按钮1, &QToolButton::clicked, this, &QWidget::close);
}

PictureViewer::~PictureViewer() = default;

void PictureViewer::showFile(const QString &path)
{
    m_file = path;
    QImageReader reader(path);
    const QImage image = reader.read();
    const QSize size = image.isNull() ? QSize(0, 0) : image.size();
    m_ui->查看画板->resize(size);
    m_ui->查看图片框->setGeometry(0, captionRow, size.width(), size.height());
    m_ui->查看图片框->setPixmap(QPixmap::fromImage(image));
    // An image 640 wide puts the button at 614; one 30 wide, or an unreadable one of width 0, gets
    // a window of 48 and the button at 22.
    const int width = qMax(size.width(), narrowest);
    m_ui->图形按钮1->move(width - buttonInset, m_ui->图形按钮1->y());
    setFixedSize(width, size.height() + captionRow);
    // A window already open stays where the user has moved it.
    if (!isVisible()) {
        if (const QScreen *screen = this->screen())
            move(screen->geometry().topLeft());
        show();
    }
    raise();
    activateWindow();
}
