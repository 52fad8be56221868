/*
 * Works the records tree, its context menu, the record panel and the search list, and compares
 * what they show with what the store holds. Each test starts from init(): a new sample database, a
 * login, the records page open and the message list empty. Some tests go through the mouse, others
 * set the current entry and call RecordsController directly, which leaves the menu out. Entries
 * are addressed by year, month and examination rows, so the expected numbers depend on the sample
 * data.
 */
#include "GuiTestCase.h"
#include "SampleDatabase.h"
#include "TreeEntries.h"
#include "WindowInput.h"

#include "core/store/ExaminationDatabase.h"
#include "core/store/ExaminationStore.h"
#include "gui/platform/FileDialog.h"
#include "gui/platform/MessageBox.h"
#include "gui/records/RecordsController.h"
#include "gui/records/RecordsTree.h"

#include <QAbstractButton>
#include <QDateTimeEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTreeView>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

// The records tree and panel as the physician uses them after a login on the sample database.
class TestRecords : public GuiTestCase
{
    Q_OBJECT

private:
    // Points into the current window and is not owned here. A test that starts another window has
    // to look it up again.
    QTreeView *m_tree = nullptr;

    // A level left at -1 is skipped: entry(0) is the first year, entry(0, 1) its second month. The
    // rows given must exist, since an invalid index used as a parent means the root and would lead
    // to a year instead.
    QModelIndex entry(int year, int month = -1, int exam = -1) const
    {
        QModelIndex found = m_tree->model()->index(year, 0);
        for (int row : {month, exam}) {
            if (row >= 0)
                found = m_tree->model()->index(row, 0, found);
        }
        return found;
    }

    int childCount(const QModelIndex &item) const { return m_tree->model()->rowCount(item); }

    // The key ties a tree entry to its stored item, whatever row the entry has moved to after a
    // deletion.
    static ItemKey keyOf(const QModelIndex &item) { return item.data(RecordsTree::keyRole).value<ItemKey>(); }

    void clickEntry(const QModelIndex &item)
    {
        for (QModelIndex up = item.parent(); up.isValid(); up = up.parent())
            m_tree->expand(up);
        m_tree->scrollTo(item);
        clickAt(m_tree->viewport(), Qt::LeftButton, m_tree->visualRect(item).center());
    }

    // A right click on an entry as the hand makes it: the menu opens on the press.
    QMenu *rightClick(const QModelIndex &item)
    {
        // No left click comes first, so another entry can still be current when the right button
        // goes down. That lets a test see whether the press itself moves the choice.
        for (QModelIndex up = item.parent(); up.isValid(); up = up.parent())
            m_tree->expand(up);
        m_tree->scrollTo(item);
        clickAt(m_tree->viewport(), Qt::RightButton, m_tree->visualRect(item).center());
        auto *menu = m_window->findChild<QMenu *>(u"树形框右键"_s);
        // Null when the menu is missing or did not open; callers verify the pointer before they
        // use it.
        return menu && menu->isVisible() ? menu : nullptr;
    }

    static void chooseFromMenu(QMenu *menu, const QString &text)
    {
        for (QAction *action : menu->actions()) {
            // The same menu serves years, months and examinations, with unsuitable items hidden,
            // so a matching text alone is not enough.
            if (action->isVisible() && action->text() == text) {
                clickAt(menu, Qt::LeftButton, menu->actionGeometry(action).center());
                return;
            }
        }
        QFAIL(qPrintable(u"no visible item "_s + text));
    }

    void searchName(const QString &name)
    {
        auto *box = control<QLineEdit>(*m_window, "搜姓名编辑框");
        // insert() adds at the cursor, so the text of an earlier search has to go first.
        box->clear();
        box->insert(name);
        clickAt(control<QWidget>(*m_window, "搜索按钮"));
    }

    QModelIndex entryNamed(const QString &text) const { return TreeEntries::named(m_tree, text); }

    QStringList examinationNames()
    {
        QStringList names;
        for (const ItemRow &row : store().treeRows()) {
            // Year and month rows are in treeRows() too. A row for which the store finds no
            // examination adds no name, and the result tells what is stored, not what the tree
            // shows.
            if (const auto record = store().record(ItemKey::ofExamination(row.record)))
                names << record->examination.name;
        }
        return names;
    }

    QStringList visibleMenuItems() const
    {
        QStringList items;
        for (QAction *action : m_window->findChild<QMenu *>(u"树形框右键"_s)->actions()) {
            if (action->isVisible())
                items << (action->isSeparator() ? u"-"_s : action->text());
        }
        return items;
    }

    void rightPress(const QModelIndex &current)
    {
        m_tree->setCurrentIndex(current);
        // The entry's parents must already be open, or there is no row rectangle to press on.
        // Tests expand the year before they pass a month.
        const QPoint row = m_tree->visualRect(current).center();
        WindowInput::press(m_tree->viewport(), Qt::RightButton, row);
        WindowInput::release(m_tree->viewport(), Qt::RightButton, row); // the open menu ignores it
    }

    ExaminationStore store() { return ExaminationStore(m_window->database()); }

private slots:
    void init()
    {
        GuiTestCase::init();
        makeSampleDatabase(*m_machine);
        start();
        logIn();
        clickPage(*m_window, MainWindow::Records);
        m_tree = control<QTreeView>(*m_window, "树型框1");
        // Two years, on which the row numbers in the tests rely; without them each test stops
        // here.
        QCOMPARE(m_tree->model()->rowCount(), 2);
        MessageBox::clearShownMessages();
    }

    void expandFlagIsStoredWithTheFolderImage()
    {
        const QModelIndex year = entry(0);
        QVERIFY(!m_tree->isExpanded(year));
        m_tree->setExpanded(year, true);
        // The store is read right after the change: the year's row has image 6 while open and 4
        // once closed.
        QCOMPARE(store().treeRows().at(0).image, 6);
        QCOMPARE(store().treeRows().at(0).expanded, true);
        m_tree->setExpanded(year, false);
        QCOMPARE(store().treeRows().at(0).image, 4);
    }

    void mouseChoiceShowsTheRecordKeyboardDoesNot()
    {
        clickEntry(entry(0, 0, 0));
        QCOMPARE(control<QLineEdit>(*m_window, "姓名记录编辑框")->text(), u"张一"_s);
        QCOMPARE(control<QLineEdit>(*m_window, "性别记录编辑框")->text(), u"男"_s);
        QCOMPARE(control<QPlainTextEdit>(*m_window, "描述记录编辑框")->toPlainText(),
                 u"肝脏大小正常。\n胆囊未见异常。"_s);
        QCOMPARE(control<QLabel>(*m_window, "地址记录标签")->text(), u"住院号"_s);

        // The arrow key moves the current entry to the second examination, yet the panel keeps the
        // first patient until the mouse chooses.
        QTest::keyClick(m_tree, Qt::Key_Down);
        QCOMPARE(m_tree->currentIndex(), entry(0, 0, 1));
        QCOMPARE(control<QLineEdit>(*m_window, "姓名记录编辑框")->text(), u"张一"_s);

        clickEntry(entry(0, 0, 1));
        QCOMPARE(control<QLabel>(*m_window, "地址记录标签")->text(), u"地址"_s);
    }

    void collapsingTheShownMonthEmptiesThePanel()
    {
        clickEntry(entry(0, 0, 1));
        // Collapsing an entry that is already closed does nothing, so the second month is opened
        // first. Closing it leaves the panel alone, because the examination shown belongs to the
        // first month.
        m_tree->setExpanded(entry(0, 1), true);
        m_tree->setExpanded(entry(0, 1), false);
        QCOMPARE(control<QLineEdit>(*m_window, "姓名记录编辑框")->text(), u"王十"_s);
        m_tree->setExpanded(entry(0, 0), false);
        QCOMPARE(control<QLineEdit>(*m_window, "姓名记录编辑框")->text(), QString());
    }

    void menuOffersWhatTheEntryIs()
    {
        rightPress(entry(1));
        QCOMPARE(visibleMenuItems(),
                 (QStringList{u"统计此年人数"_s, u"-"_s, u"删除此年全部记录"_s, u"-"_s, u"回收站…"_s}));
        // An open popup takes the mouse presses, so the menu is closed before the next entry is
        // pressed.
        m_window->findChild<QMenu *>(u"树形框右键"_s)->hide();
        m_tree->setExpanded(entry(0), true);
        rightPress(entry(0, 1));
        QCOMPARE(visibleMenuItems(),
                 (QStringList{u"统计此月人数"_s, u"-"_s, u"删除此月全部记录"_s, u"-"_s, u"回收站…"_s}));
        m_window->findChild<QMenu *>(u"树形框右键"_s)->hide();
    }

    void counts()
    {
        RecordsController &records = m_window->recordsPage().records();
        // One current entry for each count: the examination's day has 1, its month 3 and the whole
        // year 5.
        m_tree->setCurrentIndex(entry(0, 0, 0));
        records.countDay();
        m_tree->setCurrentIndex(entry(0, 0));
        records.countMonth();
        m_tree->setCurrentIndex(entry(0));
        records.countYear();
        QCOMPARE(MessageBox::shownMessages(),
                 (QStringList{u"提示|此日人数为：1"_s, u"提示|此月人数为：3"_s, u"提示|此年人数为：5"_s}));
    }

    void deletingChoosesTheNextEntry()
    {
        RecordsController &records = m_window->recordsPage().records();
        // An examination with a following sibling: the sibling becomes current.
        const QString sibling = entry(0, 0, 1).data().toString();
        clickEntry(entry(0, 0, 0));
        records.deleteCurrent();
        QCOMPARE(MessageBox::shownMessages(),
                 QStringList{u"询问|此操作将会删除张一2018年3月1日的检查记录，请问是否继续？"_s});
        QCOMPARE(m_tree->currentIndex().data().toString(), sibling);
        QCOMPARE(control<QLineEdit>(*m_window, "姓名记录编辑框")->text(), u"王十"_s);

        // The last examination of a month: the entry before it.
        clickEntry(entry(0, 0, 1));
        // The month had three examinations and has two left, so row 1 is now its last and the
        // choice has to go back to row 0.
        records.deleteCurrent();
        QCOMPARE(m_tree->currentIndex(), entry(0, 0, 0));
        // Stored rows come in tree order: 0 is the year, 1 its first month, 2 the first
        // examination left in it.
        QCOMPARE(keyOf(m_tree->currentIndex()), ItemKey::ofExamination(store().treeRows().at(2).record));
    }

    void answeringNoKeepsTheMonth()
    {
        const int before = store().recordCount();
        MessageBox::setNextAnswer(false);
        m_tree->setCurrentIndex(entry(0, 1));
        m_window->recordsPage().records().deleteCurrent();
        // Set back before the checks, because a failing QCOMPARE leaves the function at once and
        // the answer is shared by all tests.
        MessageBox::setNextAnswer(true);
        QCOMPARE(MessageBox::shownMessages(),
                 QStringList{u"询问|此操作将会删除2018年4月的全部记录（共2人次），请问是否继续？"_s});
        QCOMPARE(store().recordCount(), before);
        QCOMPARE(childCount(entry(0)), 2);
    }

    void rightClickActsOnTheEntryUnderTheMouse()
    {
        clickEntry(entry(0, 0, 0)); // 张一 is current and shown
        QMenu *menu = rightClick(entry(0, 0, 1));
        QVERIFY(menu);
        QCOMPARE(m_tree->currentIndex(), entry(0, 0, 1));
        QCOMPARE(control<QLineEdit>(*m_window, "姓名记录编辑框")->text(), u"王十"_s);
        QCOMPARE(visibleMenuItems(), (QStringList{u"统计此日人数"_s, u"-"_s, u"删除此项"_s, u"-"_s,
                                                  u"发送到PACS"_s, u"-"_s, u"回收站…"_s}));

        chooseFromMenu(menu, u"删除此项"_s);
        // The deletion is checked twice, in the store and in the tree, so that neither can be
        // right alone.
        const QStringList left = examinationNames();
        QVERIFY(left.contains(u"张一"_s));
        QVERIFY(!left.contains(u"王十"_s));
        QVERIFY(entryNamed(u"张一"_s).isValid());
        QVERIFY(!entryNamed(u"王十"_s).isValid());
    }

    void rowsAreThirtyPixelsAndTheMenuDropsFromTheRow()
    {
        m_tree->setExpanded(entry(0), true);
        m_tree->setExpanded(entry(0, 0), true);
        for (const QModelIndex &item : {entry(0), entry(0, 0), entry(0, 0, 0), entry(0, 0, 2), entry(1)})
            QCOMPARE(m_tree->visualRect(item).height(), 30);

        const QModelIndex fifth = entry(0, 0, 2);
        QMenu *menu = rightClick(fifth);
        QVERIFY(menu);
        const int rowTop = m_tree->viewport()->mapToGlobal(m_tree->visualRect(fifth).topLeft()).y();
        // The menu starts 22 pixels below the row's top, which is 8 above the end of a 30 pixel
        // row, so it overlaps the row it belongs to.
        QCOMPARE(menu->pos().y(), rowTop + 22);
        menu->hide();
    }

    // Below the last entry the menu acts on the current entry and drops from the row the mouse is in.
    void rightPressBelowTheLastEntryActsOnTheCurrentOne()
    {
        clickEntry(entry(1)); // the last entry while the years are closed
        // With two closed years the last row ends at pixel 59, so the press lands at 104, where
        // there is no entry.
        const QPoint below(40, m_tree->visualRect(entry(1)).bottom() + 45);
        QVERIFY(!m_tree->indexAt(below).isValid());
        clickAt(m_tree->viewport(), Qt::RightButton, below);
        auto *menu = m_window->findChild<QMenu *>(u"树形框右键"_s);
        QVERIFY(menu->isVisible());
        QCOMPARE(m_tree->currentIndex(), entry(1));
        QCOMPARE(visibleMenuItems(),
                 (QStringList{u"统计此年人数"_s, u"-"_s, u"删除此年全部记录"_s, u"-"_s, u"回收站…"_s}));
        const int top = m_tree->viewport()->mapToGlobal(QPoint(0, 0)).y();
        // The integer division finds the top of the empty row under the mouse: 104 / 30 * 30 = 90,
        // and the menu opens at 90 + 22 = 112 below the viewport's top.
        QCOMPARE(menu->pos().y(), top + below.y() / 30 * 30 + 22);
        menu->hide();
    }

    void recordWithoutDateShowsAnEmptyDate()
    {
        // A second machine whose database holds an examination saved without a date.
        cleanup();
        m_machine = std::make_unique<ScratchMachine>();
        const QString path = makeSampleDatabase(*m_machine);
        {
            // The block ends this database object before the program starts on the same file.
            ExaminationDatabase database;
            QCOMPARE(database.open(path), ExaminationDatabase::OpenResult::Opened);
            Examination undated;
            undated.name = u"无日期"_s;
            undated.sex = Examination::Female;
            QVERIFY(ExaminationStore(database).save(undated));
        }
        start();
        logIn();
        clickPage(*m_window, MainWindow::Records);
        // The pointer from init() belongs to the window that cleanup() ended.
        m_tree = control<QTreeView>(*m_window, "树型框1");

        const auto *date = control<QDateTimeEdit>(*m_window, "记录日期框");
        // A dated examination is shown first, so the empty box at the end proves that the date was
        // cleared and not just left unset.
        clickEntry(entry(0, 0, 0));
        QCOMPARE(date->dateTime(), QDateTime(QDate(2018, 3, 1), QTime(9, 30)));
        // Date and time show whole: the text fits where the box draws it.
        QCOMPARE(date->text(), u"2018-03-01 09:30"_s);
        const auto *edit = date->findChild<QLineEdit *>();
        const QMargins margins = edit->textMargins();
        // The width left for the text: the contents less the text margins and 2 more pixels at
        // either end.
        const int room = edit->contentsRect().width() - margins.left() - margins.right() - 2 * 2;
        QVERIFY2(edit->fontMetrics().horizontalAdvance(date->text()) <= room,
                 qPrintable(u"%1 > %2"_s.arg(edit->fontMetrics().horizontalAdvance(date->text())).arg(room)));
        // Found by name, so the test does not depend on where the tree puts an examination without
        // a date.
        const QModelIndex undated = entryNamed(u"无日期"_s);
        QVERIFY(undated.isValid());
        clickEntry(undated);
        QCOMPARE(control<QLineEdit>(*m_window, "姓名记录编辑框")->text(), u"无日期"_s);
        QVERIFY2(date->text().trimmed().isEmpty(), qPrintable(date->text()));
    }

    void deleteQuestionShowsNoQuestionMark()
    {
        // Outside test mode a real message box opens, and only that has an icon to look at.
        MessageBox::setTestMode(false);
        // Starts as the icon that must not appear, so the last comparisons fail if the dialog
        // handler did not run.
        QMessageBox::Icon icon = QMessageBox::Question;
        QString text;
        // Set up before the menu choice, because the open question holds up the code that follows
        // it.
        whenDialogOpens([&](QDialog &dialog) {
            auto *box = qobject_cast<QMessageBox *>(&dialog);
            QVERIFY(box);
            icon = box->icon();
            text = box->text();
            clickAt(box->button(QMessageBox::No));
        });
        m_tree->setExpanded(entry(0), true);
        clickEntry(entry(0, 1));
        QMenu *menu = rightClick(entry(0, 1));
        QVERIFY(menu);
        chooseFromMenu(menu, u"删除此月全部记录"_s);
        MessageBox::setTestMode(true);
        QCOMPARE(text, u"此操作将会删除2018年4月的全部记录（共2人次），请问是否继续？"_s);
        QCOMPARE(icon, QMessageBox::NoIcon);
        QCOMPARE(childCount(entry(0)), 2);
    }

    void deleteEmptiesTheSearchResults()
    {
        auto *results = control<QTreeWidget>(*m_window, "搜索结果超级列表框");
        searchName(u"十"_s);
        QCOMPARE(results->topLevelItemCount(), 2);
        // The entry deleted is 张一, whose name does not contain the searched text. The results are
        // emptied all the same, so it is the deletion that clears them, not a match.
        clickEntry(entry(0, 0, 0));
        QMenu *menu = rightClick(entry(0, 0, 0));
        QVERIFY(menu);
        chooseFromMenu(menu, u"删除此项"_s);
        // The rows named 王十, who is gone, and 李十六: the results are found again.
        QCOMPARE(results->topLevelItemCount(), 0);
    }

    void loginEmptiesTheSearchResults()
    {
        auto *results = control<QTreeWidget>(*m_window, "搜索结果超级列表框");
        searchName(u"十"_s);
        QCOMPARE(results->topLevelItemCount(), 2);

        // Another database, created and logged into from the 登录 page. A login hides the
        // database row; here it is shown as at the start of a run without a password.
        clickPage(*m_window, MainWindow::Login);
        m_window->loginPage().setDatabaseRowVisible(true);
        // Both the file name and the handler for the password dialog must be ready before the
        // click on the button that needs them.
        FileDialog::setNextFileName(m_machine->path(u"documents/另一个.edb"_s));
        whenDialogOpens([](QDialog &dialog) { dialog.accept(); }); // 不设登录密码
        clickAt(control<QWidget>(*m_window, "新建数据库按钮"));
        clickAt(control<QWidget>(*m_window, "确定登录按钮"));
        QVERIFY(m_window->session().isLoggedIn());
        // The new database has no examinations, so no year is left from the former one.
        QCOMPARE(m_tree->model()->rowCount(), 0);
        clickPage(*m_window, MainWindow::Records);
        QCOMPARE(results->topLevelItemCount(), 0);
    }

    void deletingAYearKeepsTheFollowingOnes()
    {
        m_tree->setCurrentIndex(entry(0));
        m_window->recordsPage().records().deleteCurrent();
        QCOMPARE(m_tree->model()->rowCount(), 1);
        QCOMPARE(entry(0).data().toString(), store().treeRows().at(0).name);
        // The sample has 11 stored rows and the first year takes 8 with it. The 3 left are the
        // second year, its month and one examination.
        QCOMPARE(store().recordCount(), 3);
        // Every entry still names its own item.
        for (const QModelIndex &item : TreeEntries::all(m_tree))
            QCOMPARE(item.data().toString(), store().item(keyOf(item))->name);
    }
};

GUI_TEST_MAIN(TestRecords)
#include "tst_records.moc"
