/*
 * Supplies the wording of the stomach scan after drinking, from the opening through the cardia and
 * the wall to the duodenal bulb. The normal segments are clauses that end in a comma, and the bulb
 * segment closes the paragraph. Conditions bring wording of their own under their letter, or under
 * letter and segment name where they reword single segments. The impression table uses the same
 * letters, and both tables are built once, on first use.
 */
#include "core/templates/phrases/PhraseTables.h"

using namespace Qt::StringLiterals;

const PhraseTable &Phrases::stomachFindings()
{
    // Only bulb, f and h end in a full stop, and these three describe the duodenal bulb;
    // everything else ends in a comma and needs something after it. Condition b has no plain row,
    // only b.thickness, b.mucosa, b.peristalsis and b.pylorus, so looking up “b” here finds
    // nothing although the impression has it. The stiff row bears no letter and speaks of the wall
    // at a lesion found elsewhere in the table.
    static const PhraseTable table{
        // normal segments
        {u"opening"_s, u"胃饮水ml扫查，"_s},
        {u"cardia"_s, u"贲门形态规整，液体通过顺利，"_s},
        {u"retention"_s, u"胃内未见潴留食物，"_s},
        {u"layers"_s, u"胃壁层次均匀清晰连续，"_s},
        {u"thickness"_s, u"胃壁厚度正常，"_s},
        {u"mucosa"_s, u"黏膜皱襞无明显增粗，"_s},
        {u"mass"_s, u"未见明显肿块和溃疡灶，"_s},
        {u"peristalsis"_s, u"胃蠕动正常，"_s},
        {u"pylorus"_s, u"幽门开放自然，"_s},
        {u"bulb"_s, u"十二指肠球形态大小及内部回声未见异常。"_s},
        // a 胃下垂
        {u"a"_s, u"胃小弯角切迹位于脐下mm，胃下极位于脐下mm，"_s},
        // b 急性糜烂性胃炎
        {u"b.thickness"_s, u"胃壁弥漫性增厚，厚mm，回声减低，"_s},
        {u"b.mucosa"_s, u"黏膜层增厚，表面欠光滑，可见多发点状强回声附着，"_s},
        {u"b.peristalsis"_s, u"胃蠕动减弱，"_s},
        {u"b.pylorus"_s, u"幽门开放欠佳，"_s},
        // c 慢性浅表性胃炎, d 慢性萎缩性胃炎, e 慢性肥厚性胃炎
        {u"c"_s, u"黏膜层稍增厚，表面粗糙欠光滑，黏膜皱襞稍增粗，"_s},
        {u"d"_s, u"黏膜层变薄，黏膜皱襞减少变平，"_s},
        {u"e"_s, u"胃壁及黏膜层增厚，厚mm，黏膜皱襞粗大肥厚呈脑回状，"_s},
        // f 十二指肠球炎
        {u"f"_s, u"十二指肠球部壁增厚，回声减低，球腔变形，充盈欠佳。"_s},
        // g 胃溃疡
        {u"g"_s, u"胃壁局限性增厚，厚mm，黏膜面见一凹陷，大小mmXmm，凹陷底部见强回声附着，"_s},
        // h 十二指肠溃疡
        {u"h"_s, u"十二指肠球部变形，球壁局限性增厚，厚mm，黏膜面见一凹陷，大小mmXmm，表面见强回声附着。"_s},
        // i 胃息肉
        {u"i"_s, u"胃腔内见一等回声团块自黏膜面向腔内突起，大小mmXmm，有蒂与胃壁相连，胃壁层次清晰"_s,
         u"，CDFI团块蒂部见点状血流信号，"_s, u"，"_s},
        // j 贲门癌
        {u"j"_s, u"贲门部胃壁不规则增厚，厚mm，呈低回声，管腔狭窄，液体通过受阻"_s,
         u"，CDFI增厚胃壁内可见少许血流信号，"_s, u"，"_s},
        // k 胃体癌
        {u"k"_s, u"胃体部胃壁不规则增厚，范围mmXmm，最厚处mm，呈低回声，层次结构消失，黏膜面不规整"_s,
         u"，CDFI病灶内见较丰富的条状血流信号，"_s, u"，"_s},
        {u"stiff"_s, u"病灶胃壁蠕动僵硬，"_s},
        // l 幽门管癌
        {u"l"_s, u"幽门管胃壁不规则增厚，最厚处mm，呈低回声，幽门管腔狭窄，层次结构消失"_s,
         u"，CDFI病灶内见条状血流信号，"_s, u"，"_s},
        {u"l.retention"_s, u"胃内见大量潴留食物，"_s},
        // m 胃间质瘤
        {u"m"_s, u"胃壁肌层内见一类圆形低回声团块，大小mmXmmXmm，边界清晰，向腔内/腔外突起，黏膜面光滑"_s,
         u"，CDFI团块周边及内部见少许血流信号，"_s, u"，"_s},
        // n 胃底静脉曲张
        {u"n"_s, u"贲门胃底部胃壁内见多个迂曲管状及蜂窝状无回声区，范围mmXmm"_s,
         u"，CDFI其内见红蓝相间的低速静脉血流信号，"_s, u"，"_s},
    };
    return table;
}

const PhraseTable &Phrases::stomachImpression()
{
    // Each condition has one row here, b included. Gastritis b to e states what was seen first and
    // puts the suspected diagnosis in brackets with the advice of a gastroscopy; keep that form
    // when adding a similar row, since the scan alone does not prove the diagnosis.
    static const PhraseTable table{
        {u"a"_s, u"胃下垂"_s},
        {u"b"_s, u"胃壁增厚（急性糜烂性胃炎可能，请结合胃镜检查）"_s},
        {u"c"_s, u"胃黏膜增厚（慢性浅表性胃炎可能，请结合胃镜检查）"_s},
        {u"d"_s, u"胃黏膜变薄（慢性萎缩性胃炎可能，请结合胃镜检查）"_s},
        {u"e"_s, u"胃壁增厚（慢性肥厚性胃炎可能，请结合胃镜检查）"_s},
        {u"f"_s, u"十二指肠球炎"_s},
        {u"g"_s, u"胃溃疡声像"_s},
        {u"h"_s, u"十二指肠溃疡声像"_s},
        {u"i"_s, u"胃黏膜隆起样病变（胃息肉可能）"_s},
        {u"j"_s, u"贲门部实质性肿块伴贲门狭窄（贲门癌可能）"_s},
        {u"k"_s, u"胃壁实质性肿块（胃癌可能）"_s},
        {u"l"_s, u"幽门管实质性肿块伴幽门梗阻（幽门癌可能）"_s},
        {u"m"_s, u"黏膜下实质性占位（胃间质瘤可能）"_s},
        {u"n"_s, u"贲门胃底静脉曲张"_s},
    };
    return table;
}
