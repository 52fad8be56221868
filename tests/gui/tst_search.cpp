/*
 * Works the record search through typed text and real clicks and checks what the window then
 * shows. Qt Test calls init() before each test function and again before each data row, so the
 * searches start from a freshly made sample database, a logged-in window and the records page.
 * init() also keeps the result list in m_results, which captions() and the tests read. A test
 * fills the criteria with type(), presses the button with search(), then compares the captions,
 * the message log, or the tree and the name box that follow a chosen result.
 */
#include "GuiTestCase.h"
#include "SampleDatabase.h"
#include "TreeEntries.h"

#include "gui/platform/MessageBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

// The search group of the 记录 page on the sample database, typed and clicked.
class TestSearch : public GuiTestCase
{
    Q_OBJECT

private:
    QTreeWidget *m_results = nullptr;

    // Clears first, so text left by an earlier call cannot mix with the new one. An empty string
    // leaves the box empty, which is how the data rows leave a criterion out.
    void type(const char *box, const QString &text)
    {
        auto *edit = control<QLineEdit>(*m_window, box);
        edit->clear();
        edit->insert(text);
    }

    // First-column texts from top to bottom. Tests compare the whole list, so the order of the
    // results counts as well as their number.
    QStringList captions() const
    {
        QStringList found;
        for (int row = 0; row < m_results->topLevelItemCount(); ++row)
            found << m_results->topLevelItem(row)->text(0);
        return found;
    }

    void search() { clickAt(control<QPushButton>(*m_window, "搜索按钮")); }

private slots:
    void init()
    {
        // This init() hides the base one, which therefore has to be called by name. The sample
        // database is made before start(), and the log is emptied last so that nothing shown
        // during start or login is counted by a test.
        GuiTestCase::init();
        makeSampleDatabase(*m_machine);
        start();
        logIn();
        clickPage(*m_window, MainWindow::Records);
        m_results = control<QTreeWidget>(*m_window, "搜索结果超级列表框");
        MessageBox::clearShownMessages();
    }

    void criteria_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("referrer");
        QTest::addColumn<QString>("examiner");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("one character of a name")
            << u"十"_s << u""_s << u""_s << u""_s << QStringList{u"王十"_s, u"李十六"_s};
        QTest::newRow("spaces are not searched")
            << u"李 十六"_s << u""_s << u""_s << u""_s << QStringList{u"李十六"_s};
        QTest::newRow("男 means male")
            << u""_s << u""_s << u""_s << u"男"_s << QStringList{u"张一"_s, u"赵甲"_s, u"钱乙"_s};
        QTest::newRow("女性 means female")
            << u""_s << u""_s << u""_s << u"女性"_s << QStringList{u"王十"_s, u"李十六"_s, u"孙丙"_s};
        // A result can be a year entry as well as a patient: 2019 finds the entry 2019年 and, after
        // it, 孙丙.
        QTest::newRow("a year by its number")
            << u""_s << u""_s << u""_s << u"2019"_s << QStringList{u"2019年"_s, u"孙丙"_s};
        QTest::newRow("physicians together")
            << u""_s << u"刘医生"_s << u"吴医生"_s << u""_s << QStringList{u"钱乙"_s, u"孙丙"_s};
        QTest::newRow("name and keyword") << u"张"_s << u""_s << u""_s << u"脂肪"_s << QStringList{u"张一"_s};
        // In an SQL LIKE pattern a lone % matches any text. Finding 张一 alone shows that the sign
        // is searched for as itself.
        QTest::newRow("percent is no wildcard")
            << u""_s << u""_s << u""_s << u"%"_s << QStringList{u"张一"_s};
        QTest::newRow("underscore is no wildcard")
            << u""_s << u""_s << u""_s << u"0%_"_s << QStringList{u"张一"_s};
        // The literal is three characters: 张, a single quote and one backslash. A quote would end
        // an SQL string, so the search has to come back empty, and criteria() also checks that no
        // message appears.
        QTest::newRow("quote and backslash match nothing")
            << u"张'\\"_s << u""_s << u""_s << u""_s << QStringList{};
    }

    void criteria()
    {
        QFETCH(QString, name);
        QFETCH(QString, referrer);
        QFETCH(QString, examiner);
        QFETCH(QString, keyword);
        type("搜姓名编辑框", name);
        type("开单人编辑框", referrer);
        type("报告人编辑框", examiner);
        type("关键字编辑框", keyword);
        search();
        QTEST(captions(), "found");
        QCOMPARE(control<QPushButton>(*m_window, "搜索按钮")->text(), u"搜索"_s);
        QCOMPARE(MessageBox::shownMessages(), QStringList{});
    }

    void resultRow()
    {
        type("搜姓名编辑框", u"王十"_s);
        search();
        QCOMPARE(m_results->topLevelItemCount(), 1);
        const QTreeWidgetItem *row = m_results->topLevelItem(0);
        QCOMPARE(row->text(1), u"女"_s);
        QVERIFY2(row->text(2).startsWith(u"2018年\\3月\\"_s), qPrintable(row->text(2)));
        QCOMPARE(row->text(3), u"1"_s);
    }

    void emptySearchIsRefused()
    {
        search();
        QCOMPARE(MessageBox::shownMessages(), QStringList{u"提示|您还没有输入要搜索的内容呢~"_s});
        QCOMPARE(m_results->topLevelItemCount(), 0);
    }

    // visualItemRect() answers in viewport coordinates, so the click goes to the viewport and not
    // to the list itself. The choice has to reach both the tree's current entry and the name box.
    void choosingAResultShowsItInTheTree()
    {
        type("搜姓名编辑框", u"孙丙"_s);
        search();
        clickAt(m_results->viewport(), Qt::LeftButton,
                m_results->visualItemRect(m_results->topLevelItem(0)).center());
        const auto *tree = control<QTreeView>(*m_window, "树型框1");
        QVERIFY(tree->currentIndex().isValid());
        QVERIFY(tree->currentIndex().data().toString().contains(u"孙丙"_s));
        QCOMPARE(control<QLineEdit>(*m_window, "姓名记录编辑框")->text(), u"孙丙"_s);
    }

    void comingBackToThePageChoosesNoResult()
    {
        // focusWidget() reports a widget only while a window of the application is active, so the
        // focus checks below depend on this wait.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        auto *tree = control<QTreeView>(*m_window, "树型框1");
        auto *name = control<QLineEdit>(*m_window, "姓名记录编辑框");
        type("搜姓名编辑框", u"十"_s);
        search();
        QCOMPARE(captions(), (QStringList{u"王十"_s, u"李十六"_s}));
        const QModelIndex zhang = TreeEntries::at(tree, {0, 0, 0});
        // Both ancestors are opened before the click, because visualRect() is empty for an entry
        // inside a collapsed branch.
        tree->setExpanded(TreeEntries::at(tree, {0}), true);
        tree->setExpanded(TreeEntries::at(tree, {0, 0}), true);
        clickAt(tree->viewport(), Qt::LeftButton, tree->visualRect(zhang).center());
        QCOMPARE(name->text(), u"张一"_s);

        clickPage(*m_window, MainWindow::Diagnosis);
        clickPage(*m_window, MainWindow::Records);
        // An item view may make an item current by itself when it gains the focus. That must not
        // count as a choice here, or 王十 would replace 张一 in the name box.
        QCOMPARE(QApplication::focusWidget(), m_results);
        QCOMPARE(m_results->currentItem(), nullptr);
        QCOMPARE(tree->currentIndex(), zhang);
        QCOMPARE(name->text(), u"张一"_s);

        // Keys while the list has the focus choose, and so does a click.
        QTest::keyClick(m_window->windowHandle(), Qt::Key_Down);
        // With no current item, the Down key lands on the first row, 王十.
        QCOMPARE(m_results->currentItem(), m_results->topLevelItem(0));
        QCOMPARE(name->text(), u"王十"_s);
        clickAt(m_results->viewport(), Qt::LeftButton,
                m_results->visualItemRect(m_results->topLevelItem(1)).center());
        QCOMPARE(name->text(), u"李十六"_s);
        QVERIFY(tree->currentIndex().data().toString().contains(u"李十六"_s));
    }

    // Clearing empties the keyword and the results but leaves 张 in the name box, so pressing
    // search again without typing finds 张一.
    void clearKeepsTheName()
    {
        type("搜姓名编辑框", u"张"_s);
        type("关键字编辑框", u"女"_s);
        search();
        clickAt(control<QPushButton>(*m_window, "清空按钮"));
        QCOMPARE(control<QLineEdit>(*m_window, "搜姓名编辑框")->text(), u"张"_s);
        QVERIFY(control<QLineEdit>(*m_window, "关键字编辑框")->text().isEmpty());
        QCOMPARE(m_results->topLevelItemCount(), 0);
        search();
        QCOMPARE(captions(), QStringList{u"张一"_s});
    }
};

GUI_TEST_MAIN(TestSearch)
#include "tst_search.moc"
