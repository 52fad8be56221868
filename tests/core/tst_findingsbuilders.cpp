/*
 * Checks the findings paragraph and the lesion flag built for an organ, a string of disease
 * letters, a body side and a report type. Three layers of tests work together: full expected
 * texts, phrases that must or must not appear where diseases compete, and general rules run over
 * the whole disease list of each organ. The rows go through Findings::forOrgan, while one test
 * calls the lower-limb builder directly and another reads the phrase tables themselves. Letters in
 * a slot combine, so a row such as "bc" asks for two diseases in one paragraph. A bare "mm" or "="
 * in an expected text is a blank without a number, not a lost value.
 */
#include "TemplateTestSupport.h"
#include "core/organs/DiseaseLists.h"
#include "core/organs/DiseaseMarkers.h"
#include "core/organs/Organ.h"
#include "core/templates/builders/FindingsBuilders.h"
#include "core/templates/phrases/PhraseTables.h"

#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

// Registers the enum as a metatype so that it can travel through the data columns filled with
// addColumn and read back with QFETCH. The macro has to stand outside any namespace, hence its
// place before the anonymous one.
Q_DECLARE_METATYPE(ReportType)

namespace
{
// Short names keep the long data rows readable. Rows with colour are labelled 彩超 and may expect
// CDFI clauses; rows with plain are labelled B超 and expect none.
const ReportType colour = ReportType::ColourDoppler;
const ReportType plain = ReportType::BMode;

// The organs whose paragraph is read as one sentence.
bool mergesSentences(int organ)
{
    // Used by wellFormed to demand a single full stop. An organ left out falls to the default and
    // gets the looser check: the gallbladder, body surface and adnexa, for example, have expected
    // texts below with two sentences. A newly added organ is therefore not held to one sentence
    // until it is listed here.
    switch (organ) {
    case Organ::Thyroid:
    case Organ::RightBreast:
    case Organ::LeftBreast:
    case Organ::Stomach:
    case Organ::Liver:
    case Organ::Pancreas:
    case Organ::Spleen:
    case Organ::Bladder:
    case Organ::Prostate:
    case Organ::RightTestis:
    case Organ::LeftTestis:
    case Organ::Bowel:
    case Organ::Uterus:
    case Organ::VeryEarlyPregnancy:
    case Organ::EarlyPregnancy:
    case Organ::RightEye:
    case Organ::LeftEye:
        return true;
    default:
        return false;
    }
}

// Ends in a comma on purpose, so a row can append the capsule and echo clauses directly. It claims
// normal shape and size, so the cirrhosis rows spell out their own opening instead.
const QString liverNormalStart = u"肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，"_s;
// Holds the symmetric-walls and even-echo clauses as well as the size. Rows with an intramural or
// multiple fibroid can't use it, because those two clauses drop out of their text.
const QString uterusNormal = u"子宫前位，大小mmXmmXmm，轮廓规整，前后壁对称，子宫肌壁回声均匀，"_s;
// Has no closing punctuation, since what follows depends on the report type: a comma and a CDFI
// clause under colour, a full stop under plain.
const QString submucous = u"宫腔区域间见一类圆形欠均质低回声区，大小mmXmmXmm，边缘欠清晰，内呈旋涡样"_s;
// The normal mid-late pregnancy text up to the cord, left without final punctuation. Rows finish
// it with the S/D clause or a full stop, and the single-artery row cuts out the last clause, so
// that clause's wording must match the one passed to replace() there.
const QString midTemplate =
    u"宫内可见1个胎儿，胎方位位，颅骨光环完整，双顶径mm，头围mm，脑中线居中，侧脑室未见扩张，后颅窝池未见增宽，无脐带绕颈，脊柱连续整齐，股骨长mm，四腔心切面可见，心率次/分，律齐，双侧胎肺呈均匀中等回声，腹壁完整，肝脏、胃泡、肾、膀胱可见，腹围mm，胎盘位于子宫壁，厚mm，成熟度级，下缘距宫颈内口mm，羊水深径mm，羊水指数mm，脐带可见2根脐动脉及1根脐静脉"_s;
const QString closing = u"受胎儿体位所限，部分颜面部、四肢及腹壁脐带入口处显示不清。"_s;
} // namespace

// Qt Test runs the private slots and pairs a test with the slot of the same name plus "_data",
// calling the test once per row. The class holds no members, so rows don't depend on one another
// or on their order.
class TestFindingsBuilders : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and again before each data row. The pattern matches any
    // message, so a warning printed while a text is built, for instance by a failed string
    // substitution, fails that row. The setting lasts just for the current run, which is why it is
    // renewed here and not set once at the start.
    void init() { QTest::failOnWarning(QRegularExpression(u".*"_s)); }

    // Rows are grouped by organ only loosely. Many exist for the case where two diseases want the
    // same part of the paragraph, and the row name says which one wins or how they share it.
    void exactText_data()
    {
        QTest::addColumn<int>("organ");
        QTest::addColumn<QString>("side");
        // The letters of the diseases, run together without a separator. An empty slot stands for
        // no disease.
        QTest::addColumn<QString>("slot");
        QTest::addColumn<ReportType>("type");
        QTest::addColumn<QString>("expected");
        // Checked apart from the text, because the two can disagree: a disease may lose its
        // sentence to another and still set the flag.
        QTest::addColumn<bool>("lesion");

        QTest::newRow("liver: fatty liver, merged, no lesion")
            << int(Organ::Liver) << QString() << u"b"_s << colour
            << liverNormalStart +
                   u"被膜光滑，边缘稍钝，实质回声细密增强，远场回声衰减，肝内管状结构欠清晰/无扩张，门脉主干内径mm，胆总管内径mm。"_s
            << false;
        // Shared by the next two rows: the island is described against a fatty liver, so asking
        // for "c" alone has to bring in the same background as "bc".
        const QString island =
            liverNormalStart +
            u"被膜光滑，边缘稍钝，实质回声细密增强，远场回声衰减，肝叶实质内见一欠规则均匀低回声区，大小mmXmm，边缘清晰无声晕，低回声区无血管绕行或中断现象，肝内管状结构欠清晰/无扩张，门脉主干内径mm，胆总管内径mm。"_s;
        QTest::newRow("liver: fatty liver with island")
            << int(Organ::Liver) << QString() << u"bc"_s << colour << island << false;
        QTest::newRow("liver: island alone sets the same")
            << int(Organ::Liver) << QString() << u"c"_s << colour << island << false;
        // The stone clause already gives the duct above the blockage as widened with its own
        // diameter, so the usual common-duct diameter must not follow it, nor a second clause for
        // the dilated duct "m".
        QTest::newRow("liver: stone over dilated duct, ducts cleared")
            << int(Organ::Liver) << QString() << u"mj"_s << colour
            << liverNormalStart +
                   u"被膜光滑连续，实质回声均匀，门脉主干内径mm，胆总管内探及一强回声团阻塞管腔，大小mmXmm，梗阻处以上胆管扩张，内径mm。"_s
            << false;
        QTest::newRow("liver: congestion, the hepatic-vein comma is Chinese")
            << int(Organ::Liver) << QString() << u"d"_s << colour
            << liverNormalStart +
                   u"被膜光滑连续，实质回声减低均匀，肝静脉增宽，内径mm，门脉主干内径mm，胆总管内径mm。"_s
            << false;
        // The slot names k before j, yet the stone of j is described first: the order of clauses
        // comes from the builder, not from the order of letters.
        QTest::newRow("liver: stone and worm in the common duct are both described")
            << int(Organ::Liver) << QString() << u"kj"_s << colour
            << liverNormalStart +
                   u"被膜光滑连续，实质回声均匀，门脉主干内径mm，胆总管内探及一强回声团阻塞管腔，大小mmXmm，梗阻处以上胆管扩张，内径mm，胆总管内探及一条平行双线状强回声带，宽mm，前端圆钝，有蠕动，近端胆管轻度扩张。"_s
            << false;
        QTest::newRow("liver: cirrhosis replaces the normal shape")
            << int(Organ::Liver) << QString() << u"s"_s << colour
            << u"肝脏形态失常，各叶比例失调，左叶前后径mm，右叶最大斜径mm，表面不光滑呈波浪状，肝缘钝，实质回声粗糙增强，肝静脉变细走行迂曲，门脉主干内径mm，胆总管内径mm。"_s
            << false;
        // Enlargement replaces the size and cirrhosis the shape, so both fit in one opening. The
        // two diameters stay, as they do in the normal start.
        QTest::newRow("liver: enlarged and cirrhotic")
            << int(Organ::Liver) << QString() << u"as"_s << colour
            << u"肝脏增大，形态失常，各叶比例失调，左叶前后径mm，右叶最大斜径mm，表面不光滑呈波浪状，肝缘钝，实质回声粗糙增强，肝静脉变细走行迂曲，门脉主干内径mm，胆总管内径mm。"_s
            << false;
        QTest::newRow("liver: cyst under 彩超")
            << int(Organ::Liver) << QString() << u"e"_s << colour
            << liverNormalStart +
                   u"被膜光滑连续，实质回声均匀，肝叶实质内探及一类圆形薄壁囊肿，大小mmXmmXmm，内透声好，后方回声增强，CDFI囊肿内无彩色血流，肝内管状结构无扩张，门脉主干内径mm，胆总管内径mm。"_s
            << true;
        // Same slot as the row before. Switching the report type removes the CDFI clause and
        // nothing else, and the flag must not depend on that clause.
        QTest::newRow("liver: cyst under B超 is still a lesion")
            << int(Organ::Liver) << QString() << u"e"_s << plain
            << liverNormalStart +
                   u"被膜光滑连续，实质回声均匀，肝叶实质内探及一类圆形薄壁囊肿，大小mmXmmXmm，内透声好，后方回声增强，肝内管状结构无扩张，门脉主干内径mm，胆总管内径mm。"_s
            << true;
        QTest::newRow("liver: ampullary carcinoma suppresses the dilated duct")
            << int(Organ::Liver) << QString() << u"mx"_s << plain
            << liverNormalStart +
                   u"被膜光滑连续，实质回声均匀，门脉主干内径mm，肝内胆管明显扩张，胆总管扩张，内径mm，胆总管末端见一不规则不均质低回声团块，大小mmXmmXmm，边缘模糊。"_s
            << true;

        // The two closing clauses of a gallbladder with clear bile and an empty lumen. Rows where
        // either is replaced, such as sludge or cloudy bile, write their ending out in full.
        const QString gallRest = u"胆汁透声性好，囊腔内未见异常回声。"_s;
        QTest::newRow("gallbladder: full of stones clears the rest")
            << int(Organ::Gallbladder) << QString() << u"h"_s << colour
            << u"胆囊窝正常无回声的胆囊腔消失，前方胆囊壁可见，囊壁后方见宽大弧形强回声伴声影。"_s << false;
        // Compare "h" alone, where size and wall are dropped and the flag is false. Adding c
        // brings back the enlarged size in front, adds a wall sentence behind and raises the flag.
        // The result has two sentences, so the gallbladder can't be listed in mergesSentences.
        QTest::newRow("gallbladder: full of stones keeps an acutely inflamed, enlarged gallbladder")
            << int(Organ::Gallbladder) << QString() << u"hc"_s << colour
            << u"胆囊增大，长径mm，横径mm，胆囊窝正常无回声的胆囊腔消失，前方胆囊壁可见，囊壁后方见宽大弧形强回声伴声影。囊壁增厚呈双边影，回声粗乱，厚mm，CDFI囊壁有短条状血流信号。"_s
            << true;
        // Chronic inflammation alone would call the gallbladder small; the acute one wins on size.
        // On the wall they merge: 毛糙 comes from d, 双边影 and 回声粗乱 from c, with one thickness blank
        // for both.
        QTest::newRow("gallbladder: acute with chronic inflammation stays enlarged, both walls in one")
            << int(Organ::Gallbladder) << QString() << u"dc"_s << plain
            << u"胆囊增大，长径mm，横径mm，囊壁增厚毛糙呈双边影，回声粗乱，厚mm，胆汁透声差充满细点状回声，囊腔内未见异常回声。"_s
            << true;
        QTest::newRow("gallbladder: oedema and chronic inflammation share the wall sentence")
            << int(Organ::Gallbladder) << QString() << u"bd"_s << plain
            << u"胆囊较正常偏小，囊壁增厚毛糙呈双边影，厚mm，胆汁透声性好，囊腔内未见异常回声。"_s << false;
        QTest::newRow("gallbladder: sand stones cast a shadow")
            << int(Organ::Gallbladder) << QString() << u"f"_s << plain
            << u"胆囊形态大小正常，壁薄光滑，胆汁透声性好，胆囊内见较多颗粒状高回声沉积物，沉积物总大小mmXmm，后方伴声影，随体位移动。"_s
            << false;
        QTest::newRow("gallbladder: enlarged with chronic inflammation stays enlarged")
            << int(Organ::Gallbladder) << QString() << u"da"_s << colour
            << u"胆囊增大，长径mm，横径mm，囊壁增厚毛糙，厚mm，"_s + gallRest << false;
        QTest::newRow("gallbladder: chronic inflammation alone is small")
            << int(Organ::Gallbladder) << QString() << u"d"_s << colour
            << u"胆囊较正常偏小，囊壁增厚毛糙，厚mm，"_s + gallRest << false;
        // Both findings replace the empty-lumen clause, and each keeps its own size blank and its
        // own sentence. Clear bile is still stated before them.
        QTest::newRow("gallbladder: stone and sludge are both described")
            << int(Organ::Gallbladder) << QString() << u"ge"_s << colour
            << u"胆囊形态大小正常，壁薄光滑，胆汁透声性好，胆囊内见一强回声团伴声影，大小mmXmm，随体位移动。胆囊内见mmXmm泥样高回声沉积物，后方无明显声影，随体位移动。"_s
            << false;
        // This text ends in a comma, unlike other organs' texts. wellFormed carries a matching
        // exception for slots that contain m, so the two must change together.
        QTest::newRow("gallbladder: not shown overrides")
            << int(Organ::Gallbladder) << QString() << u"em"_s << colour << u"餐后胆囊未显示，"_s << false;
        // Findings in the lumen or on the wall don't cancel each other here: the polyp, then the
        // tumour with its flow values, then the normal ending. The blank after "RI=" leaves an
        // equals sign before a comma, which the doubled-punctuation rule accepts.
        QTest::newRow("gallbladder: polyp and carcinoma are both described")
            << int(Organ::Gallbladder) << QString() << u"il"_s << colour
            << u"胆囊形态大小正常，胆囊壁见一等回声团块向腔内突出，大小mmXmm，无声影，不随体位移动，CDFI团块内无明显血流信号，胆囊壁见不规则低回声团块突向囊腔内，基底宽，大小mmXmmXmm，CDFI低回声团块内有血流信号，频谱为动脉波形，Vmax=cm/s，RI=，"_s +
                   gallRest
            << true;
        QTest::newRow("gallbladder: chronic inflammation keeps its wall beside a polyp")
            << int(Organ::Gallbladder) << QString() << u"di"_s << plain
            << u"胆囊较正常偏小，囊壁增厚毛糙，厚mm，胆囊壁见一等回声团块向腔内突出，大小mmXmm，无声影，不随体位移动，"_s +
                   gallRest
            << true;
        QTest::newRow("gallbladder: polyp under B超 takes a comma")
            << int(Organ::Gallbladder) << QString() << u"i"_s << plain
            << u"胆囊形态大小正常，胆囊壁见一等回声团块向腔内突出，大小mmXmm，无声影，不随体位移动，"_s +
                   gallRest
            << true;

        // The letter a alone would describe a septate uterus, as the "abc" row shows. With w
        // nothing of it may remain, because the image is said to be unreadable.
        QTest::newRow("uterus: unclear overrides everything")
            << int(Organ::Uterus) << QString() << u"aw"_s << colour
            << u"膀胱不充盈，子宫及双附件图像模糊难辨，建议充盈膀胱后复查。"_s << false;
        QTest::newRow("uterus: cervical stump with a device")
            << int(Organ::Uterus) << QString() << u"td"_s << colour
            << u"子宫次全切除手术后宫颈残端大小mmXmm，形态规则，实质回声尚均匀，宫腔正中探及节育环强回声。"_s
            << false;
        // The stump sentence takes the place of what h would say, but h still sets the flag. The
        // row above, with a device in place of h, expects false.
        QTest::newRow("uterus: stump replaces a lesion sentence, the flag stays")
            << int(Organ::Uterus) << QString() << u"ht"_s << colour
            << u"子宫次全切除手术后宫颈残端大小mmXmm，形态规则，实质回声尚均匀。"_s << true;
        QTest::newRow("uterus: pouch fluid only")
            << int(Organ::Uterus) << QString() << u"v"_s << colour
            << uterusNormal + u"宫腔线居中，内膜厚mm，子宫直肠窝可见片状无回声区，范围mmXmm。"_s << false;
        // The cavity line must be reported as displaced before the fibroid, because the fibroid's
        // clause continues that same sentence.
        QTest::newRow("uterus: submucous fibroid continues the displaced cavity line")
            << int(Organ::Uterus) << QString() << u"j"_s << colour
            << uterusNormal + u"宫腔线受压偏移，内膜厚mm，"_s + submucous +
                   u"，CDFI病灶内部及边缘未见血流信号/病灶边缘可见血流信号。"_s
            << true;
        // Each fibroid would bring a cavity line of its own. The text may hold one, and the
        // displaced form required by the submucous fibroid wins over the "central or off-centre"
        // form seen in the next row.
        QTest::newRow("uterus: intramural and submucous under B超, one displaced cavity line")
            << int(Organ::Uterus) << QString() << u"ji"_s << plain
            << u"子宫前位，大小mmXmmXmm，轮廓规整，子宫壁肌壁间见一类圆形欠均质低回声区，大小mmXmmXmm，边缘欠清晰，内呈旋涡样，宫腔线受压偏移，内膜厚mm，"_s +
                   submucous + u"。"_s
            << true;
        // The multiple fibroids of k replace the regular outline and come before the single one of
        // i, again in spite of the slot order. Their shared cavity line follows both.
        QTest::newRow("uterus: multiple and intramural fibroids, one cavity line")
            << int(Organ::Uterus) << QString() << u"ik"_s << plain
            << u"子宫前位，大小mmXmmXmm，形态失常，表面凹凸不平，子宫肌层内见多个大小不等的类圆形不均质低回声区，边缘欠清晰，内呈旋涡样，最大的大小mmXmmXmm，子宫壁肌壁间见一类圆形欠均质低回声区，大小mmXmmXmm，边缘欠清晰，内呈旋涡样，宫腔线居中/偏离中心，内膜厚mm。"_s
            << true;
        // The thick-endometrium clause carries its own measurement, so the usual 内膜厚mm has to go,
        // while the cavity line is kept from the fibroid.
        QTest::newRow("uterus: thick endometrium beside an intramural fibroid")
            << int(Organ::Uterus) << QString() << u"mi"_s << plain
            << u"子宫前位，大小mmXmmXmm，轮廓规整，子宫壁肌壁间见一类圆形欠均质低回声区，大小mmXmmXmm，边缘欠清晰，内呈旋涡样，宫腔线居中/偏离中心，子宫内膜均匀性增厚，边缘规整，最厚处达mm，呈均匀高回声。"_s
            << true;
        // Three shape anomalies exclude one another, so one opening may survive: a wins over b,
        // and b over c. The rest of the uterus then reads as normal.
        QTest::newRow("uterus: septate over bicornuate over didelphys")
            << int(Organ::Uterus) << QString() << u"abc"_s << plain
            << u"子宫前位，大小mmXmmXmm，子宫横切面见宫底平滑，横径增宽，其内可见两个宫腔内膜回声，中央有一条状等回声的隔，"_s +
                   u"前后壁对称，子宫肌壁回声均匀，宫腔线居中，内膜厚mm。"_s
            << false;
        // With the uterus removed, neither the device of d nor the lesions may be described, yet
        // the flag stays true as in the stump row.
        QTest::newRow("uterus: hysterectomy clears the rest")
            << int(Organ::Uterus) << QString() << u"udhk"_s << colour
            << u"盆腔正中、膀胱后方无子宫结构，仅见阴道闭合气线回声。"_s << true;

        // Both diseases have their own wording for the echo: d alone gives a reduced one. The
        // fatty echo of b is kept and d contributes just the widened veins.
        QTest::newRow("liver: fatty liver keeps its echo beside congestion's veins")
            << int(Organ::Liver) << QString() << u"bd"_s << plain
            << liverNormalStart +
                   u"被膜光滑，边缘稍钝，实质回声细密增强，远场回声衰减，肝静脉增宽，内径mm，门脉主干内径mm，胆总管内径mm。"_s
            << false;
        // Cirrhosis alone calls the hepatic veins thin and winding. Congestion contradicts that,
        // so its widened veins replace the clause and the remaining cirrhosis text stands.
        QTest::newRow("liver: cirrhosis with congestion keeps the widened veins")
            << int(Organ::Liver) << QString() << u"ds"_s << plain
            << u"肝脏形态失常，各叶比例失调，左叶前后径mm，右叶最大斜径mm，表面不光滑呈波浪状，肝缘钝，实质回声粗糙增强，肝静脉增宽，内径mm，门脉主干内径mm，胆总管内径mm。"_s
            << false;
        QTest::newRow("prostate: chronic inflammation beside a carcinoma")
            << int(Organ::Prostate) << QString() << u"hb"_s << plain
            << u"前列腺形态不规则，两侧不对称，大小mmXmmXmm，包膜不完整，连续性中断，实质回声增强，分布不均匀，内见斑片状强回声，外腺区见一低回声结节，大小mmXmm，边界不清，形态不规则。"_s
            << true;
        // The organ already says which kidney it is, but the side is passed separately and
        // supplies the 右 in front of both the kidney and the ureter sentence.
        QTest::newRow("kidney: tuberculosis beside a stone")
            << int(Organ::RightKidney) << u"右"_s << u"fq"_s << plain
            << u"右肾大小正常，轮廓不规整，肾实质内见多个不规则低回声及无回声区，部分伴强回声钙化，肾窦内见一强回声团，大小mmXmm，后方伴声影，肾盏扩张，盏壁增厚毛糙。右输尿管无扩张。"_s
            << false;
        QTest::newRow("uterus: thick endometrium pressed by a submucous fibroid")
            << int(Organ::Uterus) << QString() << u"jm"_s << plain
            << uterusNormal +
                   u"宫腔线受压偏移，子宫内膜均匀性增厚，边缘规整，最厚处达mm，呈均匀高回声，宫腔区域间见一类圆形欠均质低回声区，大小mmXmmXmm，边缘欠清晰，内呈旋涡样。"_s
            << true;
        QTest::newRow("spleen: a subcapsular rupture beside a cyst")
            << int(Organ::Spleen) << QString() << u"id"_s << plain
            << u"脾脏形态大小正常，厚径mm，长径mm，实质回声均匀，脾实质内见一圆形无回声区，大小mmXmm，壁薄光滑，后方回声增强，脾包膜下见一梭形/月牙形无回声区，范围mmXmm，脾实质受压，脾门处脾静脉内径未见增宽。"_s
            << true;
        // The dead embryo's clause normally opens with a single sac in the womb, as in the "o"
        // rows below. Beside twins it must change to "one of the sacs", or the paragraph would
        // give two different sac counts.
        QTest::newRow("early pregnancy: twin sacs, one without a heartbeat")
            << int(Organ::EarlyPregnancy) << QString() << u"oj"_s << colour
            << u"子宫增大，大小mmXmmXmm，子宫肌壁回声均匀，宫内见两个孕囊，大小分别为mmXmmXmm、mmXmmXmm，两孕囊内均可见胚胎及卵黄囊，顶臀长分别为mm、mm（相当于孕周天），其中一孕囊大小mmXmmXmm，孕囊内可见胚芽，胚芽长mm，未见原始心管搏动，CDFI胚芽内未见血流信号，卵黄囊结构不清。"_s
            << true;
        // Changes fall in the middle of the text: the ventricle and posterior-fossa clauses are
        // swapped in place and the cerebellar clause sits between them. The shared template can't
        // be reused for that, so the text is written out.
        QTest::newRow("mid-late pregnancy: each malformation of the head in its part")
            << int(Organ::MidLatePregnancy) << QString() << u"ml"_s << plain
            << u"宫内可见1个胎儿，胎方位位，颅骨光环完整，双顶径mm，头围mm，脑中线居中，侧脑室增宽，宽mm，小脑蚓部缺失，两侧小脑半球分开，后颅窝池增宽，与第四脑室相通，无脐带绕颈，脊柱连续整齐，股骨长mm，四腔心切面可见，心率次/分，律齐，双侧胎肺呈均匀中等回声，腹壁完整，肝脏、胃泡、肾、膀胱可见，腹围mm，胎盘位于子宫壁，厚mm，成熟度级，下缘距宫颈内口mm，羊水深径mm，羊水指数mm，脐带可见2根脐动脉及1根脐静脉。"_s +
                   closing
            << true;
        // The neck builder returns paragraphs, each indented by four spaces and closed with CRLF.
        // Flow direction can't be seen without Doppler, so under B超 the steal becomes a request
        // for a Doppler examination, and the flag is still set.
        QTest::newRow("neck: under B超 the steal's flow direction is left to Doppler")
            << int(Organ::NeckVessels) << QString() << u"o"_s << plain
            << u"    "
               u"双侧颈总动脉、颈内动脉、颈外动脉结构管径大体正常，右颈动脉内-中膜厚mm，左颈动脉内-"
               u"中膜厚mm，右颈总动脉、右颈内动脉、右颈外动脉内膜表面尚光滑。左颈总动脉、左颈内动脉、左颈外动"
               u"脉内膜表面尚光滑。\r\n"
               u"    双侧椎动脉管径大小正常，两侧椎动脉走行正常，右侧椎动脉血流方向需彩色多普勒超声评估。\r\n"_s
            << true;
        // The double slashes separate alternative wordings of the plaque's effect: no change,
        // narrowing, or complete occlusion. The narrowing variant ends in an empty ratio, which is
        // why "=" runs straight into the next separator.
        QTest::newRow("neck: a thick intima and a plaque whose stenosis asks for PSV, EDV and the ratio")
            << int(Organ::NeckVessels) << QString() << u"ca"_s << colour
            << u"    "
               u"双侧颈总动脉、颈内动脉、颈外动脉结构管径大体正常，右颈动脉内-中膜增厚，厚mm，左颈动脉内-"
               u"中膜厚mm，右颈内动脉起始段前壁/后壁见一低/等/强回声斑块，大小mmXmm，形态规则/"
               u"不规则，CDFI斑块处血流速度、频谱形态无明显改变//"
               u"斑块处管径变窄，狭窄程度约%，CDFI斑块处血流充盈缺损，PSV=cm/s，EDV=cm/s，ICA/CCA "
               u"PSV比值=//"
               u"斑块处血管完全闭塞，CDFI远端无血流信号。左颈总动脉、左颈内动脉、左颈外动脉内膜表面尚光滑，CD"
               u"FI彩色血流充盈良好，频谱形态正常，血流速度、阻力指数、搏动指数等在正常范围。\r\n"
               u"    双侧椎动脉管径大小正常，两侧椎动脉走行正常，CDFI两侧椎动脉血流色彩与同侧颈总动脉相同。\r\n"_s
            << true;
        QTest::newRow("breast: lobular and cystic hyperplasia both described")
            << int(Organ::RightBreast) << QString() << u"ba"_s << plain
            << u"乳房腺体层增厚，厚mm，腺体回声增粗，呈条索状/斑片状分布，腺体结构紊乱，内见多个小无回声区，较大者mmXmm，乳头下导管无增宽。"_s
            << true;
        QTest::newRow("body surface: each lesion has a blank for its site")
            << int(Organ::BodySurface) << QString() << u"ab"_s << plain
            << u"部位：皮下mm处见一椭圆形低回声结节，大小mmXmm，边界清晰，皮髓质分界清晰，淋巴门结构存在。部位：皮下mm处见一类圆形低回声结节，大小mmXmm，边界欠清，皮质增厚，周围软组织回声增强，局部有压痛。"_s
            << true;
        QTest::newRow("bladder: a ureterocele names its side")
            << int(Organ::Bladder) << QString() << u"c"_s << plain
            << u"膀胱充盈，壁光滑连续，右/左侧输尿管开口处见一囊状无回声区，大小mmXmm，壁薄，随输尿管喷尿呈周期性膨大与缩小，腔内未见异常回声。"_s
            << true;
        // Three normal clauses have to vanish here: even layers, normal thickness, and no mass or
        // ulcer. The gastritis row below keeps the same three, so the pair shows what belongs to
        // the ulcer.
        QTest::newRow("stomach: an ulcer replaces the normal layers and thickness")
            << int(Organ::Stomach) << QString() << u"g"_s << colour
            << u"胃饮水ml扫查，贲门形态规整，液体通过顺利，胃内未见潴留食物，黏膜皱襞无明显增粗，胃壁局限性增厚，厚mm，黏膜面见一凹陷，大小mmXmm，凹陷底部见强回声附着，胃蠕动正常，幽门开放自然，十二指肠球形态大小及内部回声未见异常。"_s
            << false;
        QTest::newRow("stomach: cardia carcinoma under B超 has no flow words")
            << int(Organ::Stomach) << QString() << u"j"_s << plain
            << u"胃饮水ml扫查，贲门部胃壁不规则增厚，厚mm，呈低回声，管腔狭窄，液体通过受阻，胃内未见潴留食物，黏膜皱襞无明显增粗，未见明显肿块和溃疡灶，胃蠕动正常，幽门开放自然，十二指肠球形态大小及内部回声未见异常。"_s
            << true;
        QTest::newRow("stomach: gastritis keeps the normal layers")
            << int(Organ::Stomach) << QString() << u"c"_s << plain
            << u"胃饮水ml扫查，贲门形态规整，液体通过顺利，胃内未见潴留食物，胃壁层次均匀清晰连续，胃壁厚度正常，黏膜层稍增厚，表面粗糙欠光滑，黏膜皱襞稍增粗，未见明显肿块和溃疡灶，胃蠕动正常，幽门开放自然，十二指肠球形态大小及内部回声未见异常。"_s
            << false;
        QTest::newRow("early pregnancy: arrested embryo under 彩超")
            << int(Organ::EarlyPregnancy) << QString() << u"o"_s << colour
            << u"子宫增大，大小mmXmmXmm，子宫肌壁回声均匀，宫内见一孕囊，大小mmXmmXmm，孕囊内可见胚芽，胚芽长mm，未见原始心管搏动，CDFI胚芽内未见血流信号，卵黄囊结构不清。"_s
            << true;
        QTest::newRow("early pregnancy: arrested embryo under B超")
            << int(Organ::EarlyPregnancy) << QString() << u"o"_s << plain
            << u"子宫增大，大小mmXmmXmm，子宫肌壁回声均匀，宫内见一孕囊，大小mmXmmXmm，孕囊内可见胚芽，胚芽长mm，未见原始心管搏动，卵黄囊结构不清。"_s
            << true;
        QTest::newRow("very early pregnancy: a displaced device says where")
            << int(Organ::VeryEarlyPregnancy) << QString() << u"h"_s << plain
            << u"子宫增大，大小mmXmmXmm，子宫肌壁回声均匀，宫腔内见一囊状暗区，大小mmXmmXmm，囊壁厚呈高回声，其内未见胚芽及卵黄囊，宫颈内口处/宫颈管内探及节育环强回声。"_s
            << false;

        QTest::newRow("kidney: not found")
            << int(Organ::RightKidney) << u"右"_s << u"wg"_s << colour << u"右肾未探及。"_s << false;
        // Here a stone at the lower end of the ureter leaves the flag false, while the next row
        // expects true for one higher up. The flag belongs to the particular disease and can't be
        // derived from the presence of a stone.
        QTest::newRow("kidney: distal ureteric stone is no lesion")
            << int(Organ::LeftKidney) << u"左"_s << u"b"_s << colour
            << u"左肾大小正常，轮廓光滑规整，皮质髓质界限清晰，肾窦未见分离。左输尿管末端膀胱壁内段见一强回声团，大小mmXmm，后方伴声影，其上段输尿管扩张，内径mm，CDFI强回声团后方可见快闪伪像。"_s
            << false;
        QTest::newRow("kidney: ureteric stone is a lesion")
            << int(Organ::RightKidney) << u"右"_s << u"a"_s << plain
            << u"右肾大小正常，轮廓光滑规整，皮质髓质界限清晰，肾窦未见分离。右输尿管上段/中段内见一强回声团，大小mmXmm，后方伴声影，其上方输尿管扩张，内径mm。"_s
            << true;

        QTest::newRow("seminal vesicles: both absent")
            << int(Organ::SeminalVesicles) << QString() << u"ng"_s << plain
            << u"前列腺基底部后外侧膀胱后方扫查未探及精囊声像。"_s << true;
        QTest::newRow("seminal vesicles: right absent, left stone")
            << int(Organ::SeminalVesicles) << QString() << u"gj"_s << colour
            << u"左侧精囊位于前列腺基底部后外侧膀胱后方，右侧精囊未探及，左精囊大小mmXmm，呈梭形囊样结构，囊壁光滑完整，囊内呈低回声，内见强回声团，大小mmXmm，后方伴声影。"_s
            << false;

        // Under B超 the heart text stops after the measurements and the two-dimensional image. The
        // colour Doppler line is checked for the other report type in containsPhrase_data.
        QTest::newRow("heart under B超 leaves out the Doppler lines")
            << int(Organ::Heart) << QString() << u"a"_s << plain
            << u"心脏超声检查：\r\n    M超测量值：左心室舒张末期内径mm，左心室收缩末期内径mm，右心室舒张末期内径mm，右心室流出道内径mm，室间隔舒张期厚mm，室间隔收缩期厚mm，左室后壁舒张期厚mm，左室后壁收缩期厚mm，主动脉根部内径mm，左心房内径mm，左室射血分数%，左室短轴缩短率%。\r\n    二维声像图：左房不大，左室不大，室间隔无增厚，左室后壁无增厚，室间隔与左室后壁运动协调，二尖瓣回声纤细柔软，开放幅度正常，关闭活动未见异常；右房不大，右室不大，三尖瓣回声纤细柔软，开放幅度正常，关闭活动未见异常；房间隔回声无中断，室间隔回声无中断；主动脉位置正常，形态正常，主动脉瓣开放活动正常，关闭活动未见异常；肺动脉位置正常，形态正常，肺动脉瓣开放活动正常，关闭活动未见异常；左肺动脉根部与降主动脉之间未见异常通道；心包腔未见积液。"_s
            << true;

        // An empty slot yields the normal text rather than an empty one, and the flag is
        // nevertheless expected to be true for this organ.
        QTest::newRow("mid-late pregnancy: no disease is the normal text under 彩超")
            << int(Organ::MidLatePregnancy) << QString() << QString() << colour
            << midTemplate + u"，脐动脉血流S/D=。"_s + closing << true;
        QTest::newRow("mid-late pregnancy: no disease under B超")
            << int(Organ::MidLatePregnancy) << QString() << QString() << plain
            << midTemplate + u"。"_s + closing << true;
        // Works on a copy of the constant. Removing the cord clause leaves the template ending in
        // the comma before it, so the single-artery clause can follow directly. Its flow clause
        // also ends in a comma, and the closing sentence is joined to that and appears once.
        QTest::newRow("mid-late pregnancy: single artery keeps one closing sentence")
            << int(Organ::MidLatePregnancy) << QString() << u"b"_s << colour
            << QString(midTemplate).replace(u"脐带可见2根脐动脉及1根脐静脉"_s, QString()) +
                   u"脐带横切面呈“吕”字形，CDFI仅见一条脐动脉一条脐静脉，脐动脉血流S/D=，"_s + closing
            << true;

        QTest::newRow("thyroid: a goitre's echo and its nodules are both described")
            << int(Organ::Thyroid) << QString() << u"ab"_s << plain
            << u"甲状腺右侧叶mmXmmXmm，左侧叶mmXmmXmm，峡部mm，呈弥漫对称增大，包膜规整，腺体回声尚均匀，右/左侧叶腺体内见多个大小不等的结节，较大者大小mmXmm，边界尚清，内部回声不均。"_s
            << true;
        // Three diseases share one paragraph: the echo comes from Hashimoto's, the flow from the
        // toxic goitre, and the nodules follow with flow words of their own. The slot order e, c,
        // b is not what arranges them.
        QTest::newRow("thyroid: Hashimoto's echo carries Graves' flow, nodules beside")
            << int(Organ::Thyroid) << QString() << u"ecb"_s << colour
            << u"甲状腺右侧叶mmXmmXmm，左侧叶mmXmmXmm，峡部mm，呈弥漫对称增大，包膜规整，腺体回声弥漫性减低，分布不均匀，内见网格状条索样高回声，CDFI腺体内血流丰富呈火海征，Vmax=cm/s，右/左侧叶腺体内见多个大小不等的结节，较大者大小mmXmm，边界尚清，内部回声不均，CDFI结节周边可见环绕血流信号。"_s
            << true;
        QTest::newRow("eye: retinoblastoma alone")
            << int(Organ::RightEye) << u"右"_s << u"l"_s << plain
            << u"右眼轴长mm，晶状体厚mm，虹膜对称，晶状体呈凸透镜样无回声，玻璃体呈无回声，眼底见一不规则实性团块，大小mmXmm，内见强回声钙化斑伴声影，视神经位于眼底中央后方，呈带状低回声。"_s
            << true;
        // The faecolith needs a swollen appendix around it, so the single letter already brings
        // the whole description.
        QTest::newRow("appendix: faecolith alone reads as simple appendicitis with faecolith")
            << int(Organ::Appendix) << QString() << u"e"_s << plain
            << u"右下腹阑尾区见一盲管状结构，长mm，直径mm，壁厚mm，呈腊肠样，管腔内见少量积液及一强回声团，大小mmXmm，后方伴声影，探头加压不可压缩，局部压痛阳性。"_s
            << true;
        QTest::newRow("pancreas: not shown overrides") << int(Organ::Pancreas) << QString() << u"ai"_s
                                                       << colour << u"胰腺因胃肠气干扰未显示。"_s << false;
        QTest::newRow("spleen: not shown overrides")
            << int(Organ::Spleen) << QString() << u"dl"_s << colour << u"脾被肺下界掩盖未显示。"_s << false;
        QTest::newRow("bladder: not shown overrides")
            << int(Organ::Bladder) << QString() << u"bj"_s << colour << u"膀胱无尿未显示。"_s << false;
        // The organ is the right adnexa, but the text covers both ovaries and gives a size blank
        // for each.
        QTest::newRow("adnexa: polycystic ovaries")
            << int(Organ::RightAdnexa) << QString() << u"c"_s << plain
            << u"双侧卵巢增大，右侧卵巢大小mmXmm，左侧卵巢大小mmXmm，包膜回声增强，包膜下见多个小卵泡呈车轮状排列，每侧卵巢卵泡数个，直径2～9mm，卵巢髓质回声增强。"_s
            << true;
        // The mass ends in a full stop and the flow words start a new sentence, so this organ
        // can't be held to the single-sentence rule.
        QTest::newRow("adnexa: teratoma takes its flow sentence without a comma")
            << int(Organ::LeftAdnexa) << QString() << u"l"_s << colour
            << u"附件区见一囊性包块，大小mmXmmXmm，内见强回声团伴声影/脂液分层征/面团征。CDFI囊内及周边未探及血流信号。"_s
            << true;
        QTest::newRow("adnexa: solid tumour is no lesion sentence")
            << int(Organ::LeftAdnexa) << QString() << u"m"_s << colour
            << u"附件区见一实性包块，大小mmXmmXmm，形态规则/不规则，边界清晰/不清，内部回声均匀/不均匀。"_s
            << false;
    }
    void exactText()
    {
        // The column names here must match those in the data slot letter for letter, since they
        // are looked up by name when the row runs. QTEST does the same for "expected" and
        // "lesion".
        QFETCH(int, organ);
        QFETCH(QString, side);
        QFETCH(QString, slot);
        QFETCH(ReportType, type);
        const FindingsResult result = Findings::forOrgan(organ, slot, side, type);
        QTEST(result.text, "expected");
        QTEST(result.lesion, "lesion");
    }

    // Each row pairs a phrase that must appear with one that must not, usually the wording of the
    // disease that loses or the normal clause that should have been replaced. This pins a choice
    // without fixing the whole paragraph.
    void containsPhrase_data()
    {
        QTest::addColumn<int>("organ");
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QString>("present");
        QTest::addColumn<QString>("absent");
        QTest::newRow("adnexa: mucinous carcinoma has its own sentence")
            << int(Organ::RightAdnexa) << u"k"_s << u"多房性囊实混合性包块"_s << u"囊壁厚薄不均"_s;
        QTest::newRow("adnexa: serous carcinoma alone")
            << int(Organ::RightAdnexa) << u"i"_s << u"囊壁厚薄不均"_s << u"多房性"_s;
        QTest::newRow("thyroid: toxic goitre flow")
            << int(Organ::Thyroid) << u"c"_s << u"火海征"_s << u"血流信号未见明显增多"_s;
        QTest::newRow("early pregnancy: missed miscarriage over the normal sac")
            << int(Organ::EarlyPregnancy) << u"lp"_s << u"子宫小于停经孕周"_s << u"孕囊旁可见无回声区"_s;
        QTest::newRow("early-to-mid pregnancy: fetal death leaves no heartbeat")
            << int(Organ::EarlyMidPregnancy) << u"k"_s << u"未探及脐带血流信号。"_s << u"心率次/分"_s;
        QTest::newRow("neck: both hypoplastic vertebrals")
            << int(Organ::NeckVessels) << u"el"_s << u"    双侧椎动脉管径全程细小"_s
            << u"双侧椎动脉管径大小正常"_s;
        QTest::newRow("neck: right steal over left")
            << int(Organ::NeckVessels) << u"op"_s << u"CDFI右侧椎动脉血流色彩与同侧颈总动脉相反"_s
            << u"左侧椎动脉血流色彩与同侧颈总动脉相反"_s;
        QTest::newRow("eye: complete over partial detachment of the vitreous")
            << int(Organ::LeftEye) << u"fg"_s << u"与视盘及后极部球壁均不相连"_s << u"与球壁部分相连"_s;
        // The CRLF is part of the phrase, so the match also proves that the line ends there and no
        // further flow finding has been appended.
        QTest::newRow("heart: the colour Doppler line matches the normal heart")
            << int(Organ::Heart) << u"a"_s
            << u"彩色多普勒：各瓣口未见明显反流，心房、心室及大动脉水平未见分流。\r\n"_s << u"二尖瓣返流"_s;
        QTest::newRow("uterus: a displaced device's distance is a blank")
            << int(Organ::Uterus) << u"e"_s << u"上缘距宫腔底mm。"_s << u">20mm"_s;
        QTest::newRow("breast: plasma cell mastitis in the ducts")
            << int(Organ::RightBreast) << u"f"_s << u"乳晕下导管扩张"_s << u"乳头下导管无增宽"_s;
    }
    void containsPhrase()
    {
        QFETCH(int, organ);
        QFETCH(QString, slot);
        QFETCH(QString, present);
        QFETCH(QString, absent);
        // The report type is fixed to colour, because several of the phrases are flow descriptions
        // that exist just there. The full text is printed on failure, as the phrase alone would
        // not show what took its place.
        const QString text = Findings::forOrgan(organ, slot, sideOf(organ), colour).text;
        QVERIFY2(text.contains(present), qPrintable(text));
        QVERIFY2(!text.contains(absent), qPrintable(text));
    }

    // Artery and vein each produce a finding line and a line for the remaining vessels. One
    // disease of each kind is requested so that the order of the four lines is visible.
    void lowerLimbLines()
    {
        const QString text = Findings::lowerLimb(u"ka", u"左"_s, plain).text;
        const QStringList lines = text.split(u"\r\n"_s);
        // Splitting four lines that each end in CRLF gives four pieces and one empty piece behind
        // the last. A lost or extra line end changes the count before the indexes below are used.
        QCOMPARE(lines.size(),
                 5); // artery, closing, vein, closing, and the empty rest after the last line end
        QVERIFY(lines[0].startsWith(u"    左下肢动脉管壁增厚"_s));
        QVERIFY(lines[1].startsWith(u"    左下肢其他动脉走行正常"_s));
        QVERIFY(lines[2].startsWith(u"    左下肢股总"_s));
        // The swelling of the soft tissue belongs in the vein's line and must not start a line of
        // its own.
        QVERIFY(lines[2].contains(u"左侧下肢皮下软组织增厚水肿。"_s));
        QVERIFY(lines[3].startsWith(u"    左下肢其他静脉走行正常"_s));
        QVERIFY(lines[4].isEmpty());
        // Counts occurrences instead of testing for presence, so a valve clause written twice
        // fails as well.
        QCOMPARE(Findings::lowerLimb(u"j"_s, u"右"_s, colour).text.count(u"右侧隐股静脉瓣"_s), 1);
    }

    // Every builder, for every single disease and for all diseases at once, under both report types.
    void wellFormed_data()
    {
        QTest::addColumn<int>("organ");
        QTest::addColumn<QString>("slot");
        QTest::addColumn<ReportType>("type");
        // Walks the organ ids from First to Last inclusive. An organ with n diseases gives 2 × (n
        // + 1) rows, so three diseases make eight: three single ones and the combination, under
        // both types. An organ without entries gives none.
        for (int organ = Organ::First; organ <= Organ::Last; ++organ) {
            const int count = int(DiseaseLists::entries(organ).size());
            for (ReportType type : {colour, plain}) {
                const char *typeName = type == colour ? "彩超" : "B超";
                // Markers are counted from 1, not 0, hence the bounds of the loop.
                for (int i = 1; i <= count; ++i)
                    QTest::addRow("%d %s %s", organ, qPrintable(DiseaseMarkers::marker(i)), typeName)
                        << organ << DiseaseMarkers::marker(i) << type;
                // Requesting all diseases together forces the competing ones to meet, the
                // situation in which leftover commas and repeated sentences are most likely.
                if (count > 0)
                    QTest::addRow("%d all %s", organ, typeName) << organ << allMarkers(organ) << type;
            }
        }
    }
    void wellFormed()
    {
        QFETCH(int, organ);
        QFETCH(QString, slot);
        QFETCH(ReportType, type);
        const QString text = Findings::forOrgan(organ, slot, sideOf(organ), type).text;
        // The brackets make leading or trailing blanks and line ends visible in the failure
        // message.
        const QString shown = u"[%1]"_s.arg(text);
        // Must come before the sentence check: for an empty text indexOf gives -1 and size() - 1
        // is also -1, so that comparison would pass.
        QVERIFY2(!text.isEmpty(), qPrintable(shown));

        const bool paragraphs =
            organ == Organ::NeckVessels || organ == Organ::RightLowerLimb || organ == Organ::LeftLowerLimb;
        // Looks for the letter inside the slot, so it holds for "m" alone as well as for the row
        // with all diseases, where the hidden gallbladder has to win.
        const bool gallbladderHidden = organ == Organ::Gallbladder && slot.contains(u'm');
        if (paragraphs)
            QVERIFY2(text.endsWith(u"。\r\n"_s), qPrintable(shown));
        else if (gallbladderHidden)
            QCOMPARE(text, u"餐后胆囊未显示，"_s);
        else
            QVERIFY2(text.endsWith(u'。'), qPrintable(shown));

        // The first full stop has to be the last character. For "甲。乙。" the index is 1 while size()
        // - 1 is 3, so an inner full stop fails.
        if (mergesSentences(organ))
            QVERIFY2(text.indexOf(u'。') == text.size() - 1, qPrintable(shown));
        if (organ == Organ::RightKidney || organ == Organ::LeftKidney)
            QVERIFY2(text.count(u'。') <= 2, qPrintable(shown)); // kidney sentence, then the ureter sentence
        // Field 1 between line ends is the second paragraph, the vertebral arteries, which must be
        // one sentence. The carotid paragraph before it may hold separate sentences for right and
        // left.
        if (organ == Organ::NeckVessels) {
            const QString vertebral = text.section(u"\r\n"_s, 1, 1);
            QVERIFY2(vertebral.indexOf(u'。') == vertebral.size() - 1, qPrintable(shown));
        }

        // Two neighbouring marks usually mean that an empty clause was joined or that a part
        // brought its own ending. The expression is static, so it is compiled once for the whole
        // run of rows.
        static const QRegularExpression doubled(u"[，。、；：][，。、；：]"_s);
        QVERIFY2(!text.contains(doubled), qPrintable(shown));
        QVERIFY2(!text.startsWith(u'，') && !text.startsWith(u'。'), qPrintable(shown));
        // A remaining %1 means that the side or another part was never filled into its phrase. The
        // next check rejects the Western comma, as the texts are punctuated in Chinese.
        QVERIFY2(!text.contains(u"%1"_s), qPrintable(shown));
        QVERIFY2(!text.contains(u','), qPrintable(shown));
    }

    // The same texts hold nothing a physician would not sign; under B超 no Doppler word.
    void signable_data() { wellFormed_data(); }
    // Uses the same rows as wellFormed, through its own data slot because Qt Test finds the data
    // by the test's name. Adding a disease to the lists therefore extends both tests.
    void signable()
    {
        QFETCH(int, organ);
        QFETCH(QString, slot);
        QFETCH(ReportType, type);
        const QString text = Findings::forOrgan(organ, slot, sideOf(organ), type).text;
        const QStringList faults = unsignable(text, type == plain);
        // The two-argument arg() fills both places in one pass, so a percent sign with a digit
        // inside the fault list or the text is not taken for a placeholder.
        QVERIFY2(faults.isEmpty(), qPrintable(u"%1 in [%2]"_s.arg(faults.join(u" "_s), text)));
    }

    // Every text of every phrase table, with either clause.
    void tablesSignable()
    {
        // Findings, impressions and normal texts are listed by hand, so a new table has to be
        // added here to be covered. The array stores addresses, which relies on the functions
        // returning references to tables that outlive the loop.
        const PhraseTable *tables[] = {
            &Phrases::liverFindings(),
            &Phrases::liverImpression(),
            &Phrases::gallbladderFindings(),
            &Phrases::gallbladderImpression(),
            &Phrases::pancreasFindings(),
            &Phrases::pancreasImpression(),
            &Phrases::spleenFindings(),
            &Phrases::spleenImpression(),
            &Phrases::kidneyFindings(),
            &Phrases::kidneyImpression(),
            &Phrases::stomachFindings(),
            &Phrases::stomachImpression(),
            &Phrases::appendixFindings(),
            &Phrases::appendixImpression(),
            &Phrases::bladderFindings(),
            &Phrases::bladderImpression(),
            &Phrases::prostateFindings(),
            &Phrases::prostateImpression(),
            &Phrases::thyroidFindings(),
            &Phrases::thyroidImpression(),
            &Phrases::heartFindings(),
            &Phrases::heartImpression(),
            &Phrases::uterusFindings(),
            &Phrases::uterusImpression(),
            &Phrases::adnexaFindings(),
            &Phrases::adnexaImpression(),
            &Phrases::breastFindings(),
            &Phrases::breastImpression(),
            &Phrases::veryEarlyPregnancyFindings(),
            &Phrases::veryEarlyPregnancyImpression(),
            &Phrases::earlyPregnancyFindings(),
            &Phrases::earlyPregnancyImpression(),
            &Phrases::earlyMidPregnancyFindings(),
            &Phrases::earlyMidPregnancyImpression(),
            &Phrases::midLatePregnancyFindings(),
            &Phrases::midLatePregnancyImpression(),
            &Phrases::bowelFindings(),
            &Phrases::bowelImpression(),
            &Phrases::seminalVesicleFindings(),
            &Phrases::seminalVesicleImpression(),
            &Phrases::testisFindings(),
            &Phrases::testisImpression(),
            &Phrases::eyeFindings(),
            &Phrases::eyeImpression(),
            &Phrases::neckVesselFindings(),
            &Phrases::neckVesselImpression(),
            &Phrases::lowerLimbFindings(),
            &Phrases::lowerLimbImpression(),
            &Phrases::bodySurfaceFindings(),
            &Phrases::bodySurfaceImpression(),
            &Phrases::normalFindings(),
            &Phrases::normalImpressions(),
        };
        for (const PhraseTable *table : tables) {
            for (const Phrase &p : table->phrases()) {
                // A phrase is its text plus one of two endings, depending on the report type.
                // Testing both joins catches a fault that arises where the two parts meet, even in
                // phrases that no builder row reaches.
                for (const QString &text : {p.text + p.colourClause, p.text + p.plainClause}) {
                    // Passes false for both endings, so Doppler words are not counted as faults:
                    // the colour clause may contain them. Keeping them out of B超 texts is checked
                    // on the finished paragraphs in signable.
                    const QStringList faults = unsignable(text, false);
                    QVERIFY2(faults.isEmpty(),
                             qPrintable(u"%1: %2 in [%3]"_s.arg(p.key, faults.join(u" "_s), text)));
                }
            }
        }
    }
};

// Runs the tests without creating an application object, so the builders must not come to depend
// on one. The moc file is included below because the class with Q_OBJECT is declared in a source
// file, not a header.
QTEST_APPLESS_MAIN(TestFindingsBuilders)
#include "tst_findingsbuilders.moc"
