#include "gui/records/RecordsController.h"

#include "gui/platform/MessageBox.h"
#include "gui/records/RecordsTree.h"
#include "core/store/ExaminationStore.h"
#include "core/store/StoreTexts.h"
#include "ui_RecordsPage.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTreeWidgetItemIterator>

#include <utility>

namespace {

constexpr int rowHeight = 30;
constexpr int menuDrop = 22;
const QString hintTitle = QStringLiteral("提示");

QString countText(int count, QString (*message)(int))
{
    return count == ExaminationStore::countFailed ? StoreTexts::countFailed : message(count);
}

enum MenuItem { DayCount, MonthCount, YearCount, Separator, DeleteExamination, DeleteMonth, DeleteYear };

} // namespace

RecordsController::RecordsController(QWidget *window, Ui::RecordsPage &form, ExaminationDatabase &database)
    : QObject(window), m_window(window), m_form(form), m_database(database), m_panel(form), m_menu(new QMenu(window))
{
    QTreeWidget *tree = m_form.树型框1;
    RecordsTree::prepare(tree);
    connect(tree, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *entry) { showRecord(RecordsTree::positionOf(entry)); });
    connect(tree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *entry) { onExpandChanged(entry, true); });
    connect(tree, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem *entry) { onExpandChanged(entry, false); });
    m_viewport = tree->viewport();
    m_viewport->installEventFilter(this);

    m_menu->setObjectName(QStringLiteral("树形框右键"));
    m_menu->addAction(QStringLiteral("统计此日人数"), this, &RecordsController::countDay);
    m_menu->addAction(QStringLiteral("统计此月人数"), this, &RecordsController::countMonth);
    m_menu->addAction(QStringLiteral("统计此年人数"), this, &RecordsController::countYear);
    m_menu->addSeparator();
    m_menu->addAction(QStringLiteral("删除此项"), this, &RecordsController::deleteCurrent);
    m_menu->addAction(QStringLiteral("删除此月全部记录"), this, &RecordsController::deleteCurrent);
    m_menu->addAction(QStringLiteral("删除此年全部记录"), this, &RecordsController::deleteCurrent);
}

bool RecordsController::load()
{
    const auto rows = ExaminationStore(m_database).readTree();
    if (!rows)
        return false;
    m_loading = true;
    RecordsTree::load(m_form.树型框1, *rows);
    m_loading = false;
    emit positionsChanged();
    return true;
}

void RecordsController::clear()
{
    m_form.树型框1->clear();
    emit positionsChanged();
}

int RecordsController::currentPosition() const
{
    return RecordsTree::positionOf(m_form.树型框1->currentItem());
}

void RecordsController::showRecord(int position)
{
    if (const auto record = ExaminationStore(m_database).record(position))
        m_panel.show(*record);
    else
        m_panel.clear(); // a record that cannot be read shows empty values, not the previous patient
}

void RecordsController::select(int position)
{
    QTreeWidgetItem *entry = RecordsTree::entryAt(m_form.树型框1, position);
    if (!entry)
        return;
    m_form.树型框1->setCurrentItem(entry);
    entry->setExpanded(true);
    showRecord(position);
}

void RecordsController::addSaved(const SaveResult &saved)
{
    ExaminationStore store(m_database);
    QTreeWidgetItem *entry = nullptr;
    for (const auto &[position, added] :
         {std::pair(saved.yearPosition, saved.yearAdded), std::pair(saved.monthPosition, saved.monthAdded),
          std::pair(saved.examinationPosition, true)}) {
        if (!added)
            continue;
        if (const auto item = store.item(position))
            entry = RecordsTree::append(m_form.树型框1, *item);
    }
    if (!entry)
        return;
    // The new examination is in sight when the physician turns to the 记录 page.
    for (QTreeWidgetItem *up = entry->parent(); up; up = up->parent())
        up->setExpanded(true);
    m_form.树型框1->setCurrentItem(entry);
    showRecord(saved.examinationPosition);
}

void RecordsController::onExpandChanged(QTreeWidgetItem *entry, bool expanded)
{
    if (m_loading)
        return;
    const int position = RecordsTree::positionOf(entry);
    if (const auto item = ExaminationStore(m_database).setExpanded(position, expanded))
        RecordsTree::setImages(entry, item->image, item->selectedImage);
    if (expanded)
        return;
    // Folding away the shown examination empties the panel.
    for (QTreeWidgetItem *up = m_form.树型框1->currentItem(); up; up = up->parent()) {
        if (up->parent() == entry) {
            showRecord(position);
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
    if (QTreeWidgetItem *pressed = m_form.树型框1->itemAt(at))
        m_form.树型框1->setCurrentItem(pressed);
    if (currentPosition() >= 0) {
        showRecord(currentPosition());
        popUpMenu(at);
    }
    return true;
}

void RecordsController::popUpMenu(const QPoint &mousePosition)
{
    const QTreeWidgetItem *entry = m_form.树型框1->currentItem();
    const int image = RecordsTree::imageOf(entry);
    const bool examination = image < 4;
    const bool year = !examination && !entry->parent();
    const bool month = !examination && !year;
    const QList<QAction *> items = m_menu->actions();
    items[DayCount]->setVisible(examination);
    items[MonthCount]->setVisible(month);
    items[YearCount]->setVisible(year);
    items[DeleteExamination]->setVisible(examination);
    items[DeleteMonth]->setVisible(month);
    items[DeleteYear]->setVisible(year);

    // The menu drops from the row under the mouse.
    QWidget *viewport = m_form.树型框1->viewport();
    const int row = mousePosition.y() / rowHeight * rowHeight;
    const QPoint top = viewport->mapToGlobal(QPoint(0, 0));
    m_menu->popup(QPoint(viewport->mapToGlobal(mousePosition).x(), top.y() + row + menuDrop));
}

void RecordsController::countDay()
{
    const QTreeWidgetItem *entry = m_form.树型框1->currentItem();
    if (!entry)
        return;
    const int count = ExaminationStore(m_database).dayCount(RecordsTree::positionOf(entry));
    MessageBox::show(m_window, hintTitle, countText(count, StoreTexts::dayCountMessage),
                     MessageBox::Icon::None);
}

void RecordsController::countMonth()
{
    const int count = ExaminationStore(m_database).monthCount(currentPosition());
    MessageBox::show(m_window, hintTitle, countText(count, StoreTexts::monthCountMessage),
                     MessageBox::Icon::None);
}

void RecordsController::countYear()
{
    const int count = ExaminationStore(m_database).yearCount(currentPosition());
    MessageBox::show(m_window, hintTitle, countText(count, StoreTexts::yearCountMessage),
                     MessageBox::Icon::None);
}

void RecordsController::deleteCurrent()
{
    QTreeWidgetItem *entry = m_form.树型框1->currentItem();
    if (!entry)
        return;
    const bool examination = RecordsTree::imageOf(entry) < 4;
    if (!examination) {
        const QString question = entry->parent() ? StoreTexts::deleteMonthQuestion : StoreTexts::deleteYearQuestion;
        if (!MessageBox::ask(m_window, StoreTexts::deleteQuestionTitle, question))
            return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ExaminationStore store(m_database);
    const auto removed = store.deleteSubtree(RecordsTree::positionOf(entry));
    if (removed) {
        QTreeWidgetItem *parent = entry->parent();
        delete entry;
        const int count = removed->last - removed->first + 1;
        for (QTreeWidgetItemIterator it(m_form.树型框1); *it; ++it) {
            const int position = RecordsTree::positionOf(*it);
            if (position > removed->last)
                RecordsTree::setPosition(*it, position - count);
        }
        if (parent) {
            if (const auto item = store.item(RecordsTree::positionOf(parent)))
                RecordsTree::setImages(parent, item->image, item->selectedImage);
        }
        if (QTreeWidgetItem *next = RecordsTree::entryAt(m_form.树型框1, removed->newCurrent)) {
            m_form.树型框1->setCurrentItem(next);
            showRecord(removed->newCurrent);
        }
        emit positionsChanged();
    }
    QApplication::restoreOverrideCursor();
}
