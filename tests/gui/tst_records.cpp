#include "GuiTest.h"
#include "SampleDatabase.h"

#include "platform/MessageBox.h"
#include "records/RecordsController.h"
#include "records/RecordsTree.h"
#include "store/ExaminationStore.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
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
class RecordsTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ScratchMachine> m_machine;
    std::unique_ptr<MainWindow> m_window;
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
        QTest::mouseClick(m_tree->viewport(), Qt::LeftButton, {}, m_tree->visualItemRect(item).center());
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
        QTest::mousePress(m_tree->viewport(), Qt::RightButton, {}, m_tree->visualItemRect(current).center());
    }

    ExaminationStore store() { return ExaminationStore(m_window->database()); }

private slots:
    void initTestCase() { MessageBox::setTestMode(true); }

    void init()
    {
        m_machine = std::make_unique<ScratchMachine>();
        makeSampleDatabase(*m_machine);
        m_window = m_machine->startMainWindow();
        QTest::mouseClick(control<QWidget>(*m_window, "确定登录按钮"), Qt::LeftButton);
        clickPage(*m_window, MainWindow::RecordsPage);
        m_tree = control<QTreeWidget>(*m_window, "树型框1");
        QCOMPARE(m_tree->topLevelItemCount(), 2);
        MessageBox::clearShownMessages();
    }

    void cleanup()
    {
        m_window.reset();
        m_machine.reset();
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

QTEST_MAIN(RecordsTest)
#include "tst_records.moc"
