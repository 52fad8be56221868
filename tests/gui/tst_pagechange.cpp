/*
 * Checks what a page change does in the main window besides showing the page: it locks tabs, moves
 * the focus, refreshes the paper box and empties the hint line. Each test starts its own window,
 * and where locked pages are needed it calls unlockPages directly instead of going through the
 * login box.
 */
#include "GuiTestCase.h"

#include <QComboBox>
#include <QLabel>
#include <QTabWidget>

using namespace Qt::StringLiterals;

class TestPageChange : public GuiTestCase
{
    Q_OBJECT

private slots:
    void returningToLoginLocksThePagesAgain()
    {
        const auto window = start();
        auto *pages = control<QTabWidget>(*window, "高级选择夹1");

        // What a successful login leaves behind.
        window->session().logIn();
        // Must come before the click on 诊断: a locked tab does not open, as helpPageIsAlwaysOpen
        // shows.
        window->unlockPages();
        clickPage(*window, MainWindow::Diagnosis);
        for (int page = 1; page <= 4; ++page)
            QVERIFY(pages->isTabEnabled(page));

        clickPage(*window, MainWindow::Login);
        // Tabs 1 to 4 are the ones the login guards. Help is checked apart because it stays
        // enabled.
        for (int page = 1; page <= 4; ++page)
            QVERIFY(!pages->isTabEnabled(page));
        QVERIFY(pages->isTabEnabled(MainWindow::Help));
        QCOMPARE(window->focusWidget(), control<QWidget>(*window, "登陆码编辑框"));
    }

    void helpPageIsAlwaysOpen()
    {
        const auto window = start();
        auto *pages = control<QTabWidget>(*window, "高级选择夹1");
        clickPage(*window, MainWindow::Help);
        QCOMPARE(pages->currentIndex(), int(MainWindow::Help));
        // No login took place, so the click on the locked tab changes nothing and Help stays the
        // current page.
        clickPage(*window, MainWindow::Diagnosis);
        QCOMPARE(pages->currentIndex(), int(MainWindow::Help));
    }

    void setupPageShowsThePaperInUse()
    {
        const auto window = start();
        window->unlockPages();
        auto *pages = control<QTabWidget>(*window, "高级选择夹1");
        auto *paper = control<QComboBox>(*window, "报告单纸张组合框");
        window->preferences().setPaperA4(true); // as the paper menu of the 诊断 page leaves it
        clickPage(*window, MainWindow::Setup);
        QCOMPARE(paper->currentText(), u" A4纸"_s);
        // The tab control takes the focus through its header strip.
        QCOMPARE(window->focusWidget(), pages->focusProxy() ? pages->focusProxy() : pages);

        // Leaving 设置 makes the next click on it a real page change, which brings the box up to
        // date. The way leads over the login page, which locks the tabs, so they have to be
        // unlocked again.
        clickPage(*window, MainWindow::Login);
        window->unlockPages();
        window->preferences().setPaperA4(false);
        clickPage(*window, MainWindow::Setup);
        QCOMPARE(paper->currentText(), u"16开纸"_s);
    }

    void recordsPageFocusesTheResults()
    {
        const auto window = start();
        window->unlockPages();
        clickPage(*window, MainWindow::Records);
        QCOMPARE(window->focusWidget(), control<QWidget>(*window, "搜索结果超级列表框"));
    }

    void everyPageChangeClearsTheHintLine()
    {
        const auto window = start();
        auto *line = control<QLabel>(*window, "提示透明标签");
        // The label has to hold some text first, otherwise the empty line at the end would prove
        // nothing.
        line->setText(u"当前按A4纸规格打印，"_s);
        clickPage(*window, MainWindow::Help);
        QCOMPARE(line->text(), QString());
    }
};

GUI_TEST_MAIN(TestPageChange)
#include "tst_pagechange.moc"
