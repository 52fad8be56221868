/*
 * Drives the records page with mouse and keys, then compares box texts, the clipboard, the
 * questions asked and the number of stored rows. Before each test function or data row, init()
 * builds the sample database, starts the window and logs in, so a deletion does not reach the next
 * test. Entries are named by row paths that rest on the sample's order, and stored state is read
 * through the window's own database.
 */
#include "GuiTestCase.h"
#include "Questions.h"
#include "SampleDatabase.h"
#include "WindowInput.h"

#include "core/store/ExaminationStore.h"
#include "gui/platform/MessageBox.h"
#include "gui/records/RecordsController.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>
#include <QWindow>

using namespace Qt::StringLiterals;

// The 记录 page shows what is stored and changes nothing without a yes: its boxes are read-only,
// every delete asks naming what goes (Enter keeps it), and a report is printed only of an
// examination. After a login on the sample database.
class TestRecordQuestions : public GuiTestCase
{
    Q_OBJECT

private:
    QTreeView *m_tree = nullptr;

    // A new store on the window's open database for each call, so a count taken after a click
    // reads the database that the program itself works on.
    ExaminationStore store() const { return ExaminationStore(m_window->database()); }

    // The rows lead down from the root: {0, 0, 1} is the first year, its first month, that month's
    // second examination. Ask again after a deletion, as an index kept from before may no longer
    // fit the model.
    QModelIndex entryAt(const QList<int> &rows) const
    {
        QModelIndex entry;
        for (int row : rows)
            entry = m_tree->model()->index(row, 0, entry);
        return entry;
    }

    void clickEntry(const QList<int> &rows)
    {
        // Rows under a closed parent have no rectangle to click, so the ancestors are opened
        // first. The rectangle is read after scrolling because it is in viewport coordinates.
        const QModelIndex item = entryAt(rows);
        for (QModelIndex up = item.parent(); up.isValid(); up = up.parent())
            m_tree->expand(up);
        m_tree->scrollTo(item);
        clickAt(m_tree->viewport(), Qt::LeftButton, m_tree->visualRect(item).center());
    }

    // A right click on the entry and a click on the menu's item.
    void chooseFromMenu(const QList<int> &rows, const QString &item)
    {
        // The left click also opens the parents and scrolls, which leaves the entry visible for
        // the right click.
        clickEntry(rows);
        const QModelIndex entry = entryAt(rows);
        clickAt(m_tree->viewport(), Qt::RightButton, m_tree->visualRect(entry).center());
        auto *menu = control<QMenu>(*m_window, "树形框右键");
        QTRY_VERIFY(menu->isVisible());
        WindowInput::chooseMenuItem(menu, item);
    }

    // The key enters at the window and goes to whatever has the focus, so a test clicks the box
    // first.
    void keys(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) const
    {
        QTest::keyClick(m_window->windowHandle(), key, modifiers);
    }

private slots:
    void init()
    {
        GuiTestCase::init();
        makeSampleDatabase(*m_machine);
        start();
        logIn();
        clickPage(*m_window, MainWindow::Records);
        m_tree = control<QTreeView>(*m_window, "树型框1");
        // Tests compare the whole list of messages, so those of the start and the login are
        // dropped here.
        MessageBox::clearShownMessages();
    }

    void recordBoxesAreReadOnlyAndCopyable()
    {
        clickEntry({0, 0, 0});
        auto *name = control<QLineEdit>(*m_window, "姓名记录编辑框");
        QCOMPARE(name->text(), u"张一"_s);
        clickAt(name);
        keys(Qt::Key_X);
        keys(Qt::Key_Backspace);
        QCOMPARE(name->text(), u"张一"_s);
        keys(Qt::Key_A, Qt::ControlModifier);
        keys(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), u"张一"_s);

        auto *findings = control<QPlainTextEdit>(*m_window, "描述记录编辑框");
        clickAt(findings);
        keys(Qt::Key_X);
        keys(Qt::Key_Delete);
        QCOMPARE(findings->toPlainText(), u"肝脏大小正常。\n胆囊未见异常。"_s);
        keys(Qt::Key_A, Qt::ControlModifier);
        keys(Qt::Key_C, Qt::ControlModifier);
        // The clipboard still held the name from the first box, so this text proves a second copy.
        QCOMPARE(QApplication::clipboard()->text(), u"肝脏大小正常。\n胆囊未见异常。"_s);

        for (const char *box : {"性别记录编辑框", "年龄记录编辑框", "地址记录编辑框", "科室记录编辑框",
                                "送检医师记录编辑框", "检查医师记录编辑框"})
            QVERIFY2(control<QLineEdit>(*m_window, box)->isReadOnly(), box);
        for (const char *box : {"结论记录编辑框", "备注记录编辑框"})
            QVERIFY2(control<QPlainTextEdit>(*m_window, box)->isReadOnly(), box);
        QVERIFY(control<QDateTimeEdit>(*m_window, "记录日期框")->isReadOnly());
    }

    void deletesNameWhatGoesAndEnterKeepsIt_data()
    {
        QTest::addColumn<QList<int>>("entry");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("question");
        // The question counts examinations, while removed counts stored rows, with month and year
        // entries among them. The month is 3 + 1 = 4; the year is 5 examinations + 2 months + 1 =
        // 8.
        QTest::addColumn<int>("removed");
        QTest::newRow("examination") << QList<int>{0, 0, 1} << u"删除此项"_s
                                     << u"此操作将会删除王十2018年3月10日的检查记录，请问是否继续？"_s << 1;
        QTest::newRow("month") << QList<int>{0, 0} << u"删除此月全部记录"_s
                               << u"此操作将会删除2018年3月的全部记录（共3人次），请问是否继续？"_s << 4;
        QTest::newRow("year") << QList<int>{0} << u"删除此年全部记录"_s
                              << u"此操作将会删除2018年的全部记录（共5人次），请问是否继续？"_s << 8;
    }

    void deletesNameWhatGoesAndEnterKeepsIt()
    {
        QFETCH(QList<int>, entry);
        QFETCH(QString, item);
        QFETCH(QString, question);
        QFETCH(int, removed);
        const int before = store().recordCount();

        // Enter and No come before Yes because all three rounds use the same row path, which holds
        // only while the entry is still there.
        QString asked;
        pressEnterOnNextQuestion(&asked);
        chooseFromMenu(entry, item);
        QCOMPARE(asked, question);
        QCOMPARE(store().recordCount(), before);

        MessageBox::setNextAnswer(false);
        chooseFromMenu(entry, item);
        QCOMPARE(MessageBox::shownMessages(), QStringList{u"询问|"_s + question});
        QCOMPARE(store().recordCount(), before);

        MessageBox::setNextAnswer(true);
        chooseFromMenu(entry, item);
        QCOMPARE(store().recordCount(), before - removed);
    }

    void aDeleteNamesAPatientWithoutAName()
    {
        Examination unnamed;
        unnamed.sex = Examination::Male;
        unnamed.time = QDateTime(QDate(2019, 1, 7), QTime(10, 0));
        const auto saved = store().save(unnamed);
        QVERIFY(saved);
        // save() wrote to the database directly, so the tree is told of the new examination. It
        // then stands at {1, 0, 1}, second in the first month of the second year.
        m_window->recordsPage().records().addSaved(*saved);
        MessageBox::setNextAnswer(false);
        chooseFromMenu({1, 0, 1}, u"删除此项"_s);
        QCOMPARE(MessageBox::shownMessages(),
                 QStringList{u"询问|此操作将会删除未填姓名的病人2019年1月7日的检查记录，请问是否继续？"_s});
    }

    void printingAYearOrMonthAsksForAnExamination()
    {
        auto *print = control<QPushButton>(*m_window, "打印记录报告按钮");
        // Nothing chosen yet, then a year, then a month: nothing to print.
        clickAt(print);
        clickEntry({0});
        clickAt(print);
        clickEntry({0, 1});
        clickAt(print);
        // Three equal messages, one for each click on the print button.
        QCOMPARE(MessageBox::shownMessages(), QStringList(3, u"提示|请选择一个检查记录。"_s));

        // An examination chosen: it is printed, without a word in a box.
        MessageBox::clearShownMessages();
        clickEntry({0, 1, 0});
        clickAt(print);
        QCOMPARE(MessageBox::shownMessages(), QStringList{});
    }
};

GUI_TEST_MAIN(TestRecordQuestions)
#include "tst_recordquestions.moc"
