/*
 * Keeps a row of thumbnails for picture files and lets the user view, open, remove or drag them.
 * Paths and icons sit in two parallel lists whose index is the widget's row, so an addition
 * appends to both and a removal cuts the same index from both before the widget is rebuilt. The
 * current row is copied from the widget's signal, and the menu actions work on that copy. A drag
 * is followed in an event filter: the press remembers a path, a move marks the drag, the release
 * offers the path to the picture box.
 */
#include "gui/capture/CapturedImageList.h"

#include "core/capture/CompositePicture.h"
#include "core/capture/ThumbnailCaption.h"
#include "core/platform/Environment.h"
#include "gui/capture/PictureBox.h"
#include "gui/capture/PictureViewer.h"
#include "gui/platform/FileDialog.h"
#include "gui/platform/MessageBox.h"
#include "ui_DiagnosisPage.h"

#include <QBitmap>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>

using namespace Qt::StringLiterals;

namespace
{

constexpr QSize thumbnailSize{64, 64};

const QString listHint =
    u"图片列表中的图片可以直接拖放到诊断图片框中。双击图片列表框中某图片，可展开浏览该图片。"_s;

#ifdef Q_OS_WIN
const QString programFilter = u"程序（*.exe） (*.exe)"_s;
#else
const QString programFilter = u"程序 (*)"_s;
#endif

QIcon thumbnailOf(const QString &path)
{
    QPixmap picture = QPixmap::fromImage(CompositePicture::fit(QImage(path), thumbnailSize));
    // White is the group's transparent colour.
    picture.setMask(picture.createMaskFromColor(Qt::white));
    return QIcon(picture);
}

// The files go from the disk only with a yes; Enter keeps them.
bool confirmDeletingFiles(QWidget *window, const QStringList &paths)
{
    // A path listed twice counts once: a, b, a asks about 2 pictures. With an empty list there is
    // nothing to lose, so the answer is yes without a question.
    const qsizetype files = QSet<QString>(paths.cbegin(), paths.cend()).size();
    return files == 0 ||
           MessageBox::ask(window, u"询问"_s,
                           u"此操作将会从磁盘上删除图片列表中的%1张图片，请问是否继续？"_s.arg(files),
                           MessageBox::Answer::No);
}

} // namespace

CapturedImageList::CapturedImageList(QWidget *window, Ui::DiagnosisPage &form, QLabel *hintLine,
                                     PictureBox &pictureBox, const Environment &environment)
    : QObject(window), m_window(window), m_list(form.截图超级列表框), m_hintLine(hintLine),
      m_pictureBox(pictureBox), m_environment(environment), m_menu(new QMenu(window))
{
    // The list's own item dragging would move icons about; a thumbnail drag places a picture.
    m_list->setDragEnabled(false);
    m_list->setMovement(QListView::Static);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    // One row of thumbnails with their times: a bar would take the captions' room, so the wheel
    // scrolls the row sideways, and a new grab is brought into view.
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A scroll area's mouse events arrive at its viewport, not at the list widget itself, so the
    // filter has to sit there.
    m_list->viewport()->installEventFilter(this);
    connect(m_list, &QListWidget::currentRowChanged, this, &CapturedImageList::onCurrentRowChanged);
    connect(m_list, &QWidget::customContextMenuRequested, this, &CapturedImageList::popUpMenu);
    connect(form.清空不删除按钮, &QPushButton::clicked, this, [this] { clear(false); });
    connect(form.清空且删除按钮, &QPushButton::clicked, this, [this] {
        if (confirmDeletingFiles(m_window, m_paths))
            clear(true);
    });

    m_menu->setObjectName(u"图片列表右键"_s);
    m_menu->addAction(u"查看图片"_s, this, &CapturedImageList::view);
    m_menu->addAction(u"打开方式"_s, this, &CapturedImageList::openWith);
    m_menu->addSeparator();
    m_menu->addAction(u"删此项不删文件"_s, this, [this] { removeCurrent(false); });
    m_menu->addAction(u"删此项且删文件"_s, this, [this] { removeCurrent(true); });
}

PictureViewer *CapturedImageList::viewer() const
{
    return m_viewer;
}

// Empties the icons but leaves m_paths alone, so it has to run before the first addPicture():
// showItems() reads one icon for each path, and the two lists must stay equally long.
void CapturedImageList::createThumbnailGroup()
{
    m_thumbnails.clear();
    m_list->setIconSize(thumbnailSize);
}

void CapturedImageList::addPicture(const QString &path)
{
    m_paths.append(path);
    m_thumbnails.append(thumbnailOf(path));
    auto *item = new QListWidgetItem(m_thumbnails.last(), ThumbnailCaption::of(path));
    m_list->addItem(item);
    // The newest picture ends the row: the row is shown to its end (scrollToItem lays it out
    // first, and alone stops a pixel short).
    m_list->scrollToItem(item);
    m_list->horizontalScrollBar()->setValue(m_list->horizontalScrollBar()->maximum());
}

void CapturedImageList::showItems()
{
    // Clearing the widget would report row changes to onCurrentRowChanged() and rewrite the hint
    // line. With the signals blocked, m_current gets no update either and is set by hand below.
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    for (int i = 0; i < m_paths.size(); ++i)
        m_list->addItem(new QListWidgetItem(m_thumbnails.at(i), ThumbnailCaption::of(m_paths.at(i))));
    m_list->setCurrentRow(-1);
    m_current = -1;
}

void CapturedImageList::onCurrentRowChanged(int row)
{
    m_current = row;
    m_hintLine->setText(listHint);
}

void CapturedImageList::popUpMenu(const QPoint &position)
{
    if (m_current < 0 || !m_list->itemAt(position))
        return;
    m_menu->popup(m_list->viewport()->mapToGlobal(position));
}

void CapturedImageList::view()
{
    if (m_current < 0 || m_current >= m_paths.size())
        return;
    // The viewer deletes itself when closed and the QPointer then turns null, so an open window is
    // reused and a closed one is replaced.
    if (!m_viewer)
        m_viewer = new PictureViewer(m_window);
    m_viewer->showFile(m_paths.at(m_current));
}

void CapturedImageList::openWith()
{
    if (m_current < 0 || m_current >= m_paths.size())
        return;
    const QString file = m_paths.at(m_current);
    const QString program =
        FileDialog::openFileName(m_window, u"选择程序"_s, m_environment.programsDir(), programFilter);
    if (program.isEmpty())
        return;
    // The file is one argument of its own: no shell reads the path.
    QProcess::startDetached(program, {file});
}

void CapturedImageList::removeCurrent(bool deleteFile)
{
    if (m_current < 0 || m_current >= m_paths.size())
        return;
    // The file goes first, while its path can still be read from the list. showItems() then drops
    // the selection, so a second call does nothing until a row is chosen again.
    if (deleteFile)
        QFile::remove(m_paths.at(m_current));
    m_thumbnails.removeAt(m_current);
    m_paths.removeAt(m_current);
    showItems();
}

void CapturedImageList::clear(bool deleteFiles)
{
    if (deleteFiles) {
        for (const QString &path : std::as_const(m_paths))
            QFile::remove(path);
    }
    m_thumbnails.clear();
    m_paths.clear();
    showItems();
}

void CapturedImageList::disarm()
{
    m_dragFile.clear();
    m_dragging = false;
}

bool CapturedImageList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_list->viewport())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *press = static_cast<QMouseEvent *>(event);
        if (press->button() != Qt::LeftButton)
            return false;
        // The press makes the item under the mouse current; without one the current item stays.
        const QListWidgetItem *item = m_list->itemAt(press->position().toPoint());
        // The filter sees the press before the list does, so m_current still names the old row and
        // the item is looked up here. With row 3 current, a press in a gap takes row 3's path;
        // with no current row, -1 gives an empty path and no drag.
        const int row = item ? m_list->row(item) : m_current;
        m_dragFile = row >= 0 && row < m_paths.size() ? m_paths.at(row) : QString();
        m_dragging = false;
        return false;
    }
    case QEvent::MouseButtonDblClick:
        // The second press of a double click comes as this event, not as a press, so no path is
        // remembered and the release after it drags nothing.
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            view();
        return false;
    case QEvent::MouseMove: {
        auto *move = static_cast<QMouseEvent *>(event);
        if (m_dragFile.isEmpty() || !(move->buttons() & Qt::LeftButton))
            return false;
        m_dragging = true;
        // Swallowed, so the list does not act on the move too. Any movement with the button held
        // counts as a drag; there is no minimum distance.
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *release = static_cast<QMouseEvent *>(event);
        if (release->button() != Qt::LeftButton)
            return false;
        // Both values are copied first because disarm() empties them.
        const bool dragged = m_dragging;
        const QString file = m_dragFile;
        disarm();
        if (!dragged)
            return false;
        // The release ends the drag wherever it is; only the drop zone takes the picture.
        const QPoint at = m_list->viewport()->mapTo(m_window, release->position().toPoint());
        if (m_pictureBox.inDropZone(at))
            m_pictureBox.placeFile(file, at);
        return false;
    }
    default:
        return false;
    }
}
