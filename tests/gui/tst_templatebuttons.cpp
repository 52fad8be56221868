/*
 * Ticks organs on the diagnosis page, presses the three template buttons and compares the text in
 * the matching box. A test starts the window, with settings if the report type matters, ticks
 * organs by clicking them, may choose diseases through the right-click list, and then presses a
 * button. Findings and impression are added after existing text, while the remarks are replaced.
 * Whether the report is a colour or a B report changes both findings and impression.
 */
#include "GuiTestCase.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>

using namespace Qt::StringLiterals;

namespace
{
// The findings for a ticked liver with no disease chosen. The measurements are blanks, a bare mm
// with no number, and there is no line end, so whatever follows is joined directly.
const QString liverNormal = u"肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，被膜光滑连续，实质回声均匀，"
                            u"肝内管状结构无扩张，门脉主干内径mm，胆总管内径mm。"_s;
// Closes the findings of a colour report only; a B report ends after the organ text.
const QString cdfiSummary = u"CDFI：上述脏器未探及异常血流信号。"_s;
const QString fetalNormal =
    u"宫内可见1个胎儿，胎方位位，颅骨光环完整，双顶径mm，脊椎骨可显示，顶臀长mm，股骨长mm，"
    u"可见胎心搏动及胎动，心率次/分，律齐，胎盘0级附着于壁，厚mm，羊水深径mm。"_s;
// This and the next text are only the opening of the remarks. The test compares with startsWith,
// so what follows them is left open.
const QString generalRemark = u"肥胖者及部分老年人组织透声性差可能明显影响图像清晰度。"_s;
const QString pregnancyRemark = u"胎方位、胎心、脐带绕颈、羊水量仅反映探查时的情况。"_s;
} // namespace

// 快速描述, 快速结论 and 快速备注 write what the ticked organs give into their boxes, with the
// boxes' own line ends, after what the boxes already hold.
class TestTemplateButtons : public GuiTestCase
{
    Q_OBJECT

private:
    // Looks the box up in the current window at each call, so it stays right after startOnPage has
    // made another window.
    QPlainTextEdit *box(const char *name) const { return control<QPlainTextEdit>(*m_window, name); }
    // Ticks by real clicks, in the order given. A click toggles, so the organs have to be unticked
    // beforehand. A failed check in here returns from this helper only; the calling test goes on.
    void tick(const QStringList &organs) const
    {
        for (const QString &name : organs) {
            // The names may be spread over both organ pages in any order. The page is turned only
            // when the box is hidden: from page 0 with 图形按钮1, from the other with 图形按钮2.
            auto *organ = m_window->findChild<QCheckBox *>(name);
            QVERIFY2(organ, qPrintable(name));
            // The boxes of the other organ page are reached with its picture button.
            if (!organ->isVisible())
                press(control<QStackedWidget>(*m_window, "器官高级选择夹")->currentIndex() == 0
                          ? "图形按钮1"
                          : "图形按钮2");
            clickAt(organ);
        }
    }

private slots:
    // Empty settings mean a colour report, the default; bgdlx=1 makes it a B report, which drops
    // the CDFI sentence from the expected text.
    void describeAppendsTheFindings_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QStringList>("organs");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("nothing ticked keeps the box") << QString() << QStringList() << u"手写"_s << u"手写"_s;
        QTest::newRow("liver, colour report")
            << QString() << QStringList{u"肝脏选择框"_s} << QString() << liverNormal + cdfiSummary;
        QTest::newRow("liver, B report") << u"[set]\r\nbgdlx=1\r\n"_s << QStringList{u"肝脏选择框"_s}
                                         << u"旧\n"_s << u"旧\n"_s + liverNormal;
        // Pregnancy findings get their own heading and come first, then a blank line and the
        // heading for the mother. With organs of one kind only, as in the rows above, there are no
        // headings.
        QTest::newRow("fetus and mother on their own lines")
            << u"[set]\r\nbgdlx=1\r\n"_s << QStringList{u"早中孕选择框"_s, u"肝脏选择框"_s} << QString()
            << u"胎儿：\n"_s + fetalNormal + u"\n\n母体：\n"_s + liverNormal;
    }

    void describeAppendsTheFindings()
    {
        QFETCH(QString, settings);
        QFETCH(QStringList, organs);
        QFETCH(QString, before);
        QFETCH(QString, after);
        startOnPage(MainWindow::Diagnosis, settings);
        tick(organs);
        box("超声所见编辑框")->setPlainText(before);

        press("快速描述按钮");

        QCOMPARE(box("超声所见编辑框")->toPlainText(), after);
        QVERIFY(!box("超声所见编辑框")->toPlainText().contains(u'\r'));
    }

    // Nothing is put between the two copies, neither a space nor a line end, and text already
    // present is not recognised.
    void describeTwiceAppendsTwice()
    {
        startOnPage(MainWindow::Diagnosis, u"[set]\r\nbgdlx=1\r\n"_s);
        tick({u"肝脏选择框"_s});
        press("快速描述按钮");
        press("快速描述按钮");
        QCOMPARE(box("超声所见编辑框")->toPlainText(), liverNormal + liverNormal);
    }

    // The window starts with a colour report and the type is changed after the organ is ticked.
    // The missing CDFI sentence shows that the type is read at the press, not kept from the start
    // or the tick.
    void describeReadsTheReportTypeAtEachPress()
    {
        startOnPage(MainWindow::Diagnosis);
        tick({u"肝脏选择框"_s});
        m_window->preferences().setColourReport(false);
        press("快速描述按钮");
        QCOMPARE(box("超声所见编辑框")->toPlainText(), liverNormal);
    }

    // The normal text is taken first as a reference and the box emptied, because a second press
    // would append to it. The check asks only for other, non-empty text, so the wording for the
    // disease can change without breaking it.
    void describeUsesTheChosenDiseases()
    {
        startOnPage(MainWindow::Diagnosis);
        tick({u"肝脏选择框"_s});
        press("快速描述按钮");
        const QString normal = box("超声所见编辑框")->toPlainText();
        box("超声所见编辑框")->clear();

        clickAt(control<QCheckBox>(*m_window, "肝脏选择框"), Qt::RightButton);
        control<QListWidget>(*m_window, "疾病选择列表框")->item(1)->setCheckState(Qt::Checked);
        press("确认并退出按钮");
        press("快速描述按钮");

        QVERIFY(!box("超声所见编辑框")->toPlainText().isEmpty());
        QVERIFY(box("超声所见编辑框")->toPlainText() != normal);
    }

    // A diagnosis that rests on Doppler alone is not drafted from a B超 report.
    void concludeFollowsTheReportType_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("after");
        QTest::newRow("colour report") << QString() << u"1、右睾丸扭转。\n"_s;
        QTest::newRow("B report")
            << u"[set]\r\nbgdlx=1\r\n"_s
            << u"1、右睾丸体积增大伴精索扭曲增粗（睾丸扭转待排，建议彩色多普勒超声检查）。\n"_s;
    }
    // The same organ and the same list item are used for both rows; only the setting differs. The
    // colour report states the torsion, the B report describes what is visible and advises a
    // Doppler examination.
    void concludeFollowsTheReportType()
    {
        QFETCH(QString, settings);
        startOnPage(MainWindow::Diagnosis, settings);
        tick({u"右睾丸选择框"_s});
        clickAt(control<QCheckBox>(*m_window, "右睾丸选择框"), Qt::RightButton);
        control<QListWidget>(*m_window, "疾病选择列表框")->item(2)->setCheckState(Qt::Checked);
        press("确认并退出按钮");
        press("快速结论按钮");
        // QTEST compares directly with the column named here, which is why "after" has no QFETCH.
        QTEST(box("超声提示编辑框")->toPlainText(), "after");
    }

    // Normal organs are merged into one sentence by their short names, without number or line end.
    // A finding is a numbered item with a line end, and the count starts at 1 even when the box
    // already holds a line. The side in 侧胸腔积液 is left blank.
    void concludeAppendsTheImpression_data()
    {
        QTest::addColumn<QStringList>("organs");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("nothing ticked keeps the box") << QStringList() << u"手写"_s << u"手写"_s;
        QTest::newRow("four normal organs in one sentence")
            << QStringList{u"肝脏选择框"_s, u"胆囊选择框"_s, u"胰腺选择框"_s, u"脾脏选择框"_s} << QString()
            << u"肝、胆、胰、脾未见明显异常声像。"_s;
        QTest::newRow("an item ends its line")
            << QStringList{u"胸水选择框"_s} << u"前\n"_s << u"前\n1、侧胸腔积液。\n"_s;
        QTest::newRow("ovulation alone")
            << QStringList{u"排卵选择框"_s} << QString() << u"侧卵巢见优势/成熟卵泡。"_s;
    }

    void concludeAppendsTheImpression()
    {
        QFETCH(QStringList, organs);
        QFETCH(QString, before);
        QFETCH(QString, after);
        startOnPage(MainWindow::Diagnosis);
        tick(organs);
        box("超声提示编辑框")->setPlainText(before);

        press("快速结论按钮");

        QCOMPARE(box("超声提示编辑框")->toPlainText(), after);
    }

    void remarkReplacesTheRemarksBox_data()
    {
        QTest::addColumn<QStringList>("organs");
        QTest::addColumn<QString>("opening");
        QTest::newRow("no organ") << QStringList() << generalRemark;
        QTest::newRow("liver") << QStringList{u"肝脏选择框"_s} << generalRemark;
        QTest::newRow("late pregnancy") << QStringList{u"中晚孕选择框"_s} << pregnancyRemark;
        QTest::newRow("early mid pregnancy") << QStringList{u"早中孕选择框"_s} << pregnancyRemark;
    }

    // Handwritten text is put in first: the remarks must open with the template, so that text is
    // gone. The second press must give the same result as the first, which rules out appending.
    void remarkReplacesTheRemarksBox()
    {
        QFETCH(QStringList, organs);
        QFETCH(QString, opening);
        startOnPage(MainWindow::Diagnosis);
        tick(organs);
        box("备注编辑框")->setPlainText(u"手写的备注"_s);

        press("快速备注按钮");
        const QString once = box("备注编辑框")->toPlainText();
        press("快速备注按钮");

        QVERIFY2(once.startsWith(opening), qPrintable(once));
        QCOMPARE(box("备注编辑框")->toPlainText(), once);
    }

    // Liver and pregnancy are ticked together, and neither press may untick them. The remarks box
    // starts empty and has to stay so, as only its own button fills it.
    void buttonsChangeNothingButTheirBox()
    {
        startOnPage(MainWindow::Diagnosis);
        tick({u"肝脏选择框"_s, u"中晚孕选择框"_s});
        press("快速描述按钮");
        press("快速结论按钮");
        QVERIFY(control<QCheckBox>(*m_window, "肝脏选择框")->isChecked());
        QVERIFY(control<QCheckBox>(*m_window, "中晚孕选择框")->isChecked());
        QCOMPARE(box("备注编辑框")->toPlainText(), QString());
    }
};

GUI_TEST_MAIN(TestTemplateButtons)
#include "tst_templatebuttons.moc"
