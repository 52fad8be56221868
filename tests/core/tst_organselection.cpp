/*
 * Checks which organs are ticked and which diseases are chosen for them, without any window.
 * Opening an organ's list and ticking items puts marker characters into that organ's slot;
 * confirming closes the list, ticks the organ if its slot holds something, and applies the
 * exclusions between organs. A click on an organ changes its tick directly, and can also clear the
 * slot of an organ it excludes and hide that organ's open list. The tests read the outcome from
 * slot, tick and caption colour.
 */
#include "core/organs/DiseaseLists.h"
#include "core/organs/DiseaseMarkers.h"
#include "core/organs/Organ.h"
#include "core/organs/OrganSelection.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestOrganSelection : public QObject
{
    Q_OBJECT

private:
    // Opens the list of an organ and ticks the given positions in that order.
    static void choose(OrganSelection &s, int organ, std::initializer_list<int> positions)
    {
        // No other organ's list may be open, or the call is refused and this check fails. The
        // failure returns from choose() alone, and the calling test goes on. Positions count from
        // 1.
        QVERIFY(s.openDiseaseList(organ));
        for (int p : positions)
            s.itemTickChanged(p, true);
    }

private slots:
    void markers_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("marker");
        QTest::newRow("first") << 1 << u"a"_s;
        QTest::newRow("x, the last in use") << 24 << u"x"_s;
        QTest::newRow("digit") << 27 << u"0"_s;
        QTest::newRow("symbol") << 37 << u"~"_s;
        QTest::newRow("backslash") << 53 << u"\\"_s;
        QTest::newRow("greek") << 54 << u"α"_s;
        QTest::newRow("last") << 63 << u"μ"_s;
    }
    void markers()
    {
        QFETCH(int, position);
        QFETCH(QString, marker);
        QCOMPARE(DiseaseMarkers::marker(position), marker);
        QCOMPARE(DiseaseMarkers::position(marker), position);
    }

    void listSizes_data()
    {
        QTest::addColumn<int>("organ");
        QTest::addColumn<int>("size");
        // Indexed directly by organ number, with 0 for an organ without a list. The largest size
        // is 24, which is why x, the 24th letter, is the last marker in use.
        const int sizes[] = {0,  24, 13, 9,  12, 23, 23, 14, 5, 10, 9,  8,  1,  23, 15, 15, 0, 13,
                             13, 11, 16, 11, 22, 6,  14, 5,  5, 13, 13, 16, 12, 12, 23, 0,  0};
        for (int organ = Organ::First; organ <= Organ::Last; ++organ)
            QTest::addRow("organ %d", organ) << organ << sizes[organ];
    }
    void listSizes()
    {
        QFETCH(int, organ);
        QFETCH(int, size);
        QCOMPARE(DiseaseLists::entries(organ).size(), size);
        QCOMPARE(DiseaseLists::hasList(organ), size > 0);
    }

    void tickingKeepsOrderAndUniqueness()
    {
        OrganSelection s;
        choose(s, Organ::Liver, {3, 1});
        // c stands for position 3 and a for position 1: markers keep the order of ticking and are
        // not sorted. Ticking 1 again must not add a second a.
        QCOMPARE(s.slot(Organ::Liver), u"ca"_s);
        s.itemTickChanged(1, true);
        QCOMPARE(s.slot(Organ::Liver), u"ca"_s);
        s.itemTickChanged(3, false);
        QCOMPARE(s.slot(Organ::Liver), u"a"_s);
        QCOMPARE(s.captionColour(Organ::Liver), OrganSelection::Blue);
        // Choosing a disease colours the caption at once, but the organ itself is not ticked
        // before the confirmation.
        QVERIFY(!s.isTicked(Organ::Liver));
    }

    void reopeningTicksTheChosenItems()
    {
        OrganSelection s;
        choose(s, Organ::Gallbladder, {5, 2});
        s.confirmAndClose();
        QVERIFY(s.openDiseaseList(Organ::Gallbladder));
        const QList<bool> ticks = s.itemTicks();
        QCOMPARE(ticks.size(), 13);
        // itemTicks() counts from 0, so positions 2 and 5 are indexes 1 and 4.
        for (int i = 0; i < ticks.size(); ++i)
            QCOMPARE(ticks[i], i == 1 || i == 4);
    }

    void rightClickIgnoredWhileOpenOrWithoutList()
    {
        OrganSelection s;
        QVERIFY(!s.openDiseaseList(Organ::Ovulation));
        QVERIFY(!s.openDiseaseList(Organ::PleuralEffusion));
        QVERIFY(!s.openDiseaseList(Organ::Ascites));
        // 0 means that no list has been opened yet; the refused calls leave it untouched.
        QCOMPARE(s.currentOrgan(), 0);
        QVERIFY(s.openDiseaseList(Organ::Liver));
        QVERIFY(!s.openDiseaseList(Organ::Spleen));
        QCOMPARE(s.currentOrgan(), int(Organ::Liver));
        // An open list blocks the page change until confirmAndClose().
        QVERIFY(!s.canChangePage());
    }

    void confirmWithoutDiseaseLeavesTheBox_data()
    {
        QTest::addColumn<bool>("tickedBefore");
        QTest::newRow("ticked stays ticked") << true;
        QTest::newRow("unticked stays unticked") << false;
    }
    void confirmWithoutDiseaseLeavesTheBox()
    {
        QFETCH(bool, tickedBefore);
        OrganSelection s;
        if (tickedBefore)
            s.organClicked(Organ::Liver, true);
        QVERIFY(s.openDiseaseList(Organ::Liver));
        s.confirmAndClose();
        QVERIFY(!s.isDiseaseBoxVisible());
        // With an empty slot the confirmation just closes the list: it neither ticks nor unticks
        // the organ, and the caption stays black.
        QCOMPARE(s.isTicked(Organ::Liver), tickedBefore);
        QCOMPARE(s.captionColour(Organ::Liver), OrganSelection::Black);
        QVERIFY(s.canChangePage());
    }

    void confirmOnPregnancyStageExcludesTheOthers()
    {
        OrganSelection s;
        for (int organ :
             {Organ::Uterus, Organ::VeryEarlyPregnancy, Organ::EarlyMidPregnancy, Organ::MidLatePregnancy}) {
            choose(s, organ, {1});
            s.confirmAndClose();
        }
        QVERIFY(s.isTicked(Organ::MidLatePregnancy));
        // EarlyPregnancy comes last, and its confirmation has to clear tick, slot and colour of
        // the other four, which had a disease chosen in the loop above.
        choose(s, Organ::EarlyPregnancy, {2});
        s.confirmAndClose();
        QVERIFY(s.isTicked(Organ::EarlyPregnancy));
        QCOMPARE(s.captionColour(Organ::EarlyPregnancy), OrganSelection::Blue);
        for (int organ :
             {Organ::Uterus, Organ::VeryEarlyPregnancy, Organ::EarlyMidPregnancy, Organ::MidLatePregnancy}) {
            QVERIFY(!s.isTicked(organ));
            QVERIFY(s.slot(organ).isEmpty());
            QCOMPARE(s.captionColour(organ), OrganSelection::Black);
        }
    }

    void confirmOnAdnexaUnticksOvulation()
    {
        OrganSelection s;
        // Ovulation has no disease list, so a click ticks it. Confirming a disease for an adnexa
        // must untick it, just as a click on an adnexa does.
        s.organClicked(Organ::Ovulation, true);
        choose(s, Organ::LeftAdnexa, {1});
        s.confirmAndClose();
        QVERIFY(s.isTicked(Organ::LeftAdnexa));
        QVERIFY(!s.isTicked(Organ::Ovulation));
    }

    void clearAllItemsKeepsTheBoxOpen()
    {
        OrganSelection s;
        s.organClicked(Organ::Liver, true);
        choose(s, Organ::Liver, {2, 5});
        s.clearAllItems();
        QVERIFY(s.isDiseaseBoxVisible());
        QVERIFY(s.slot(Organ::Liver).isEmpty());
        QCOMPARE(s.captionColour(Organ::Liver), OrganSelection::Black);
        // Clearing the items takes away the diseases, not the organ's own tick.
        QVERIFY(s.isTicked(Organ::Liver));
        QVERIFY(!s.itemTicks().contains(true));
    }

    void untickingTheOpenOrganClearsItsItems()
    {
        OrganSelection s;
        s.organClicked(Organ::Spleen, true);
        choose(s, Organ::Spleen, {1, 4});
        s.organClicked(Organ::Spleen, false);
        // The list stays open because the organ unticked is the one it belongs to; an organ
        // excluded by another one loses its list, as in the next test.
        QVERIFY(s.isDiseaseBoxVisible());
        QVERIFY(s.slot(Organ::Spleen).isEmpty());
        QVERIFY(!s.itemTicks().contains(true));
        QCOMPARE(s.captionColour(Organ::Spleen), OrganSelection::Black);
    }

    void tickingUterusHidesTheBoxOfAPregnancyStage()
    {
        OrganSelection s;
        choose(s, Organ::EarlyPregnancy, {3});
        s.organClicked(Organ::Uterus, true);
        QVERIFY(!s.isDiseaseBoxVisible());
        QVERIFY(s.slot(Organ::EarlyPregnancy).isEmpty());
        QCOMPARE(s.captionColour(Organ::EarlyPregnancy), OrganSelection::Black);
    }

    void tickingAPregnancyStageKeepsItsOwnSlot()
    {
        OrganSelection s;
        choose(s, Organ::Uterus, {2});
        // The exclusions this click sets off must spare the clicked organ itself, so its b and its
        // open list remain.
        s.organClicked(Organ::Uterus, true);
        QCOMPARE(s.slot(Organ::Uterus), u"b"_s);
        QCOMPARE(s.captionColour(Organ::Uterus), OrganSelection::Blue);
        QVERIFY(s.isDiseaseBoxVisible());
    }

    void ovulationAndAdnexaExcludeEachOther()
    {
        OrganSelection s;
        s.organClicked(Organ::RightAdnexa, true);
        choose(s, Organ::LeftAdnexa, {1});
        s.confirmAndClose();
        // Opened again so that the click on Ovulation meets an open list of an organ it excludes,
        // besides RightAdnexa, which is ticked without a disease.
        QVERIFY(s.openDiseaseList(Organ::LeftAdnexa));
        s.organClicked(Organ::Ovulation, true);
        QVERIFY(!s.isDiseaseBoxVisible());
        QVERIFY(!s.isTicked(Organ::RightAdnexa));
        QVERIFY(!s.isTicked(Organ::LeftAdnexa));
        QVERIFY(s.slot(Organ::LeftAdnexa).isEmpty());
        QCOMPARE(s.captionColour(Organ::LeftAdnexa), OrganSelection::Black);
        s.organClicked(Organ::RightAdnexa, true);
        QVERIFY(!s.isTicked(Organ::Ovulation));
    }

    void effusionsTurnBlueWhileTicked_data()
    {
        QTest::addColumn<int>("organ");
        QTest::newRow("胸腔积液") << int(Organ::PleuralEffusion);
        QTest::newRow("腹腔积液") << int(Organ::Ascites);
    }
    void effusionsTurnBlueWhileTicked()
    {
        QFETCH(int, organ);
        OrganSelection s;
        // The two effusions have no list, so their caption follows the tick. Liver, ticked without
        // a disease, stays black.
        s.organClicked(organ, true);
        QCOMPARE(s.captionColour(organ), OrganSelection::Blue);
        QVERIFY(s.isTicked(organ));
        s.organClicked(organ, false);
        QCOMPARE(s.captionColour(organ), OrganSelection::Black);
    }

    void diseaseBoxPosition()
    {
        QCOMPARE(OrganSelection::diseaseBoxPosition({10, 517}, {67, 7}, {24, 12}, 240), QPoint(91, 294));
    }

    void resetClearsEverything()
    {
        OrganSelection s;
        // The steps up to reset() leave a confirmed disease, a ticked effusion and an open,
        // unconfirmed list behind, so there is something of each kind to clear.
        s.organClicked(Organ::Heart, true);
        choose(s, Organ::Heart, {1});
        QCOMPARE(s.slot(Organ::Heart), u"a"_s);
        s.confirmAndClose();
        s.organClicked(Organ::PleuralEffusion, true);
        choose(s, Organ::Liver, {1});
        s.reset();
        QVERIFY(!s.isDiseaseBoxVisible());
        for (int n = 1; n <= Organ::SlotCount; ++n)
            QVERIFY(s.slot(n).isEmpty());
        for (int organ = Organ::First; organ <= Organ::Last; ++organ) {
            QVERIFY(!s.isTicked(organ));
            QCOMPARE(s.captionColour(organ), OrganSelection::Black);
        }
        // reset() hides the list but keeps the number of the organ last opened; it does not go
        // back to 0.
        QCOMPARE(s.currentOrgan(), int(Organ::Liver));
    }
};

QTEST_APPLESS_MAIN(TestOrganSelection)
#include "tst_organselection.moc"
