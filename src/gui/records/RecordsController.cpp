#include "gui/records/RecordsController.h"

#include "core/login/Session.h"
#include "core/store/RecordStore.h"
#include "core/store/StoreTexts.h"
#include "gui/platform/MessageBox.h"
#include "gui/records/DeleteQuestion.h"
#include "gui/records/RecordsTree.h"
#include "gui/records/RecycleBinDialog.h"
#include "ui_RecordsPage.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTreeView>

#include <utility>

using namespace Qt::StringLiterals;

namespace
{

constexpr int rowHeight = 30;
constexpr int menuDrop = 22;
const QString hintTitle = u"提示"_s;

QString countText(int count, QString (*message)(int))
{
    return count == RecordStore::countFailed ? StoreTexts::countFailed : message(count);
}

enum MenuItem {
    DayCount,
    MonthCount,
    YearCount,
    Separator,
    DeleteExamination,
    DeleteMonth,
    DeleteYear,
    PacsSeparator,
    SendToPacs,
    BinSeparator,
    Bin
};

} // namespace

RecordsController::RecordsController(QWidget *window, Ui::RecordsPage &form, Session &session)
    : QObject(window), m_window(window), m_form(form), m_session(session), m_panel(form),
      m_model(new RecordsTreeModel(&RecordsTree::icon, form.树型框1)), m_menu(new QMenu(window))
{
    QTreeView *tree = m_form.树型框1;
    RecordsTree::prepare(tree);
    tree->setModel(m_model);
    connect(tree, &QTreeView::clicked, this,
            [this](const QModelIndex &entry) { showRecord(m_model->keyOf(entry)); });
    connect(tree, &QTreeView::expanded, this,
            [this](const QModelIndex &entry) { onExpandChanged(entry, true); });
    connect(tree, &QTreeView::collapsed, this,
            [this](const QModelIndex &entry) { onExpandChanged(entry, false); });
    m_viewport = tree->viewport();
    m_viewport->installEventFilter(this);

    m_menu->setObjectName(u"树形框右键"_s);
    m_menu->addAction(u"统计此日人数"_s, this, &RecordsController::countDay);
    m_menu->addAction(u"统计此月人数"_s, this, &RecordsController::countMonth);
    m_menu->addAction(u"统计此年人数"_s, this, &RecordsController::countYear);
    m_menu->addSeparator();
    m_menu->addAction(u"删除此项"_s, this, &RecordsController::deleteCurrent);
    m_menu->addAction(u"删除此月全部记录"_s, this, &RecordsController::deleteCurrent);
    m_menu->addAction(u"删除此年全部记录"_s, this, &RecordsController::deleteCurrent);
    m_menu->addSeparator();
    // The examination the menu was opened on, as read then.
    m_menu->addAction(u"发送到PACS"_s, this, [this] {
        if (m_panel.showsExamination())
            emit sendToPacsRequested(ItemKey::ofExamination(m_panel.shownRecord().item.record));
    });
    m_menu->addSeparator();
    m_menu->addAction(u"回收站…"_s, this, &RecordsController::openBin);
}

bool RecordsController::load()
{
    auto rows = m_session.store().readTree();
    if (!rows)
        return false;
    m_loading = true;
    m_model->setRows(std::move(*rows));
    m_loading = false;
    emit recordsChanged();
    return true;
}

void RecordsController::reloadForOthers()
{
    QTreeView *tree = m_form.树型框1;
    if (m_model->rowCount() == 0 && !m_session.isLoggedIn())
        return;
    // What the physician sees stays as it is: the open years and months, the current entry and
    // the scrolled position.
    QList<ItemKey> open;
    for (int year = 0; year < m_model->rowCount(); ++year) {
        const QModelIndex yearEntry = m_model->index(year, 0);
        if (!tree->isExpanded(yearEntry))
            continue;
        open.append(m_model->keyOf(yearEntry));
        for (int month = 0; month < m_model->rowCount(yearEntry); ++month) {
            const QModelIndex monthEntry = m_model->index(month, 0, yearEntry);
            if (tree->isExpanded(monthEntry))
                open.append(m_model->keyOf(monthEntry));
        }
    }
    const ItemKey current = currentKey();
    const int scrolled = tree->verticalScrollBar()->value();
    auto rows = m_session.store().readTree();
    if (!rows)
        return; // the hint line says what became of the connection
    m_loading = true;
    m_model->setRows(std::move(*rows));
    for (const ItemKey &key : open)
        tree->expand(m_model->indexOf(key));
    m_loading = false;
    if (const QModelIndex entry = m_model->indexOf(current); entry.isValid())
        tree->setCurrentIndex(entry);
    tree->verticalScrollBar()->setValue(scrolled);
    if (m_panel.showsExamination() &&
        !m_model->indexOf(ItemKey::ofExamination(m_panel.shownRecord().item.record)).isValid()) {
        m_panel.showGone(StoreTexts::shownGoneElsewhere);
        emit shownChanged();
    }
}

void RecordsController::clear()
{
    m_model->clear();
    m_panel.clear();
    emit shownChanged();
    emit recordsChanged();
}

ItemKey RecordsController::currentKey() const
{
    return m_model->keyOf(m_form.树型框1->currentIndex());
}

bool RecordsController::showRecord(const ItemKey &key)
{
    const RecordStore &store = m_session.store();
    const auto record = key.isExamination() ? store.record(key) : std::nullopt;
    if (key.isExamination() && !record && !store.item(key)) {
        m_panel.clear();
        emit shownChanged();
        // A file that cannot be read at all keeps the tree as it is (what is done next says
        // it failed); one read again no longer holds the examination.
        if (!load())
            return true;
        MessageBox::show(m_window, hintTitle, StoreTexts::treeOutOfStep);
        return false;
    }
    if (record)
        m_panel.show(*record);
    else
        m_panel.clear(); // a year or month, or a record that cannot be read: never the previous patient
    emit shownChanged();
    return true;
}

bool RecordsController::refreshShown()
{
    return m_panel.showsExamination() &&
           showRecord(ItemKey::ofExamination(m_panel.shownRecord().item.record)) &&
           m_panel.showsExamination();
}

void RecordsController::reloadOutOfStep(const QString &message)
{
    m_panel.clear();
    emit shownChanged();
    if (!load())
        clear();
    MessageBox::show(m_window, hintTitle, message);
}

void RecordsController::reportFailedChange()
{
    // The file says so when it was changed outside; the server always says why.
    const QString why = m_session.store().lastError();
    if (m_session.onServer() || why == StoreTexts::changedOutside)
        MessageBox::show(m_window, hintTitle, why);
}

void RecordsController::select(const ItemKey &key)
{
    const QModelIndex entry = m_model->indexOf(key);
    if (!entry.isValid()) {
        reloadOutOfStep(StoreTexts::treeOutOfStep);
        return;
    }
    m_form.树型框1->setCurrentIndex(entry);
    m_form.树型框1->expand(entry);
    showRecord(key);
}

void RecordsController::addSaved(const SaveResult &saved)
{
    // A tree in time order takes the examination between others: it is read again.
    if (!m_session.store().appendsSavesAtEnd() && !load())
        return;
    for (const ItemRow &row : saved.added) {
        // An entry that cannot be added where the file has it: the tree is read again whole.
        if (!m_model->append(row)) {
            if (!load())
                return;
            break;
        }
    }
    const QModelIndex entry = m_model->indexOf(saved.examination);
    if (!entry.isValid())
        return;
    // The new examination is in sight when the physician turns to the 记录 page.
    for (QModelIndex up = entry.parent(); up.isValid(); up = up.parent())
        m_form.树型框1->expand(up);
    m_form.树型框1->setCurrentIndex(entry);
    showRecord(saved.examination);
}

void RecordsController::onExpandChanged(const QModelIndex &entry, bool expanded)
{
    if (m_loading)
        return;
    const ItemKey key = m_model->keyOf(entry);
    if (const auto item = m_session.store().setExpanded(key, expanded))
        m_model->setImages(entry, item->image, item->selectedImage);
    else
        reportFailedChange();
    if (expanded)
        return;
    // Folding away the shown examination empties the panel.
    for (QModelIndex up = m_form.树型框1->currentIndex(); up.isValid(); up = up.parent()) {
        if (up.parent() == entry) {
            showRecord(key);
            break;
        }
    }
}

bool RecordsController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_viewport || event->type() != QEvent::MouseButtonPress)
        return false;
    auto *press = static_cast<QMouseEvent *>(event);
    if (press->button() != Qt::RightButton)
        return false;
    // A right press on an entry chooses it first: the menu always acts on the entry under
    // the mouse, the one now shown. Below the last entry it acts on the current one.
    const QPoint at = press->position().toPoint();
    if (const QModelIndex pressed = m_form.树型框1->indexAt(at); pressed.isValid())
        m_form.树型框1->setCurrentIndex(pressed);
    // Without any entry (everything deleted) the menu still leads to the recycle bin.
    const ItemKey current = currentKey();
    if (current.kind == ItemKey::Kind::None || showRecord(current))
        popUpMenu(at);
    return true;
}

void RecordsController::popUpMenu(const QPoint &mousePosition)
{
    const QModelIndex entry = m_form.树型框1->currentIndex();
    const bool any = entry.isValid();
    const bool examination = any && entry.data(RecordsTree::imageRole).toInt() < 4;
    const bool year = any && !examination && !entry.parent().isValid();
    const bool month = any && !examination && !year;
    const QList<QAction *> items = m_menu->actions();
    items[DayCount]->setVisible(examination);
    items[MonthCount]->setVisible(month);
    items[YearCount]->setVisible(year);
    items[DeleteExamination]->setVisible(examination);
    items[DeleteMonth]->setVisible(month);
    items[DeleteYear]->setVisible(year);
    items[Separator]->setVisible(any);
    items[PacsSeparator]->setVisible(examination);
    items[SendToPacs]->setVisible(examination);
    items[BinSeparator]->setVisible(any);

    // The menu drops from the row under the mouse.
    QWidget *viewport = m_form.树型框1->viewport();
    const int row = mousePosition.y() / rowHeight * rowHeight;
    const QPoint top = viewport->mapToGlobal(QPoint(0, 0));
    m_menu->popup(QPoint(viewport->mapToGlobal(mousePosition).x(), top.y() + row + menuDrop));
}

void RecordsController::countDay()
{
    const ItemKey key = currentKey();
    if (key.kind == ItemKey::Kind::None)
        return;
    const int count = m_session.store().dayCount(key);
    MessageBox::show(m_window, hintTitle, countText(count, StoreTexts::dayCountMessage),
                     MessageBox::Icon::None);
}

void RecordsController::countMonth()
{
    const int count = m_session.store().monthCount(currentKey());
    MessageBox::show(m_window, hintTitle, countText(count, StoreTexts::monthCountMessage),
                     MessageBox::Icon::None);
}

void RecordsController::countYear()
{
    const int count = m_session.store().yearCount(currentKey());
    MessageBox::show(m_window, hintTitle, countText(count, StoreTexts::yearCountMessage),
                     MessageBox::Icon::None);
}

void RecordsController::deleteCurrent()
{
    const QModelIndex entry = m_form.树型框1->currentIndex();
    if (!entry.isValid())
        return;
    if (!DeleteQuestion::confirm(m_window, m_session.store(), entry))
        return;
    // The item the physician pointed at, by identity: wherever another writer has moved it,
    // the delete removes that one, and when it is gone, nobody.
    const ItemKey key = m_model->keyOf(entry);
    const QPersistentModelIndex parent = entry.parent();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    RecordStore &store = m_session.store();
    const auto removed = store.deleteItem(key);
    QApplication::restoreOverrideCursor();
    if (removed && removed->gone) {
        reloadOutOfStep(StoreTexts::deleteOutOfStep);
        return;
    }
    if (!removed) {
        reportFailedChange();
        return;
    }
    const QModelIndex next = m_model->removeEntry(entry);
    // A tree that no longer holds what the file holds (another writer changed it, or a year or
    // month the file holds twice went whole) is read again.
    if (m_model->rows().size() != store.recordCount()) {
        m_panel.clear();
        emit shownChanged();
        if (!load())
            clear();
        return;
    }
    if (parent.isValid()) {
        if (const auto item = store.item(m_model->keyOf(parent)))
            m_model->setImages(parent, item->image, item->selectedImage);
    }
    m_panel.clear();
    if (next.isValid()) {
        m_form.树型框1->setCurrentIndex(next);
        showRecord(m_model->keyOf(next));
    } else {
        emit shownChanged();
    }
    emit recordsChanged();
}

void RecordsController::openBin()
{
    const auto entries = m_session.store().binEntries();
    if (!entries) {
        MessageBox::show(m_window, hintTitle, StoreTexts::binUnreadable);
        return;
    }
    auto *dialog = new RecycleBinDialog(*entries, m_window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] { restoreFromBin(dialog->chosen()); });
    dialog->open();
}

void RecordsController::restoreFromBin(const QList<qint64> &entries)
{
    if (entries.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restored = m_session.store().restoreFromBin(entries);
    QApplication::restoreOverrideCursor();
    if (!restored) {
        if (m_session.onServer() || m_session.store().lastError() == StoreTexts::changedOutside)
            reportFailedChange();
        else
            MessageBox::show(m_window, hintTitle, StoreTexts::binNotRestored);
        return;
    }
    // Examinations came back between others: the tree is read again.
    m_panel.clear();
    if (!load())
        clear();
    MessageBox::show(m_window, hintTitle, StoreTexts::binRestored(*restored), MessageBox::Icon::None);
}
