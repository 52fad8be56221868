/*
 * Drives FindingsWalk::compose with short tick strings and checks the findings paragraph that
 * comes back. choicesFrom() turns such a string into an OrganChoices, and compose() compares the
 * result with exact expected text, down to punctuation and line ends. wellFormed() and signable()
 * take their rows from DiseaseLists instead and check general properties, so a new disease is
 * covered there without a new row. The constants ahead of the class hold normal texts that several
 * rows assemble with a side word in front.
 */
#include "TemplateTestSupport.h"
#include "core/organs/DiseaseLists.h"
#include "core/organs/DiseaseMarkers.h"
#include "core/organs/Organ.h"
#include "core/templates/FindingsWalk.h"

#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

// The data columns and QFETCH handle ReportType through the meta-type system. The macro
// specialises a Qt template, so it has to stand at global scope, outside the namespace below.
Q_DECLARE_METATYPE(ReportType)

namespace
{
// In the rows below colour stands for 彩超, where a flow sentence is expected, and plain for B超,
// where none may appear.
const ReportType colour = ReportType::ColourDoppler;
const ReportType plain = ReportType::BMode;

// "1 2:b !13:w": organ 1 ticked and normal, organ 2 ticked with 脂肪肝, slot 13 "w" on an unticked box.
OrganChoices choicesFrom(const QString &ticks)
{
    OrganChoices choices;
    // Skipping empty parts lets a string start with a space, as the joined rows of signable_data()
    // do. Otherwise an empty token would be read as organ 0. An empty string gives no token, so
    // nothing is ticked.
    for (const QString &token : ticks.split(u' ', Qt::SkipEmptyParts)) {
        const bool unticked = token.startsWith(u'!');
        const QString body = unticked ? token.mid(1) : token;
        const int organ = body.section(u':', 0, 0).toInt();
        // An unticked organ still gets its slot below. "!13:w" leaves organ 13 unticked with slot
        // "w", which lets a row check that a leftover slot is not read.
        choices.setTicked(organ, !unticked);
        // Without a colon this section is empty, and an empty slot means a normal organ: "1" is
        // organ 1 with nothing found, "14:a" is organ 14 with slot "a".
        choices.setSlot(organ, body.section(u':', 1));
    }
    return choices;
}

// The closing flow sentence under 彩超. The rows expect it only when no ticked organ has given a
// flow sentence of its own.
const QString summary = u"CDFI：上述脏器未探及异常血流信号。"_s;
// Measures stand as a bare unit, "前后径mm", for the physician to fill in, so the missing numbers are
// part of the expected text.
const QString liver =
    u"肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，被膜光滑连续，实质回声均匀，肝内管状结构无扩张，门脉主干内径mm，胆总管内径mm。"_s;
// The heart text ends with its own CDFI sentence, which is why no summary follows it.
const QString heart =
    u"心脏各房室不大，心室壁不厚，室间隔与左室后壁运动协调，各瓣膜形态运动未见明显异常，心包腔未见异常，CDFI各瓣口未探及异常血流信号。"_s;
const QString earlyMid =
    u"宫内可见1个胎儿，胎方位位，颅骨光环完整，双顶径mm，脊椎骨可显示，顶臀长mm，股骨长mm，可见胎心搏动及胎动，心率次/分，律齐，胎盘0级附着于壁，厚mm，羊水深径mm。"_s;
const QString midLatePlain =
    u"宫内可见1个胎儿，胎方位位，颅骨光环完整，双顶径mm，头围mm，脑中线居中，侧脑室未见扩张，后颅窝池未见增宽，无脐带绕颈，脊柱连续整齐，股骨长mm，四腔心切面可见，心率次/分，律齐，双侧胎肺呈均匀中等回声，腹壁完整，肝脏、胃泡、肾、膀胱可见，腹围mm，胎盘位于子宫壁，厚mm，成熟度级，下缘距宫颈内口mm，羊水深径mm，羊水指数mm，脐带可见2根脐动脉及1根脐静脉。受胎儿体位所限，部分颜面部、四肢及腹壁脐带入口处显示不清。"_s;
// Starts at "侧" so that a row can put 右, 左 or 双 in front of it.
const QString testisNormal =
    u"侧睾丸大小形态正常，包膜完整，实质回声细密，分布均匀，内未见明显异常回声，附睾头大小形态正常，内未见明显占位性回声。"_s;
const QString kidneyNormal =
    u"肾形态大小正常，轮廓光滑规整，皮质髓质界限清晰，实质回声分布均匀，肾窦未见分离。"_s;
// Serves a single breast only. With both breasts normal the text opens with "双乳" instead, so that
// row spells it out.
const QString breastNormal =
    u"乳房形态正常，结构层次清晰，Cooper氏韧带走行正常，腺体回声规整，乳头下导管不宽，未见明确囊、实性占位。"_s;
const QString follicleCyst = u"附件区卵巢内见一圆形无回声区，大小mmXmm，壁薄光滑，内透声好，后方回声增强。"_s;
// Names both ovaries itself, so unlike follicleCyst it takes no side word in front.
const QString polycystic =
    u"双侧卵巢增大，右侧卵巢大小mmXmm，左侧卵巢大小mmXmm，包膜回声增强，包膜下见多个小卵泡呈车轮状排列，每侧卵巢卵泡数个，直径2～9mm，卵巢髓质回声增强。"_s;

// Gives the arteries and the veins as two indented paragraphs with a line end between them but
// none after. The one arg() call fills both places marked %1.
QString limbNormal(const QString &side, ReportType type)
{
    // The B超 wording leaves out the CDFI, PW and reflux phrases and is otherwise the same.
    if (type == ReportType::BMode)
        return u"    %1侧股总、股深、股浅、腘、胫前、胫后、足背动脉走行正常，血管管壁不厚，管腔内径正常，内膜连续性完整光滑，血管腔内透声好。\r\n    %1侧股总、股深、股、腘、胫前、胫后、大隐、小隐静脉走行正常，内膜显示清晰，深静脉瓣膜显示清晰，开启自然，血管腔内无异常回声，探头加压后管腔能被完全压瘪。"_s
            .arg(side);
    return u"    %1侧股总、股深、股浅、腘、胫前、胫后、足背动脉走行正常，血管管壁不厚，管腔内径正常，内膜连续性完整光滑，血管腔内透声好，CDFI管腔内血流信号充盈完整，PW频谱形态、流速、阻力指数等在正常范围。\r\n    %1侧股总、股深、股、腘、胫前、胫后、大隐、小隐静脉走行正常，内膜显示清晰，深静脉瓣膜显示清晰，开启自然，血管腔内无异常回声，探头加压后管腔能被完全压瘪，血流信号充盈良好。CDFI示血流回流通畅，瓦氏试验、远端肢体挤压试验未见异常反流。"_s
        .arg(side);
}
} // namespace

// QtTest runs each check once for every row that the slot of the same name ending in _data adds.
class TestFindingsWalk : public QObject
{
    Q_OBJECT

private slots:
    // The pattern matches every warning, so a QString::arg() call without a place marker left to
    // fill fails the row even when the text looks right. init() runs before each row, which keeps
    // the rule in force for all of them.
    void init() { QTest::failOnWarning(QRegularExpression(u".*"_s)); }

    void compose_data()
    {
        QTest::addColumn<QString>("organs");
        QTest::addColumn<ReportType>("type");
        QTest::addColumn<QString>("expected");

        // No organ means no text at all: the summary must not appear alone.
        QTest::newRow("nothing ticked") << QString() << colour << QString();
        QTest::newRow("liver under 彩超 gets the summary") << u"1"_s << colour << liver + summary;
        QTest::newRow("liver under B超 has none") << u"1"_s << plain << liver;
        // The string names the liver first, yet the heart is expected first. The order of the
        // paragraph comes from the walk and not from the order of ticking.
        QTest::newRow("heart gives its own flow sentence") << u"1 12"_s << colour << heart + liver;
        // The cyst's sentences are set into the middle of the liver text, and their CDFI phrase
        // already speaks of flow.
        QTest::newRow("a lesion sentence makes the summary needless")
            << u"1:e"_s << colour
            << u"肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，被膜光滑连续，实质回声均匀，肝叶实质内探及一类圆形薄壁囊肿，大小mmXmmXmm，内透声好，后方回声增强，CDFI囊肿内无彩色血流，肝内管状结构无扩张，门脉主干内径mm，胆总管内径mm。"_s;
        QTest::newRow("appendix asks for no summary")
            << u"8"_s << colour << u"右下腹未见典型阑尾肿大声像，肠管未见扩张，肠蠕动可。"_s;
        QTest::newRow("pancreas not shown asks for no summary")
            << u"3:i"_s << colour << u"胰腺因胃肠气干扰未显示。"_s;
        QTest::newRow("bladder not shown asks for no summary") << u"9:j"_s << colour << u"膀胱无尿未显示。"_s;
        // This text ends open, on a comma, so its last mark depends on what follows. The three
        // rows here cover the summary, the end of the text and another organ.
        QTest::newRow("gallbladder not shown leads on to the summary")
            << u"2:m"_s << colour << u"餐后胆囊未显示，"_s + summary;
        QTest::newRow("gallbladder not shown as the last words closes them")
            << u"2:m"_s << plain << u"餐后胆囊未显示。"_s;
        QTest::newRow("gallbladder not shown leads on to the next organ")
            << u"2:m 3"_s << plain
            << u"餐后胆囊未显示，胰腺形态大小正常，轮廓规整，实质回声均匀，主胰管无扩张，胰周动静脉走行正常。"_s;
        QTest::newRow("spleen: a Chinese comma between the measures")
            << u"4"_s << plain
            << u"脾脏形态大小正常，厚径mm，长径mm，实质回声均匀，脾门处脾静脉内径未见增宽。"_s;
        // The headings 胎儿 and 母体 appear only when a pregnancy stands beside another organ. The row
        // for organ 22 alone has neither.
        QTest::newRow("fetus and mother")
            << u"21 1"_s << colour << u"胎儿：\r\n"_s + earlyMid + u"\r\n\r\n母体：\r\n"_s + liver + summary;
        QTest::newRow("mid-late pregnancy under B超") << u"22"_s << plain << midLatePlain;
        QTest::newRow("early-mid pregnancy wins over mid-late") << u"21 22"_s << colour << earlyMid;
        // Under 彩超 the cord sentence gains an S/D phrase, which takes the place of the summary.
        // The text is copied first because replace() changes its string in place and midLatePlain
        // is const.
        QTest::newRow("mid-late normal template gives the flow sentence")
            << u"22 1"_s << colour
            << u"胎儿：\r\n"_s +
                   QString(midLatePlain).replace(u"1根脐静脉。"_s, u"1根脐静脉，脐动脉血流S/D=。"_s) +
                   u"\r\n\r\n母体：\r\n"_s + liver;
        QTest::newRow("neck normal with its line end")
            << u"29"_s << plain
            << u"双侧颈总动脉、颈内动脉及颈外动脉和椎动脉走行正常，管腔内径测值正常，管壁光滑，内中膜不厚，管腔内未见明显异常回声。\r\n"_s;

        // The unclear uterus text already covers the adnexa, so the ticks on 14 and 16 add nothing
        // to it.
        QTest::newRow("unclear uterus silences adnexa and ovulation")
            << u"13:w 14 16"_s << plain << u"膀胱不充盈，子宫及双附件图像模糊难辨，建议充盈膀胱后复查。"_s;
        QTest::newRow("unclear uterus on an unticked box is not read")
            << u"!13:w 14:a"_s << plain << u"右"_s + follicleCyst;
        // If the slot of the unticked box were read, "c" would bring in the text for both ovaries.
        QTest::newRow("diseases of an unticked adnexa box are not read")
            << u"14:a !15:c"_s << plain << u"右"_s + follicleCyst;
        QTest::newRow("ovulation alone")
            << u"16"_s << colour
            << u"双侧卵巢可见数个大小不等的卵泡回声，右侧卵巢最大卵泡mmXmm，左侧卵巢最大卵泡mmXmm。"_s;

        QTest::newRow("testes with equal slots write one text")
            << u"25:b 26:b"_s << plain
            << u"双侧睾丸大小形态正常，包膜完整，实质回声细密均匀，内未见明显异常回声，附睾头大小形态正常，内未见明显占位性回声，鞘膜腔内见无回声区，最宽达mm。"_s;
        // "be" and "eb" hold the same diseases, and both texts give them in the same order. The
        // two sides are still written apart, because only slots equal as strings share one text.
        QTest::newRow("testes ticked in a different order write two")
            << u"25:be 26:eb"_s << plain
            << u"右侧睾丸大小形态正常，包膜完整，实质回声细密均匀，内未见明显异常回声，附睾头大小形态正常，内未见明显占位性回声，鞘膜腔内见无回声区，最宽达mm，同侧精索静脉迂曲扩张，呈蜿蜒管状无回声，最宽处内径mm。"_s
               u"左侧睾丸大小形态正常，包膜完整，实质回声细密均匀，内未见明显异常回声，附睾头大小形态正常，内未见明显占位性回声，鞘膜腔内见无回声区，最宽达mm，同侧精索静脉迂曲扩张，呈蜿蜒管状无回声，最宽处内径mm。"_s;
        QTest::newRow("testes both normal") << u"25 26"_s << plain << u"双"_s + testisNormal;
        QTest::newRow("one testis normal") << u"26"_s << plain << u"左"_s + testisNormal;

        QTest::newRow("kidneys both normal")
            << u"5 6"_s << plain
            << u"双肾形态大小正常，轮廓光滑规整，皮质髓质界限清晰，实质回声分布均匀，肾窦未见分离。双输尿管无扩张。"_s;
        // Once the sides differ, each kidney is followed by its own ureter sentence. When both are
        // normal, one sentence serves both ureters.
        QTest::newRow("right kidney diseased, left normal")
            << u"5:f 6"_s << plain
            << u"右肾大小正常，轮廓光滑规整，皮质髓质界限清晰，肾窦未见分离，肾窦内见一强回声团，大小mmXmm，后方伴声影。右输尿管无扩张。左"_s +
                   kidneyNormal + u"左输尿管无扩张。"_s;

        QTest::newRow("breasts both normal")
            << u"17 18"_s << plain
            << u"双乳形态正常，结构层次清晰，Cooper氏韧带走行正常，腺体回声规整，乳头下导管不宽，未见明确囊、实性占位。"_s;
        QTest::newRow("right breast normal alone") << u"17"_s << plain << u"右"_s + breastNormal;
        // The right side comes first even when only the left is diseased, and the normal breast is
        // then called "右侧乳房" rather than "右乳房".
        QTest::newRow("left breast diseased, right normal")
            << u"17 18:h"_s << plain
            << u"右侧"_s + breastNormal +
                   u"左侧乳房大体形态正常，层次清晰，腺体回声规整，点钟方向距乳头约mm皮下mm处见一圆形无回声区，大小mmXmm，壁薄光滑，后方回声增强，乳头下导管无增宽。"_s;

        QTest::newRow("eyes both normal")
            << u"27 28"_s << plain
            << u"双眼大小形态及结构正常，层次清晰，晶状体和玻璃体透声好，球后组织及视神经显示清晰。"_s;
        // The CDFI phrase belongs to the eye text itself, so the summary stays away here too.
        QTest::newRow("one eye normal names its side twice")
            << u"28"_s << colour
            << u"左眼大小形态及结构正常，左眼层次清晰，晶状体和玻璃体透声好，球后组织及视神经显示清晰，CDFI：玻璃体内未见异常血流信号，视网膜中央动静脉可见。"_s;

        QTest::newRow("adnexa both normal") << u"14 15"_s << plain << u"双侧附件区未见明显异常回声。"_s;
        QTest::newRow("right adnexa diseased, left normal")
            << u"14:a 15"_s << plain << u"右"_s + follicleCyst + u"左侧附件区未见明显异常回声。"_s;
        QTest::newRow("one adnexa diseased alone names its side")
            << u"15:a"_s << plain << u"左"_s + follicleCyst;
        // The text for both ovaries comes first and without a side. Only the cyst that follows is
        // placed on the left.
        QTest::newRow("one adnexa box, both ovaries and a cyst")
            << u"15:ca"_s << plain << polycystic + u"左"_s + follicleCyst;
        QTest::newRow("one adnexa normal alone") << u"15"_s << plain << u"左侧附件区未见明显异常回声。"_s;
        // The left box is ticked and normal, but a sentence calling the left adnexa normal would
        // contradict the text on both ovaries, so it is left out.
        QTest::newRow("both ovaries from the right slot stand alone") << u"14:c 15"_s << plain << polycystic;
        QTest::newRow("both ovaries on the right, a cyst on the left")
            << u"14:c 15:a"_s << plain << polycystic + u"左"_s + follicleCyst;
        // Mirrors the row above: whichever slot holds "c", the text for both ovaries leads and the
        // other side's cyst follows.
        QTest::newRow("both ovaries on the left, a cyst on the right")
            << u"14:a 15:c"_s << plain << polycystic + u"右"_s + follicleCyst;

        // Each effusion carries its own puncture sentence, so that sentence appears twice.
        QTest::newRow("effusions in order")
            << u"34 33"_s << plain
            << u"侧胸腔/肺底/肋膈角探及片状无回声区，范围mmXmmXmm，内部透声好。标记穿刺点进针深度不宜超过皮下mm。腹部探及片状无回声区，范围mmXmmXmm，内部透声好，可见肠管漂浮其间。标记穿刺点进针深度不宜超过皮下mm。"_s;
        QTest::newRow("body surface normal under 彩超")
            << u"32"_s << colour
            << u"肿胀处扫查见皮下各层组织层次清晰规整，未探及明显囊、实性占位，CDFI未见异常血流信号。"_s;
        // A line end goes before the limbs only when something precedes them, as the row with the
        // liver shows.
        QTest::newRow("lower limb first has no leading line end")
            << u"30"_s << plain << limbNormal(u"右"_s, plain);
        QTest::newRow("lower limbs under 彩超 keep the flow words")
            << u"30 31"_s << colour << limbNormal(u"双"_s, colour);
        QTest::newRow("lower limbs after other findings")
            << u"1 30 31"_s << plain << liver + u"\r\n"_s + limbNormal(u"双"_s, plain);
        // The open comma has to become "。" here although more text follows, because the limbs
        // start a new paragraph.
        QTest::newRow("a gallbladder not shown closes before the lower limbs")
            << u"2:m 30"_s << plain << u"餐后胆囊未显示。\r\n"_s + limbNormal(u"右"_s, plain);
        // The diseased limb ends each of its paragraphs with a line end. The further one leaves an
        // empty line before the normal left limb.
        QTest::newRow("right lower limb diseased, left normal")
            << u"30:a 31"_s << plain
            << u"    右下肢动脉管壁增厚，内膜毛糙，管腔内见多发强/低回声斑块，股浅动脉管腔狭窄/闭塞。\r\n"_s
               u"    右下肢其他动脉走行正常，血管管壁不厚，管腔内径正常，内膜连续性完整光滑，血管腔内透声好。\r\n"_s
               u"    右侧股总、股深、股、腘、胫前、胫后、大隐、小隐静脉走行正常，内膜显示清晰，深静脉瓣膜显示清晰，开启自然，血管腔内无异常回声，探头加压后管腔能被完全压瘪。\r\n"_s
               u"\r\n"_s +
                   limbNormal(u"左"_s, plain);
    }
    void compose()
    {
        QFETCH(QString, organs);
        QFETCH(ReportType, type);
        // QTEST fetches the "expected" column by its name and compares it with the composed text.
        QTEST(FindingsWalk::compose(choicesFrom(organs), type), "expected");
    }

    // Every disease through the walk, alone and beside a normal partner organ, under both report types.
    void wellFormed_data()
    {
        QTest::addColumn<QString>("organs");
        QTest::addColumn<ReportType>("type");
        // Gives the other side of a paired organ. Two sides can share one text, so a diseased side
        // beside a normal one takes a different path through the walk than it does alone. The
        // casts make the result a plain int, which arg() writes as a number.
        const auto partner = [](int organ) {
            switch (organ) {
            case Organ::RightKidney:
                return int(Organ::LeftKidney);
            case Organ::LeftKidney:
                return int(Organ::RightKidney);
            case Organ::RightAdnexa:
                return int(Organ::LeftAdnexa);
            case Organ::LeftAdnexa:
                return int(Organ::RightAdnexa);
            case Organ::RightBreast:
                return int(Organ::LeftBreast);
            case Organ::LeftBreast:
                return int(Organ::RightBreast);
            case Organ::RightTestis:
                return int(Organ::LeftTestis);
            case Organ::LeftTestis:
                return int(Organ::RightTestis);
            case Organ::RightEye:
                return int(Organ::LeftEye);
            case Organ::LeftEye:
                return int(Organ::RightEye);
            case Organ::RightLowerLimb:
                return int(Organ::LeftLowerLimb);
            case Organ::LeftLowerLimb:
                return int(Organ::RightLowerLimb);
            default:
                return int(Organ::Liver);
            }
        };
        for (int organ = Organ::First; organ <= Organ::Last; ++organ) {
            // Markers count from 1, not 0. An organ with an empty disease list adds no rows here;
            // signable_data() covers it as a normal organ.
            for (int i = 1; i <= DiseaseLists::entries(organ).size(); ++i) {
                const QString marker = DiseaseMarkers::marker(i);
                const QString alone = u"%1:%2"_s.arg(organ).arg(marker);
                // For the right kidney with marker "f" the two strings are "5:f" and "5:f 6".
                const QString paired = u"%1 %2"_s.arg(alone).arg(partner(organ));
                for (ReportType type : {colour, plain}) {
                    const char *typeName = type == colour ? "彩超" : "B超";
                    QTest::addRow("%s %s", qPrintable(alone), typeName) << alone << type;
                    QTest::addRow("%s %s", qPrintable(paired), typeName) << paired << type;
                }
            }
        }
    }
    void wellFormed()
    {
        QFETCH(QString, organs);
        QFETCH(ReportType, type);
        const QString text = FindingsWalk::compose(choicesFrom(organs), type);
        // The brackets make a stray space or line end at either edge visible in the failure
        // message.
        const QString shown = u"[%1]"_s.arg(text);
        QVERIFY2(!text.isEmpty(), qPrintable(shown));
        // Two marks side by side, such as "，。", show that a phrase between them was dropped or
        // that both neighbours brought their own mark.
        static const QRegularExpression doubled(u"[，。、；：][，。、；：]"_s);
        QVERIFY2(!text.contains(doubled), qPrintable(shown));
        // A remaining %1 means that the side was never filled into a text.
        QVERIFY2(!text.contains(u"%1"_s), qPrintable(shown));
        // Texts that close with their own line end, such as the neck's, are the reason for the
        // second form.
        QVERIFY2(text.endsWith(u'。') || text.endsWith(u"\r\n"_s), qPrintable(shown));
    }

    // Every organ normal and with all its diseases, one at a time and all ticked at once: nothing
    // a physician would not sign, no Doppler word under B超 and no paragraph ending on "，".
    void signable_data()
    {
        QTest::addColumn<QString>("organs");
        QTest::addColumn<ReportType>("type");
        QString allNormal;
        QString allDiseased;
        for (int organ = Organ::First; organ <= Organ::Last; ++organ) {
            const QString markers = allMarkers(organ);
            // An organ without diseases is written as a bare number, which makes its "all" row the
            // same as its normal row.
            const QString diseased =
                markers.isEmpty() ? QString::number(organ) : u"%1:%2"_s.arg(organ).arg(markers);
            allNormal += u" %1"_s.arg(organ);
            allDiseased += u" "_s + diseased;
            for (ReportType type : {colour, plain}) {
                const char *typeName = type == colour ? "彩超" : "B超";
                QTest::addRow("%d normal %s", organ, typeName) << QString::number(organ) << type;
                QTest::addRow("%d all %s", organ, typeName) << diseased << type;
            }
        }
        // These rows tick every organ together, which also exercises the rules between organs,
        // such as a pregnancy or an unclear uterus changing what else is written.
        for (ReportType type : {colour, plain}) {
            const char *typeName = type == colour ? "彩超" : "B超";
            QTest::addRow("every organ normal %s", typeName) << allNormal << type;
            QTest::addRow("every organ, every disease %s", typeName) << allDiseased << type;
        }
    }
    void signable()
    {
        QFETCH(QString, organs);
        QFETCH(ReportType, type);
        const QString text = FindingsWalk::compose(choicesFrom(organs), type);
        // The flag is true only for B超 rows, since flow words belong in a 彩超 report.
        const QStringList faults = unsignable(text, type == plain);
        QVERIFY2(faults.isEmpty(), qPrintable(u"%1 in [%2]"_s.arg(faults.join(u" "_s), text)));
        // wellFormed() looks only at the end of the whole text. Splitting also catches a comma
        // left before a line end in the middle.
        for (const QString &line : text.split(u"\r\n"_s))
            QVERIFY2(!line.endsWith(u'，'), qPrintable(line));
    }
};

// The walk needs no application object, so none is created. The include below brings in the moc
// output that a Q_OBJECT class defined in a .cpp needs.
QTEST_APPLESS_MAIN(TestFindingsWalk)
#include "tst_findingswalk.moc"
