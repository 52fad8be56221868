#include "GuiTestCase.h"
#include "WindowInput.h"
#include "SampleDatabase.h"

#include "gui/platform/FileDialog.h"
#include "gui/platform/MessageBox.h"
#include "gui/records/RecordsController.h"
#include "gui/records/RecordsTree.h"
#include "core/store/ExaminationDatabase.h"
#include "core/store/ExaminationStore.h"

#include <QAbstractButton>
#include <QDateTimeEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {
QString u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}
} // namespace

// The records tree and panel as the physician uses them after a login on the sample database.
class TestRecords : public GuiTestCase
{
    Q_OBJECT

private:
    QTreeWidget *m_tree = nullptr;

    QTreeWidgetItem *entry(int year, int month = -1, int exam = -1) const
    {
        QTreeWidgetItem *found = m_tree->topLevelItem(year);
        if (month >= 0)
            found = found->child(month);
        if (exam >= 0)
            found = found->child(exam);
        return found;
    }

    void clickEntry(QTreeWidgetItem *item)
    {
        for (QTreeWidgetItem *up = item->parent(); up; up = up->parent())
            up->setExpanded(true);
        m_tree->scrollToItem(item);
        clickAt(m_tree->viewport(), Qt::LeftButton, m_tree->visualItemRect(item).center());
    }

    // A right click on an entry as the hand makes it: the menu opens on the press.
    QMenu *rightClick(QTreeWidgetItem *item)
    {
        for (QTreeWidgetItem *up = item->parent(); up; up = up->parent())
            up->setExpanded(true);
        m_tree->scrollToItem(item);
        clickAt(m_tree->viewport(), Qt::RightButton, m_tree->visualItemRect(item).center());
        auto *menu = m_window->findChild<QMenu *>(u("树形框右键"));
        return menu && menu->isVisible() ? menu : nullptr;
    }

    static void chooseFromMenu(QMenu *menu, const QString &text)
    {
        for (QAction *action : menu->actions()) {
            if (action->isVisible() && action->text() == text) {
                clickAt(menu, Qt::LeftButton, menu->actionGeometry(action).center());
                return;
            }
        }
        QFAIL(qPrintable(u("no visible item ") + text));
    }

    void searchName(const QString &name)
    {
        auto *box = control<QLineEdit>(*m_window, "搜姓名编辑框");
        box->clear();
        box->insert(name);
        clickAt(control<QWidget>(*m_window, "搜索按钮"));
    }

    QTreeWidgetItem *entryNamed(const QString &text) const
    {
        for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
            if ((*it)->text(0).contains(text))
                return *it;
        }
        return nullptr;
    }

    QStringList examinationNames()
    {
        QStringList names;
        for (int position = 0; position < store().recordCount(); ++position) {
            if (const auto record = store().record(position); record && record->item.isExamination())
                names << record->examination.name;
        }
        return names;
    }

    QStringList visibleMenuItems() const
    {
        QStringList items;
        for (QAction *action : m_window->findChild<QMenu *>(u("树形框右键"))->actions()) {
            if (action->isVisible())
                items << (action->isSeparator() ? u("-") : action->text());
        }
        return items;
    }

    void rightPress(QTreeWidgetItem *current)
    {
        m_tree->setCurrentItem(current);
        const QPoint row = m_tree->visualItemRect(current).center();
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
        clickPage(*m_window, MainWindow::RecordsPage);
        m_tree = control<QTreeWidget>(*m_window, "树型框1");
        QCOMPARE(m_tree->topLevelItemCount(), 2);
        MessageBox::clearShownMessages();
    }

    void expandFlagIsStoredWithTheFolderImage()
    {
        QTreeWidgetItem *year = entry(0);
        QVERIFY(!year->isExpanded());
        year->setExpanded(true);
        QCOMPARE(store().item(0)->image, 6);
        QCOMPARE(store().item(0)->expanded, true);
        year->setExpanded(false);
        QCOMPARE(store().item(0)->image, 4);
    }

    void mouseChoiceShowsTheRecordKeyboardDoesNot()
    {
        clickEntry(entry(0, 0, 0));
        QCOMPARE(control<QLineEdit>(*m_window, "姓名记录编辑框")->text(), u("张一"));
        QCOMPARE(control<QLineEdit>(*m_window, "性别记录编辑框")->text(), u("男"));
        QCOMPARE(control<QPlainTextEdit>(*m_window, "描述记录编辑框")->toPlainText(), u("肝脏大小正常。\n胆囊未见异常。"));
        // An in-patient number: the caption is wider and the department box narrower.
        QCOMPARE(control<QLabel>(*m_window, "地址记录标签")->text(), u("住院号"));
        QCOMPARE(control<QLabel>(*m_window, "地址记录标签")->width(), 36);
        const QWidget *department = control<QWidget>(*m_window, "科室记录编辑框");
        QCOMPARE(department->x(), 414);
        QCOMPARE(department->width(), 72);

        QTest::keyClick(m_tree, Qt::Key_Down);
        QCOMPARE(m_tree->currentItem(), entry(0, 0, 1));
        QCOMPARE(control<QLineEdit>(*m_window, "姓名记录编辑框")->text(), u("张一"));

        clickEntry(entry(0, 0, 1));
        QCOMPARE(control<QLabel>(*m_window, "地址记录标签")->width(), 26);
        QCOMPARE(control<QWidget>(*m_window, "科室记录编辑框")->width(), 82);
    }

    void collapsingTheShownMonthEmptiesThePanel()
    {
        clickEntry(entry(0, 0, 1));
        entry(0, 1)->setExpanded(true);
        entry(0, 1)->setExpanded(false);
        QCOMPARE(control<QLineEdit>(*m_window, "姓名记录编辑框")->text(), u("王十"));
        entry(0, 0)->setExpanded(false);
        QCOMPARE(control<QLineEdit>(*m_window, "姓名记录编辑框")->text(), QString());
    }

    void menuOffersWhatTheEntryIs()
    {
        rightPress(entry(1));
        QCOMPARE(visibleMenuItems(), (QStringList{u("统计此年人数"), u("-"), u("删除此年全部记录")}));
        m_window->findChild<QMenu *>(u("树形框右键"))->hide();
        entry(0)->setExpanded(true);
        rightPress(entry(0, 1));
        QCOMPARE(visibleMenuItems(), (QStringList{u("统计此月人数"), u("-"), u("删除此月全部记录")}));
        m_window->findChild<QMenu *>(u("树形框右键"))->hide();
    }

    void counts()
    {
        RecordsController &records = m_window->records();
        m_tree->setCurrentItem(entry(0, 0, 0));
        records.countDay();
        m_tree->setCurrentItem(entry(0, 0));
        records.countMonth();
        m_tree->setCurrentItem(entry(0));
        records.countYear();
        QCOMPARE(MessageBox::shownMessages(),
                 (QStringList{u("提示|此日人数为：1"), u("提示|此月人数为：3"), u("提示|此年人数为：5")}));
    }

    void deletingChoosesTheNextEntry()
    {
        RecordsController &records = m_window->records();
        // An examination with a following sibling: the sibling becomes current, without a question.
        const QString sibling = entry(0, 0, 1)->text(0);
        clickEntry(entry(0, 0, 0));
        records.deleteCurrent();
        QCOMPARE(MessageBox::shownMessages(), QStringList{});
        QCOMPARE(m_tree->currentItem()->text(0), sibling);
        QCOMPARE(control<QLineEdit>(*m_window, "姓名记录编辑框")->text(), u("王十"));

        // The last examination of a month: the entry before it.
        clickEntry(entry(0, 0, 1));
        records.deleteCurrent();
        QCOMPARE(m_tree->currentItem(), entry(0, 0, 0));
        QCOMPARE(RecordsTree::positionOf(m_tree->currentItem()), store().item(2)->position);
    }

    void answeringNoKeepsTheMonth()
    {
        const int before = store().recordCount();
        MessageBox::setNextAnswer(false);
        m_tree->setCurrentItem(entry(0, 1));
        m_window->records().deleteCurrent();
        MessageBox::setNextAnswer(true);
        QCOMPARE(MessageBox::shownMessages(), QStringList{u("询问|此操作将会删除此月全部记录，请问是否继续？")});
        QCOMPARE(store().recordCount(), before);
        QCOMPARE(entry(0)->childCount(), 2);
    }

    void rightClickActsOnTheEntryUnderTheMouse()
    {
        clickEntry(entry(0, 0, 0)); // 张一 is current and shown
        QMenu *menu = rightClick(entry(0, 0, 1));
        QVERIFY(menu);
        QCOMPARE(m_tree->currentItem(), entry(0, 0, 1));
        QCOMPARE(control<QLineEdit>(*m_window, "姓名记录编辑框")->text(), u("王十"));
        QCOMPARE(visibleMenuItems(), (QStringList{u("统计此日人数"), u("-"), u("删除此项")}));

        chooseFromMenu(menu, u("删除此项"));
        const QStringList left = examinationNames();
        QVERIFY(left.contains(u("张一")));
        QVERIFY(!left.contains(u("王十")));
        QVERIFY(entryNamed(u("张一")));
        QVERIFY(!entryNamed(u("王十")));
    }

    void rowsAreThirtyPixelsAndTheMenuDropsFromTheRow()
    {
        entry(0)->setExpanded(true);
        entry(0, 0)->setExpanded(true);
        for (QTreeWidgetItem *item : {entry(0), entry(0, 0), entry(0, 0, 0), entry(0, 0, 2), entry(1)})
            QCOMPARE(m_tree->visualItemRect(item).height(), 30);

        QTreeWidgetItem *fifth = entry(0, 0, 2);
        QMenu *menu = rightClick(fifth);
        QVERIFY(menu);
        const int rowTop = m_tree->viewport()->mapToGlobal(m_tree->visualItemRect(fifth).topLeft()).y();
        QCOMPARE(menu->pos().y(), rowTop + 22);
        menu->hide();
    }

    void recordWithoutDateShowsAnEmptyDate()
    {
        // A second machine whose database holds an examination saved without a date.
        cleanup();
        m_machine = std::make_unique<ScratchMachine>();
        const QString path = makeSampleDatabase(*m_machine);
        {
            ExaminationDatabase database;
            QCOMPARE(database.open(path), ExaminationDatabase::OpenResult::Opened);
            Examination undated;
            undated.name = u("无日期");
            undated.sex = Examination::Female;
            QVERIFY(ExaminationStore(database).save(undated));
        }
        start();
        logIn();
        clickPage(*m_window, MainWindow::RecordsPage);
        m_tree = control<QTreeWidget>(*m_window, "树型框1");

        const auto *date = control<QDateTimeEdit>(*m_window, "记录日期框");
        clickEntry(entry(0, 0, 0));
        QCOMPARE(date->dateTime(), QDateTime(QDate(2018, 3, 1), QTime(9, 30)));
        QTreeWidgetItem *undated = entryNamed(u("无日期"));
        QVERIFY(undated);
        clickEntry(undated);
        QCOMPARE(control<QLineEdit>(*m_window, "姓名记录编辑框")->text(), u("无日期"));
        QVERIFY2(date->text().trimmed().isEmpty(), qPrintable(date->text()));
    }

    void deleteQuestionShowsNoQuestionMark()
    {
        MessageBox::setTestMode(false);
        QMessageBox::Icon icon = QMessageBox::Question;
        QString text;
        whenDialogOpens([&](QDialog &dialog) {
            auto *box = qobject_cast<QMessageBox *>(&dialog);
            QVERIFY(box);
            icon = box->icon();
            text = box->text();
            clickAt(box->button(QMessageBox::No));
        });
        entry(0)->setExpanded(true);
        clickEntry(entry(0, 1));
        QMenu *menu = rightClick(entry(0, 1));
        QVERIFY(menu);
        chooseFromMenu(menu, u("删除此月全部记录"));
        MessageBox::setTestMode(true);
        QCOMPARE(text, u("此操作将会删除此月全部记录，请问是否继续？"));
        QCOMPARE(icon, QMessageBox::NoIcon);
        QCOMPARE(entry(0)->childCount(), 2);
    }

    void deleteEmptiesTheSearchResults()
    {
        auto *results = control<QTreeWidget>(*m_window, "搜索结果超级列表框");
        searchName(u("十"));
        QCOMPARE(results->topLevelItemCount(), 2);
        clickEntry(entry(0, 0, 0));
        QMenu *menu = rightClick(entry(0, 0, 0));
        QVERIFY(menu);
        chooseFromMenu(menu, u("删除此项"));
        // The rows named the positions of 王十 and 李十六, which now hold other records.
        QCOMPARE(results->topLevelItemCount(), 0);
    }

    void loginEmptiesTheSearchResults()
    {
        auto *results = control<QTreeWidget>(*m_window, "搜索结果超级列表框");
        searchName(u("十"));
        QCOMPARE(results->topLevelItemCount(), 2);

        // Another database, created and logged into from the 登录 page. A login hides the
        // database row; here it is shown as at the start of a run without a password.
        clickPage(*m_window, MainWindow::LoginPage);
        m_window->setDatabaseRowVisible(true);
        FileDialog::setNextFileName(m_machine->path(u("documents/另一个.edb")));
        whenDialogOpens([](QDialog &dialog) { dialog.accept(); }); // 不设登录密码
        clickAt(control<QWidget>(*m_window, "新建数据库按钮"));
        clickAt(control<QWidget>(*m_window, "确定登录按钮"));
        QVERIFY(m_window->state().loggedIn);
        QCOMPARE(m_tree->topLevelItemCount(), 0);
        clickPage(*m_window, MainWindow::RecordsPage);
        QCOMPARE(results->topLevelItemCount(), 0);
    }

    void deletingAYearKeepsTheFollowingOnes()
    {
        m_tree->setCurrentItem(entry(0));
        m_window->records().deleteCurrent();
        QCOMPARE(m_tree->topLevelItemCount(), 1);
        QCOMPARE(entry(0)->text(0), store().item(0)->name);
        QCOMPARE(store().recordCount(), 3);
        // Every entry still names the position of its record.
        for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
            QCOMPARE((*it)->text(0), store().item(RecordsTree::positionOf(*it))->name);
    }
};

GUI_TEST_MAIN(TestRecords)
#include "tst_records.moc"
