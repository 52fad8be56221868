/*
 * Moves the mouse over controls of the main window and checks the text this leaves in the status
 * line, the label 提示透明标签. Before each test, init starts a window, waits for the video, opens the
 * diagnosis page and empties the line, so what a test reads was put there by its own steps. Three
 * outcomes are told apart: a control with a hint writes it, certain containers clear the line, and
 * other controls leave it as it is. Some hints are composed from the current caption or paper
 * size.
 */
#include "GuiTestCase.h"

#include "gui/capture/VideoController.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>

using namespace Qt::StringLiterals;

class TestStatusHints : public GuiTestCase
{
    Q_OBJECT

private:
    // Points into the window that init has just started, so it has to be fetched again after each
    // start.
    QLabel *m_line = nullptr;

    // The pages are locked after a start, so they are unlocked first; otherwise the click on the
    // tab could not change the page.
    void showPage(int page)
    {
        m_window->unlockPages();
        clickPage(*m_window, page);
    }

private slots:
    // This slot takes the place of the one in GuiTestCase, so it has to call that one itself. The
    // variable is set here, ahead of the first start() in init.
    void initTestCase()
    {
        GuiTestCase::initTestCase();
        // The video buttons show their hints while the video runs, as at the machine.
        qputenv("VELTRANE_VIDEO_SOURCE", "test:720x576");
    }

    // The order matters: the line can only be looked up once the window exists, and it is emptied
    // last, because the clicks that choose the page may themselves leave a hint.
    void init()
    {
        GuiTestCase::init();
        start();
        // The video comes up some time after the start, so this polls for up to ten seconds
        // instead of checking once.
        QTRY_VERIFY_WITH_TIMEOUT(m_window->diagnosisPage().video().isVideoOn(), 10000);
        m_line = control<QLabel>(*m_window, "提示透明标签");
        showPage(MainWindow::Diagnosis);
        control<QStackedWidget>(*m_window, "器官高级选择夹")->setCurrentIndex(0);
        m_line->clear();
    }

    // Each row names a control and its full hint. The names are object names, which the test looks
    // up at run time, so a renamed control fails there and not at compile time.
    void hoverShowsTheControlsHint_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("hint");
        const QString organ = u"器官正常左击勾选；器官异常右击弹出疾病列表框，勾选疾病项后点击确定并退出。"_s;
        QTest::newRow("liver") << u"肝脏选择框"_s << organ;
        QTest::newRow("left leg vessels") << u"左下肢选择框"_s << organ;
        QTest::newRow("pleural effusion") << u"胸水选择框"_s << u"有胸腔积液直接勾选。"_s;
        QTest::newRow("ovulation") << u"排卵选择框"_s
                                   << u"勾选测排卵选择框后描述双侧卵巢情况，故不用再勾选左右附件选择框。"_s;
        QTest::newRow("next organ page") << u"图形按钮1"_s << u"点击翻到下一页。"_s;
        QTest::newRow("previous organ page") << u"图形按钮2"_s << u"点击回到上一页。"_s;
        QTest::newRow("age unit") << u"岁标签"_s << u"右击<年龄>标签，年龄单位可选择岁/月/天。"_s;
        QTest::newRow("referring physician")
            << u"送检医师组合框"_s
            << u"指定送检科室后，科室中医师名单自动呈现在下拉列表中，新名单只需输入一次。"_s;
        QTest::newRow("findings box") << u"超声所见编辑框"_s << u"右击<超声所见输入框>可设置输入字体大小。"_s;
        QTest::newRow("remark caption") << u"备注透明标签"_s << u"双击<备注>标签可清空备注输入框中的内容。"_s;
        QTest::newRow("diagnosis canvas")
            << u"诊断画板"_s
            << u"诊断图片为一幅时双击可清除，诊断图片为两幅时，其中一幅图片被双击，可将其清除。"_s;
        QTest::newRow("clear and delete") << u"清空且删除按钮"_s
                                          << u"点击<清空且删除图片>按钮可清空图片列表项目同时删除桌面<"
                                             "超声检查图片>文件夹中的相应图片文件。"_s;
        QTest::newRow("clear, keep files") << u"清空不删除按钮"_s
                                           << u"点击<清空不删除图片>按钮可清空图片列表项目但不删除桌面<"
                                              "超声检查图片>文件夹中的相应图片文件。"_s;
        QTest::newRow("grab")
            << u"采集图像按钮"_s
            << u"单击<采集图像>按钮将当前图像保存到桌面<超声检查图片>文件夹，显示在图片列表框中。"
               "右击可选择采集方式。"_s;
        QTest::newRow("video format")
            << u"视频格式按钮"_s << u"单击<视频格式>按钮可设置视频图像分辨率、色彩、压缩等。"_s;
        QTest::newRow("new") << u"新建按钮"_s
                             << u"左键单击<新建>按钮只初始化不截图，右键单击<新建>按钮则初始化并截图。"_s;
        // This hint and the next one are composed: they name the current address caption and paper
        // size, here the defaults 地址 and 16开. composedHintsFollowTheCurrentState covers the other
        // values.
        QTest::newRow("address, default caption")
            << u"地址编辑框"_s << u"右击<地址>标签，可选择“地址/住院号/门诊号/床号”等标题。"_s;
        QTest::newRow("print, 16开") << u"打印诊断报告按钮"_s
                                     << u"当前按16开纸规格打印，右击<打印报告>按钮可以设置打印纸张大小。"_s;
    }

    void hoverShowsTheControlsHint()
    {
        QFETCH(QString, name);
        QFETCH(QString, hint);
        auto *target = m_window->findChild<QWidget *>(name);
        QVERIFY(target);
        // init leaves the first organ page open, so a hidden target is reached by turning one
        // page. A hint left by that click does no harm, because the hover must replace it with the
        // target's own.
        if (!target->isVisible()) // on the second organ page
            clickAt(control<QWidget>(*m_window, "图形按钮1"));
        QVERIFY(target->isVisible());
        hover(target);
        QCOMPARE(m_line->text(), hint);
    }

    void comboBoxesHintOverEveryPart_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("hint");
        QTest::newRow("department") << u"送检科室组合框"_s
                                    << u"每个送检科室只需输入一次，之后可在下拉列表中选择。"_s;
        QTest::newRow("referring physician")
            << u"送检医师组合框"_s
            << u"指定送检科室后，科室中医师名单自动呈现在下拉列表中，新名单只需输入一次。"_s;
        QTest::newRow("examining physician")
            << u"检查医师组合框"_s << u"每个检查医师姓名只需输入一次，之后可在下拉列表中选择。"_s;
    }

    // An editable combo box is two widgets to the mouse: the line edit over the text, and the box
    // itself around the arrow. Both have to give the same hint.
    void comboBoxesHintOverEveryPart()
    {
        QFETCH(QString, name);
        QFETCH(QString, hint);
        auto *box = m_window->findChild<QComboBox *>(name);
        // lineEdit() is null for a combo box that is not editable, so this check also guards the
        // hover below.
        QVERIFY(box && box->lineEdit());
        hover(box->lineEdit());
        QCOMPARE(m_line->text(), hint);
        // Emptied in between, so the second comparison cannot pass on the text the first hover
        // left.
        m_line->clear();
        hover(box, QPoint(box->width() - 4, box->height() / 2)); // the drop-down arrow
        QCOMPARE(m_line->text(), hint);
    }

    // The state is changed behind the window's back, without a click, so the hint can only be
    // right if it is put together at the moment of the hover.
    void composedHintsFollowTheCurrentState()
    {
        control<QLabel>(*m_window, "地址标签")->setText(u"住院号"_s);
        hover(control<QWidget>(*m_window, "地址标签"));
        QCOMPARE(m_line->text(), u"右击<住院号>标签，可选择“地址/住院号/门诊号/床号”等标题。"_s);
        control<QLabel>(*m_window, "地址标签")->setText(u"地址"_s);

        m_window->preferences().setPaperA4(true);
        hover(control<QWidget>(*m_window, "打印诊断报告按钮"));
        QCOMPARE(m_line->text(), u"当前按A4纸规格打印，右击<打印报告>按钮可以设置打印纸张大小。"_s);
        m_window->preferences().setPaperA4(false);
    }

    // The points are in the container's own coordinates and have to miss its child controls, or
    // the child would get the move. Most lie 2 pixels from the left edge for that reason. A change
    // of layout can put a control under one of them.
    void containersClearTheHint_data()
    {
        QTest::addColumn<QString>("container");
        QTest::addColumn<QPoint>("at");
        QTest::newRow("shortcut group") << u"快捷分组框"_s << QPoint(2, 151);
        QTest::newRow("organ pages, between the boxes") << u"器官高级选择夹"_s << QPoint(2, 133);
        QTest::newRow("diagnosis group") << u"诊断分组框"_s << QPoint(2, 604);
        // Right of 记录备案按钮: the bare 诊断 page.
        QTest::newRow("diagnosis page") << u"高级选择夹1"_s << QPoint(900, 655);
    }

    void containersClearTheHint()
    {
        QFETCH(QString, container);
        QFETCH(QPoint, at);
        // Fills the line first; on an empty line the check for clearing would pass even if the
        // container did nothing.
        hover(control<QWidget>(*m_window, "肝脏选择框"));
        QVERIFY(!m_line->text().isEmpty());
        hover(m_window->findChild<QWidget *>(container), at);
        QCOMPARE(m_line->text(), QString());
    }

    void moveOverAControlDoesNotReachItsContainer()
    {
        // The organ box lies inside two clearing containers: its hint must survive them.
        clickAt(control<QWidget>(*m_window, "图形按钮1"));
        // Qt passes a mouse event that a widget does not accept on to its parent. If the move went
        // on that way, a container would wipe the hint just written.
        hover(control<QWidget>(*m_window, "腹水选择框"));
        QCOMPARE(m_line->text(), u"有腹腔积液直接勾选。"_s);
    }

    // The same widget and the same point behave differently by page: on the setup page the text
    // stays, on the diagnosis page it goes. The marker text is set after each page change, so only
    // the hover can remove it.
    void tabControlClearsOnlyOnTheDiagnosisPage()
    {
        // Near the bottom right corner, where no control lies on either page.
        auto *pages = control<QTabWidget>(*m_window, "高级选择夹1");
        const QPoint corner(pages->width() - 3, pages->height() - 3);
        showPage(MainWindow::Setup);
        m_line->setText(u"保留"_s);
        hover(pages, corner);
        QCOMPARE(m_line->text(), u"保留"_s);
        showPage(MainWindow::Diagnosis);
        m_line->setText(u"保留"_s);
        hover(pages, corner);
        QCOMPARE(m_line->text(), QString());
    }

    void controlWithoutHintLeavesTheLine()
    {
        m_line->setText(u"已采集"_s);
        showPage(MainWindow::Records);
        // Set again after the page change, so the comparison judges the hover alone. The text is
        // no hint, which shows that a control without one must not wipe what stands in the line.
        m_line->setText(u"已采集"_s);
        hover(control<QWidget>(*m_window, "搜姓名编辑框"));
        QCOMPARE(m_line->text(), u"已采集"_s);
    }
};

GUI_TEST_MAIN(TestStatusHints)
#include "tst_statushints.moc"
