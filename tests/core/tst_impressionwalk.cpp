/*
 * Table-driven checks of the Chinese text that ImpressionWalk::compose builds from ticked organs,
 * and of the remark and clear rules in Remarks. Rows about organs write their choices as a short
 * string, choicesFrom turns it into OrganChoices, and the test compares or inspects the resulting
 * text. The compose rows pin exact sentences, line ends included, for chosen combinations.
 * wellFormed instead loops over DiseaseLists, so a disease added there is checked without a new
 * row here. No choices are carried from one row to the next.
 */
#include "TemplateTestSupport.h"
#include "core/organs/DiseaseLists.h"
#include "core/organs/DiseaseMarkers.h"
#include "core/organs/Organ.h"
#include "core/templates/ImpressionWalk.h"
#include "core/templates/Remarks.h"

#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace
{
// "1 2:b !13:w": organ 1 ticked and normal, organ 2 ticked with 脂肪肝, slot 13 "w" on an unticked box.
OrganChoices choicesFrom(const QString &ticks)
{
    OrganChoices choices;
    // Empty parts are skipped because signable_data starts its joined strings with a space. An
    // empty string gives no tokens and leaves the choices as constructed.
    for (const QString &token : ticks.split(u' ', Qt::SkipEmptyParts)) {
        const bool unticked = token.startsWith(u'!');
        const QString body = unticked ? token.mid(1) : token;
        const int organ = body.section(u':', 0, 0).toInt();
        choices.setTicked(organ, !unticked);
        // Takes all that follows the first colon; without a colon the slot is set to an empty
        // string, which is how a row says "ticked and normal". The slot is set on unticked boxes
        // too, so that rows can prove the tick decides: "!13:w" keeps its w and must still not be
        // read.
        choices.setSlot(organ, body.section(u':', 1));
    }
    return choices;
}
} // namespace

class TestImpressionWalk : public QObject
{
    Q_OBJECT

private slots:
    // Makes any warning logged while a row runs fail that row. Qt Test drops the setting when a
    // test function ends, so it has to be made again in init rather than once at the start.
    void init() { QTest::failOnWarning(QRegularExpression(u".*"_s)); }

    // Expected texts follow one pattern. A text that ends with a disease item ends in "\r\n"; one
    // that ends with a normal, not-shown or pregnancy sentence has no line end. Such a sentence
    // takes a number when items stand before it, and none when it stands alone.
    void compose_data()
    {
        QTest::addColumn<QString>("organs");
        QTest::addColumn<QString>("expected");

        QTest::newRow("nothing ticked") << QString() << QString();
        QTest::newRow("four normal organs, no number")
            << u"1 2 3 4"_s << u"肝、胆、胰、脾未见明显异常声像。"_s;
        // Pairs are folded when both sides are ticked: 5 and 6 give 双肾 and 双输尿管, 14 and 15 give
        // 双侧附件, while 18 without 17 stays 左乳房.
        QTest::newRow("normal organs each set apart")
            << u"11 18 1 2 3 4 5 6 13 14 15"_s
            << u"甲状腺、左乳房、肝、胆、胰、脾、双肾、双输尿管、子宫、双侧附件未见明显异常声像。"_s;
        QTest::newRow("item, then the normal sentence numbered")
            << u"1:b 2"_s << u"1、脂肪肝。\r\n2、胆未见明显异常声像。"_s;
        // The typed order is 2, 1, 12 and the text order is 12, 1, 2, so neither the order of
        // ticking nor the organ number decides.
        QTest::newRow("numbers follow the walk order")
            << u"2:e 1:b 12:a"_s << u"1、心脏超声异常，请结合临床。\r\n2、脂肪肝。\r\n3、胆囊结石。\r\n"_s;
        QTest::newRow("gallbladder not shown alone") << u"2:m"_s << u"餐后胆囊未显示。"_s;
        // The slot holds e and m, yet no 胆囊结石 appears: a gallbladder that was not shown drops its
        // other diseases, and its phrase joins the normal sentence instead of becoming an item.
        QTest::newRow("gallbladder not shown after a normal organ")
            << u"1 2:em"_s << u"肝未见明显异常声像，餐后胆囊未显示。"_s;
        QTest::newRow("not-shown phrases in their order")
            << u"10:i 9:j 4:l 3:i"_s
            << u"胰腺因胃肠气干扰未显示，脾因肺下界掩盖未显示，膀胱无尿未显示，前列腺未显示。"_s;
        QTest::newRow("bowel alone") << u"23"_s << u"肠区扫查未见明显异常声像。"_s;
        QTest::newRow("bowel after a normal organ")
            << u"1 23"_s << u"肝未见明显异常声像，肠区扫查未发现明显异常声像。"_s;
        QTest::newRow("appendix normal") << u"8"_s << u"右下腹未见典型阑尾肿大声像。"_s;

        QTest::newRow("mid-late pregnancy alone") << u"22"_s << u"单活胎头位/臀位/横位中晚孕。"_s;
        QTest::newRow("mid-late pregnancy with a normal mother")
            << u"22 1"_s << u"单活胎头位/臀位/横位中晚孕。母体肝未见明显异常声像。"_s;
        // With a normal mother the pregnancy sentence leads, but once she has a disease it moves
        // behind the items and takes the last number.
        QTest::newRow("mid-late pregnancy with an abnormal mother")
            << u"22 1:b"_s << u"1、脂肪肝。\r\n2、单活胎头位/臀位/横位中晚孕。"_s;
        QTest::newRow("early-mid pregnancy wins over mid-late")
            << u"21 22"_s << u"单活胎头位/臀位/横位中孕（相当于孕周天）。"_s;
        QTest::newRow("early-mid pregnancy with a disease is an item")
            << u"21:f"_s << u"1、单活胎头位/臀位/横位中孕（相当于孕周天），脑膨出。\r\n"_s;
        QTest::newRow("early pregnancy with pouch fluid only")
            << u"20:i"_s << u"1、子宫直肠窝积液。\r\n2、宫内早孕。"_s;
        QTest::newRow("early pregnancy with a normal mother")
            << u"20 1"_s << u"宫内早孕。肝未见明显异常声像。"_s;
        // The losing box is dropped whole: the i of organ 20, which gives 子宫直肠窝积液 in an earlier
        // row, is not written either.
        QTest::newRow("very early pregnancy wins over early")
            << u"19 20:i"_s << u"宫腔内囊性回声（早早孕可能，请结合血hCG复查）。"_s;
        // Pouch fluid is not a disease of the uterus itself, so v alone still leaves 子宫 in the
        // normal sentence. In the next row h removes it, and the fibroid comes before the fluid
        // although v was typed first.
        QTest::newRow("uterus with pouch fluid only")
            << u"13:v"_s << u"1、子宫直肠窝积液。\r\n2、子宫未见明显异常声像。"_s;
        QTest::newRow("uterus item sets pouch fluid")
            << u"13:vh"_s << u"1、子宫浆膜下肌瘤。\r\n2、子宫直肠窝积液。\r\n"_s;

        // Kidney and ureter are judged apart on each side. A ureteric stone (a) keeps both the
        // right kidney and the right ureter out of the normal sentence, whereas a renal cyst (g),
        // two rows down, leaves the right ureter normal, giving 双输尿管.
        QTest::newRow("right ureteric stone, left kidney normal")
            << u"5:a 6"_s << u"1、右输尿管段结石。\r\n2、左肾、左输尿管未见明显异常声像。"_s;
        QTest::newRow("both kidneys normal") << u"5 6"_s << u"双肾、双输尿管未见明显异常声像。"_s;
        QTest::newRow("one kidney alone normal") << u"6"_s << u"左肾、左输尿管未见明显异常声像。"_s;
        QTest::newRow("right cyst, left normal: both ureters normal")
            << u"5:g 6"_s << u"1、右肾囊性占位（肾囊肿）。\r\n2、左肾、双输尿管未见明显异常声像。"_s;
        QTest::newRow("kidneys with equal slots")
            << u"5:f 6:f"_s << u"1、双肾结石。\r\n2、双输尿管未见明显异常声像。"_s;
        // Different slots give one sentence per side, right first, under a single number. The left
        // kidney is then left out of the normal sentence, as its ureter is dilated.
        QTest::newRow("kidneys with different slots")
            << u"5:f 6:c"_s << u"1、右肾结石。左输尿管段扩张。\r\n2、右输尿管未见明显异常声像。"_s;

        QTest::newRow("pleural effusion alone") << u"33"_s << u"1、侧胸腔积液。\r\n"_s;
        QTest::newRow("both effusions") << u"34 33"_s << u"1、侧胸腔积液。\r\n2、腹腔积液。\r\n"_s;
        QTest::newRow("ovulation alone") << u"16"_s << u"侧卵巢见优势/成熟卵泡。"_s;
        QTest::newRow("unclear uterus silences adnexa and ovulation")
            << u"13:w 14 16"_s << u"1、膀胱不充盈，子宫附件图像模糊难辨。\r\n"_s;
        QTest::newRow("unclear uterus on an unticked box is not read")
            << u"!13:w 14:a"_s << u"1、右附件囊性回声（卵泡囊肿可能）。\r\n"_s;
        QTest::newRow("diseases of an unticked adnexa box are not read")
            << u"14:a !15:c"_s << u"1、右附件囊性回声（卵泡囊肿可能）。\r\n"_s;

        QTest::newRow("body surface normal alone") << u"32"_s << u"体表肿胀处扫查未见明显异常声像。"_s;
        QTest::newRow("body surface after the normal sentence")
            << u"1 32"_s << u"肝未见明显异常声像。体表肿胀处扫查未见明显异常声像。"_s;
        QTest::newRow("one lower limb normal alone") << u"31"_s << u"左下肢血管扫查未见明显异常声像。"_s;
        QTest::newRow("both lower limbs normal") << u"30 31"_s << u"双下肢血管扫查未见明显异常声像。"_s;
        QTest::newRow("right lower limb diseased, left normal")
            << u"30:a 31"_s << u"1、右下肢动脉硬化闭塞症。\r\n2、左下肢血管扫查未见明显异常声像。"_s;

        // Organ 29 is one box for both sides, so a disease on the right alone makes the walk add
        // the left side as normal. Organ 24 behaves the same, and g with n folds into 双侧.
        QTest::newRow("neck plaque with the left side normal")
            << u"29:b"_s << u"1、右颈总动脉附壁斑块（狭窄程度：）。\r\n2、左侧颈动脉未见明显异常声像。"_s;
        QTest::newRow("seminal vesicle absent on the right")
            << u"24:g"_s << u"1、右精囊未探及。\r\n2、左侧精囊未见明显异常声像。"_s;
        QTest::newRow("seminal vesicles both absent") << u"24:gn"_s << u"1、双侧精囊未探及。\r\n"_s;

        QTest::newRow("right breast diseased, left normal")
            << u"17:a 18"_s << u"1、右乳腺小叶增生。\r\n2、左侧乳房未见明显异常声像。"_s;
        QTest::newRow("breasts with different slots")
            << u"17:a 18:h"_s << u"1、右乳腺小叶增生。左乳腺囊肿（BI-RADS 类）。\r\n"_s;
        QTest::newRow("the side stays through a breast item")
            << u"17:aj"_s << u"1、右乳腺小叶增生伴右乳腺实性占位（考虑乳腺纤维腺瘤可能，BI-RADS 类）。\r\n"_s;
        QTest::newRow("breasts with equal slots") << u"17:a 18:a"_s << u"1、双乳腺小叶增生。\r\n"_s;
        QTest::newRow("one breast normal") << u"18"_s << u"左乳房未见明显异常声像。"_s;

        QTest::newRow("eyes: right diseased, left normal")
            << u"27:a 28"_s << u"1、右眼白内障。\r\n2、左眼未见明显异常声像。"_s;
        QTest::newRow("eyes with equal slots") << u"27:a 28:a"_s << u"1、双眼白内障。\r\n"_s;
        QTest::newRow("testes with equal slots") << u"25:a 26:a"_s << u"1、双睾丸炎。\r\n"_s;
        // Slots are compared as strings: "ab" and "ba" differ, so the sides are not folded into
        // 双睾丸, although both sentences list the diseases in the same order.
        QTest::newRow("testes ticked in a different order count as different")
            << u"25:ab 26:ba"_s << u"1、右睾丸炎伴睾丸鞘膜积液。左睾丸炎伴睾丸鞘膜积液。\r\n"_s;

        QTest::newRow("adnexa normal") << u"14 15"_s << u"双侧附件未见明显异常声像。"_s;
        QTest::newRow("right adnexa diseased, left normal")
            << u"14:a 15"_s << u"1、右附件囊性回声（卵泡囊肿可能）。\r\n2、左附件未见明显异常声像。"_s;
        // A disease of both ovaries speaks for the left side as well, so ticking 15 as normal adds
        // no normal sentence.
        QTest::newRow("both ovaries from the right slot") << u"14:c 15"_s << u"1、双附件多囊卵巢。\r\n"_s;
        QTest::newRow("both ovaries from one box alone") << u"15:d"_s << u"1、双附件黄素囊肿。\r\n"_s;
        // The disease of both ovaries is written once and first, whichever box it comes from; what
        // remains in each slot follows with its own side.
        QTest::newRow("adnexa with equal slots")
            << u"14:ca 15:ca"_s
            << u"1、双附件多囊卵巢，右附件囊性回声（卵泡囊肿可能），左附件囊性回声（卵泡囊肿可能）。\r\n"_s;
        QTest::newRow("one box, both ovaries and a cyst")
            << u"14:ca"_s << u"1、双附件多囊卵巢，右附件囊性回声（卵泡囊肿可能）。\r\n"_s;
        QTest::newRow("both ovaries on the right, a cyst on the left")
            << u"14:c 15:a"_s << u"1、双附件多囊卵巢，左附件囊性回声（卵泡囊肿可能）。\r\n"_s;
        QTest::newRow("both ovaries on the left, a cyst on the right")
            << u"14:a 15:c"_s << u"1、双附件多囊卵巢，右附件囊性回声（卵泡囊肿可能）。\r\n"_s;
        QTest::newRow("adnexa with different one-side diseases")
            << u"14:a 15:e"_s
            << u"1、右附件囊性回声（卵泡囊肿可能）。左附件囊性占位（卵巢子宫内膜异位囊肿可能，O-RADS 类）。\r\n"_s;
    }
    void compose()
    {
        QFETCH(QString, organs);
        QTEST(ImpressionWalk::compose(choicesFrom(organs)), "expected");
    }

    // The report type reaches the organs whose diagnosis rests on Doppler alone.
    void composeUnderBMode()
    {
        QCOMPARE(ImpressionWalk::compose(choicesFrom(u"29:o 11"_s), ReportType::BMode),
                 u"1、右侧椎动脉血流方向未能评估（右锁骨下动脉窃血待排，建议彩色多普勒超声检查）。\r\n"
                 u"2、左侧颈动脉、甲状腺未见明显异常声像。"_s);
        QCOMPARE(ImpressionWalk::compose(choicesFrom(u"29:o 11"_s), ReportType::ColourDoppler),
                 u"1、右锁骨下动脉窃血。\r\n2、左侧颈动脉、甲状腺未见明显异常声像。"_s);
    }

    // Every disease through the walk, with a normal liver beside it: numbered items, then the
    // numbered normal sentence.
    void wellFormed_data()
    {
        QTest::addColumn<QString>("organs");
        for (int organ = Organ::First; organ <= Organ::Last; ++organ) {
            for (int i = 1; i <= DiseaseLists::entries(organ).size(); ++i) {
                const QString ticks = u"%1:%2"_s.arg(organ).arg(DiseaseMarkers::marker(i));
                QTest::addRow("%s", qPrintable(ticks)) << ticks;
                // Organ 1 is left out because its row would name it twice, and choicesFrom would
                // then set an empty slot after the disease.
                if (organ != Organ::Liver)
                    QTest::addRow("%s with liver", qPrintable(ticks)) << ticks + u" 1"_s;
            }
        }
    }
    void wellFormed()
    {
        QFETCH(QString, organs);
        const QString text = ImpressionWalk::compose(choicesFrom(organs));
        // The brackets make line ends and blanks at the edges of the text visible in a failure
        // message.
        const QString shown = u"[%1]"_s.arg(text);
        QVERIFY2(!text.isEmpty(), qPrintable(shown));
        // "：，" is a blank to fill in ("绒毛膜性：，羊膜性：").
        static const QRegularExpression doubled(u"(?!：，)[，。、；：][，。、；：]|、、"_s);
        QVERIFY2(!text.contains(doubled), qPrintable(shown));
        static const QRegularExpression item(u"^\\d+、.+。$"_s);
        const QStringList lines = text.split(u"\r\n"_s);
        for (qsizetype n = 0; n < lines.size(); ++n) {
            // A text ending in "\r\n" splits into one more, empty piece: "1、x。\r\n" gives two.
            // That last piece is allowed; an empty line further up is not.
            if (lines[n].isEmpty() && n == lines.size() - 1)
                continue;
            const bool numbered =
                lines[n].contains(item) && lines[n].startsWith(QString::number(n + 1) + u'、');
            // A sentence without a number passes when it is the whole text, as with "2:m".
            // Otherwise line n must start with n + 1, which catches gaps and repeated numbers.
            QVERIFY2(numbered || (lines.size() == 1 && lines[n].endsWith(u'。')), qPrintable(shown));
        }
    }

    void remark_data()
    {
        QTest::addColumn<QString>("organs");
        QTest::addColumn<QString>("starts");
        QTest::newRow("nothing ticked") << QString() << u"肥胖者及部分老年人"_s;
        QTest::newRow("mid-late pregnancy") << u"22"_s << u"胎方位、胎心、脐带绕颈"_s;
        QTest::newRow("early-mid pregnancy") << u"21 1"_s << u"胎方位、胎心、脐带绕颈"_s;
        QTest::newRow("early pregnancy gets the general remark") << u"20"_s << u"肥胖者及部分老年人"_s;
    }
    void remark()
    {
        QFETCH(QString, organs);
        QFETCH(QString, starts);
        const QString text = Remarks::quickRemark(choicesFrom(organs));
        QVERIFY2(text.startsWith(starts), qPrintable(text));
        QVERIFY(text.endsWith(u'。'));
        QVERIFY2(unsignable(text, false).isEmpty(), qPrintable(unsignable(text, false).join(u" "_s)));
    }

    // Every organ normal and with all its diseases, one at a time and all ticked at once.
    void signable_data()
    {
        QTest::addColumn<QString>("organs");
        QString allNormal;
        QString allDiseased;
        for (int organ = Organ::First; organ <= Organ::Last; ++organ) {
            // An organ without markers is written as its bare number, so its two rows carry the
            // same ticks.
            const QString markers = allMarkers(organ);
            const QString diseased =
                markers.isEmpty() ? QString::number(organ) : u"%1:%2"_s.arg(organ).arg(markers);
            allNormal += u" %1"_s.arg(organ);
            allDiseased += u" "_s + diseased;
            QTest::addRow("%d normal", organ) << QString::number(organ);
            QTest::addRow("%d all", organ) << diseased;
        }
        QTest::newRow("every organ normal") << allNormal;
        QTest::newRow("every organ, every disease") << allDiseased;
    }
    void signable()
    {
        QFETCH(QString, organs);
        const QString text = ImpressionWalk::compose(choicesFrom(organs));
        const QStringList faults = unsignable(text, false);
        QVERIFY2(faults.isEmpty(), qPrintable(u"%1 in [%2]"_s.arg(faults.join(u" "_s), text)));
    }

    void canClear_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("canClear");
        // Plain and ideographic spaces (U+3000) count as nothing, while tabs and line ends count
        // as content, so this rule is narrower than trimming all white space.
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("spaces only") << u"  \u3000 "_s << false;
        // Blank lines and tabs are something to clear: the box is not empty.
        QTest::newRow("line ends only") << u"\r\n \r\n"_s << true;
        QTest::newRow("tabs only") << u"\t \t"_s << true;
        QTest::newRow("text") << u" 肝"_s << true;
    }
    void canClear()
    {
        QFETCH(QString, text);
        QTEST(Remarks::canClear(text), "canClear");
    }
};

// No application object is made, as the tests just build and compare strings. The moc include is
// needed because the Q_OBJECT class is declared in a .cpp.
QTEST_APPLESS_MAIN(TestImpressionWalk)
#include "tst_impressionwalk.moc"
