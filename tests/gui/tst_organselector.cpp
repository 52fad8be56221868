/*
 * Tests the organ check boxes, the disease list that a right click opens beside them, and the
 * selection both feed. An organ owns a numbered slot, a string with one letter per ticked list
 * item, while its check box and its caption colour are kept separately. Tests change state through
 * clicks and keys, then compare slot, tick and colour, because an action may change one and leave
 * another. Items act on slot and colour at once, whereas the organ's own tick follows only on
 * confirming. Clicks on organs turn to the right page first, and this works only while the disease
 * box is closed.
 */
#include "GuiTestCase.h"

#include "gui/diagnosis/DiagnosisPage.h"
#include "gui/organs/OrganSelector.h"

#include <QCheckBox>
#include <QFrame>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace
{
// The two caption colours: blue for an organ with chosen items, or for a ticked one without a list
// such as 胸水选择框, and black otherwise.
const QColor black(0, 0, 0);
const QColor blue(0, 0, 255);
} // namespace

// The organ boxes and the disease box used as a physician uses them: left clicks on the boxes,
// a right press to open a list, ticks in the list, the buttons of the disease box and of 快捷.
class TestOrganSelector : public GuiTestCase
{
    Q_OBJECT

private:
    QCheckBox *organ(const char *name) const { return control<QCheckBox>(*m_window, name); }
    QFrame *diseaseBox() const { return control<QFrame>(*m_window, "疾病选择外形框"); }
    QListWidget *list() const { return control<QListWidget>(*m_window, "疾病选择列表框"); }
    QString slot(int number) const { return m_window->diagnosisPage().organs().selection().slot(number); }
    static QColor caption(const QCheckBox *box) { return box->palette().color(QPalette::WindowText); }

    void click(const char *name) const
    {
        // A box on the hidden page cannot be clicked, so its page is brought to the front first.
        showPageOf(organ(name));
        clickAt(organ(name));
    }
    void rightClick(const char *name) const
    {
        showPageOf(organ(name));
        clickAt(organ(name), Qt::RightButton);
    }

    // The physician turns the pages with the picture buttons; they work while the disease box is closed.
    void showPageOf(QCheckBox *box) const
    {
        // Two pages, so one press is enough: 图形按钮1 leads from page 0 to page 1 and 图形按钮2 leads
        // back.
        auto *pages = control<QStackedWidget>(*m_window, "器官高级选择夹");
        if (!pages->currentWidget()->isAncestorOf(box))
            press(pages->currentIndex() == 0 ? "图形按钮1" : "图形按钮2");
    }

    // The Space key on the current item ticks or unticks it, as a click on its tick does.
    void setItem(int position, bool ticked) const
    {
        // Positions count from 1 and rows from 0, so position 3 is row 2 and has the letter c in
        // the slot.
        QListWidgetItem *item = list()->item(position - 1);
        // A failing check in this helper returns from the helper only; the calling test runs on
        // and is marked as failed.
        QVERIFY(item);
        list()->setCurrentItem(item);
        // Space toggles, so it is sent only if the item is not yet in the wanted state.
        if ((item->checkState() == Qt::Checked) != ticked)
            QTest::keyClick(list(), Qt::Key_Space);
        QCOMPARE(item->checkState() == Qt::Checked, ticked);
    }

    QList<bool> itemTicks() const
    {
        QList<bool> ticks;
        for (int row = 0; row < list()->count(); ++row)
            ticks.append(list()->item(row)->checkState() == Qt::Checked);
        return ticks;
    }

private slots:
    void init()
    {
        // This slot hides the one in the base class, and Qt Test calls only this one before a test
        // or data row, so the base set-up has to be called by hand, and first.
        GuiTestCase::init();
        startOnPage(MainWindow::Diagnosis);
    }

    void rightClickOpensTheListBesideTheBox_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<int>("items");
        QTest::addColumn<QString>("firstItem");
        QTest::newRow("liver") << "肝脏选择框"_ba << QPoint(91, 294) << 24 << u"肝增大"_s;
        // The bowel box is on the second page, yet its list must open at the same place as the
        // liver's.
        QTest::newRow("bowel, same place on page 2")
            << "肠选择框"_ba << QPoint(91, 294) << 6 << u"空肠梗阻"_s;
        QTest::newRow("left kidney") << "左肾选择框"_ba << QPoint(406, 294) << 23 << u"左输尿管结石"_s;
        QTest::newRow("late pregnancy, bottom row")
            << "中晚孕选择框"_ba << QPoint(280, 394) << 22 << u"脐带绕颈"_s;
        QTest::newRow("right eye") << "右眼选择框"_ba << QPoint(344, 294) << 13 << u"白内障"_s;
        QTest::newRow("heart, one entry")
            << "心脏选择框"_ba << QPoint(406, 328) << 1 << u"心脏疾病通用模板"_s;
    }

    void rightClickOpensTheListBesideTheBox()
    {
        QFETCH(QByteArray, name);
        QFETCH(QPoint, place);
        QFETCH(int, items);
        QFETCH(QString, firstItem);

        rightClick(name.constData());

        QVERIFY(diseaseBox()->isVisible());
        QCOMPARE(diseaseBox()->pos(), place);
        QCOMPARE(list()->count(), items);
        QCOMPARE(list()->item(0)->text(), firstItem);
        // One false per expected entry: a freshly opened list has nothing ticked.
        QCOMPARE(itemTicks(), QList<bool>(items, false));
        // The right click opens the list but does not tick the organ.
        QVERIFY(!organ(name.constData())->isChecked());
    }

    void rightClickIsIgnored_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("ovulation") << "排卵选择框"_ba;
        QTest::newRow("pleural effusion") << "胸水选择框"_ba;
        QTest::newRow("ascites") << "腹水选择框"_ba;
    }

    void rightClickIsIgnored()
    {
        QFETCH(QByteArray, name);
        rightClick(name.constData());
        QVERIFY(!diseaseBox()->isVisible());
    }

    void rightClickWhileOpenKeepsTheOpenList()
    {
        rightClick("肝脏选择框");
        // Ignored because the liver's list is already open. The 24 entries are the liver's, the
        // gallbladder has 13, and the item ticked next goes to slot 1 and not to slot 2.
        rightClick("胆囊选择框");
        QCOMPARE(list()->count(), 24);
        QCOMPARE(diseaseBox()->pos(), QPoint(91, 294));
        setItem(1, true);
        QCOMPARE(slot(1), u"a"_s);
        QCOMPARE(slot(2), QString());
    }

    void itemTicksWriteTheSlotInTickOrderAndColourTheCaption()
    {
        rightClick("肝脏选择框");
        setItem(3, true);
        setItem(1, true);
        // Letters follow the order of ticking, not of the list: item 3 and then item 1 give "ca".
        // Unticking item 3 takes out just its c and leaves "a".
        QCOMPARE(slot(1), u"ca"_s);
        QCOMPARE(caption(organ("肝脏选择框")), blue);
        // Choosing items colours the caption but does not tick the organ; that waits for the
        // confirm button.
        QVERIFY(!organ("肝脏选择框")->isChecked());

        setItem(3, false);
        QCOMPARE(slot(1), u"a"_s);
        setItem(1, false);
        QCOMPARE(slot(1), QString());
        QCOMPARE(caption(organ("肝脏选择框")), black);
    }

    void reopeningTicksExactlyTheChosenItems()
    {
        rightClick("胆囊选择框");
        setItem(5, true);
        setItem(2, true);
        press("确认并退出按钮");
        rightClick("肝脏选择框");
        setItem(1, true);
        press("确认并退出按钮");

        rightClick("胆囊选择框");
        // Items 5 and 2 are rows 4 and 1 of 13. The ticks come back in list order, while the slot
        // keeps "eb", the order of ticking. The liver's list opened in between must not show
        // through.
        QList<bool> expected(13, false);
        expected[1] = expected[4] = true;
        QCOMPARE(itemTicks(), expected);
        QCOMPARE(slot(2), u"eb"_s);
    }

    void confirmTicksTheOrganAndCloses()
    {
        rightClick("胃选择框");
        setItem(2, true);
        press("确认并退出按钮");
        QVERIFY(!diseaseBox()->isVisible());
        QVERIFY(organ("胃选择框")->isChecked());
        QCOMPARE(caption(organ("胃选择框")), blue);
        QCOMPARE(slot(7), u"b"_s);
    }

    void confirmWithNothingTickedLeavesTheBoxAsItWas_data()
    {
        QTest::addColumn<bool>("tickedBefore");
        QTest::newRow("ticked") << true;
        QTest::newRow("unticked") << false;
    }

    void confirmWithNothingTickedLeavesTheBoxAsItWas()
    {
        QFETCH(bool, tickedBefore);
        // Brings the organ into the starting state of the row; the same outcome is then expected
        // for both, since an empty confirmation must neither set nor remove the tick.
        if (tickedBefore)
            click("脾脏选择框");
        rightClick("脾脏选择框");
        press("确认并退出按钮");
        QVERIFY(!diseaseBox()->isVisible());
        QCOMPARE(organ("脾脏选择框")->isChecked(), tickedBefore);
        QCOMPARE(caption(organ("脾脏选择框")), black);
    }

    void confirmingAPregnancyStageExcludesTheOthers()
    {
        click("子宫选择框");
        rightClick("早早孕选择框");
        setItem(1, true);
        press("确认并退出按钮");
        rightClick("早孕选择框");
        setItem(2, true);
        // Confirming the second stage unticks the uterus and the first stage and also empties slot
        // 19, where the first stage had left "a". Only slot 20 with item 2, "b", remains.
        press("确认并退出按钮");

        QVERIFY(organ("早孕选择框")->isChecked());
        QCOMPARE(caption(organ("早孕选择框")), blue);
        for (const char *other : {"子宫选择框", "早早孕选择框", "早中孕选择框", "中晚孕选择框"}) {
            QVERIFY2(!organ(other)->isChecked(), other);
            QCOMPARE(caption(organ(other)), black);
        }
        QCOMPARE(slot(19), QString());
        QCOMPARE(slot(20), u"b"_s);
    }

    void tickingAPregnancyPartnerClosesItsOpenList()
    {
        rightClick("早孕选择框");
        setItem(4, true);
        // Ticking a partner while the list is open closes it and drops the item just chosen, so
        // slot 20 goes from "d" back to empty without a confirmation.
        click("子宫选择框");
        QVERIFY(!diseaseBox()->isVisible());
        QCOMPARE(slot(20), QString());
        QCOMPARE(caption(organ("早孕选择框")), black);
        QVERIFY(organ("子宫选择框")->isChecked());
    }

    void ovulationAndAdnexaExcludeEachOther()
    {
        click("右附件选择框");
        click("左附件选择框");
        // Ovulation unticks both adnexa boxes at once; in the other direction a single side is
        // enough to untick ovulation.
        click("排卵选择框");
        QVERIFY(organ("排卵选择框")->isChecked());
        QVERIFY(!organ("右附件选择框")->isChecked());
        QVERIFY(!organ("左附件选择框")->isChecked());

        click("左附件选择框");
        QVERIFY(organ("左附件选择框")->isChecked());
        QVERIFY(!organ("排卵选择框")->isChecked());
    }

    void pleuralEffusionTurnsBlueWhileTicked()
    {
        click("胸水选择框");
        QVERIFY(organ("胸水选择框")->isChecked());
        // This box has no list, so the colour follows the tick itself and not a slot.
        QCOMPARE(caption(organ("胸水选择框")), blue);
        click("胸水选择框");
        QCOMPARE(caption(organ("胸水选择框")), black);
    }

    void clearAllItemsKeepsTheBoxOpenAndTheTick()
    {
        click("肝脏选择框");
        rightClick("肝脏选择框");
        setItem(2, true);
        setItem(6, true);
        // Empties slot, item ticks and colour, but neither closes the list nor unticks the organ.
        press("清空所有项按钮");
        QVERIFY(diseaseBox()->isVisible());
        QCOMPARE(itemTicks(), QList<bool>(24, false));
        QCOMPARE(slot(1), QString());
        QCOMPARE(caption(organ("肝脏选择框")), black);
        QVERIFY(organ("肝脏选择框")->isChecked());
    }

    void untickingTheOpenOrganUnticksItsItems()
    {
        click("甲状腺选择框");
        rightClick("甲状腺选择框");
        setItem(3, true);
        // The organ was ticked before its list opened, so this click unticks it. Its items go with
        // it, but the list stays open, unlike the one closed by a pregnancy partner.
        click("甲状腺选择框");
        QVERIFY(diseaseBox()->isVisible());
        QCOMPARE(itemTicks(), QList<bool>(8, false));
        QCOMPARE(slot(11), QString());
        QCOMPARE(caption(organ("甲状腺选择框")), black);
    }

    void clearSelectionResetsEverything()
    {
        click("肝脏选择框");
        rightClick("胆囊选择框");
        setItem(1, true);
        press("确认并退出按钮");
        click("胸水选择框");
        rightClick("肠选择框");
        // By now the states differ on purpose: a tick without items, a confirmed item, a blue box
        // without a list, and an unconfirmed item in an open list on the second page. The reset
        // has to clear them all.
        setItem(2, true);

        press("清空选择按钮");

        QVERIFY(!diseaseBox()->isVisible());
        for (QCheckBox *box : m_window->findChildren<QCheckBox *>()) {
            // The "tag" property marks the boxes to be checked; other check boxes in the window
            // are left out.
            if (!box->property("tag").isValid())
                continue;
            QVERIFY2(!box->isChecked(), qPrintable(box->objectName()));
            QCOMPARE(caption(box), black);
        }
        for (int number = 1; number <= 35; ++number)
            QCOMPARE(slot(number), QString());
    }

    void resetOrgansIsTheSameReset()
    {
        click("膀胱选择框");
        rightClick("膀胱选择框");
        setItem(1, true);
        // Called directly instead of through the button, with an unconfirmed item and the list
        // still open, and expected to leave the same clean state.
        m_window->diagnosisPage().organs().resetOrgans();
        QVERIFY(!diseaseBox()->isVisible());
        QVERIFY(!organ("膀胱选择框")->isChecked());
        QCOMPARE(caption(organ("膀胱选择框")), black);
        QCOMPARE(slot(9), QString());
    }

    void pictureButtonsTurnPagesOnlyWhileTheBoxIsClosed()
    {
        auto *pages = control<QStackedWidget>(*m_window, "器官高级选择夹");
        press("图形按钮1");
        QCOMPARE(pages->currentIndex(), 1);
        press("图形按钮2");
        QCOMPARE(pages->currentIndex(), 0);

        rightClick("肝脏选择框");
        // With the list open the press is ignored and the page stays at 0; once it is confirmed
        // shut, the same button works again.
        press("图形按钮1");
        QCOMPARE(pages->currentIndex(), 0);
        press("确认并退出按钮");
        press("图形按钮1");
        QCOMPARE(pages->currentIndex(), 1);
    }
};

GUI_TEST_MAIN(TestOrganSelector)
#include "tst_organselector.moc"
