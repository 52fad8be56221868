/*
 * Holds the wording for two stages of pregnancy, each with a findings table and an impression
 * table. Seven descriptions that read the same at both stages are constants used by both findings
 * tables; the rest is written out per table. Plain word keys name the normal segments, a letter
 * names a disease, and a letter with a suffix names one part of that disease's wording. Letters
 * belong to one stage only: "k" is 胎死宫内 in the earlier tables but 唇裂 in the later ones, where 胎死宫内
 * is "v".
 */
#include "core/templates/phrases/PhraseTables.h"

using namespace Qt::StringLiterals;

namespace
{
// These constants feed both findings tables, so an edit changes the reports of both stages. The
// tables read them on their first call, which must not happen during another file's static
// initialisation, because the order between files is not fixed.
const QString anencephaly = u"颅骨光环消失，未见完整颅骨及大脑半球回声，仅见颜面部及眼眶，呈“青蛙眼”征，"_s;
const QString singleVentricle = u"胎儿心脏仅见一个心房一个心室，房间隔及室间隔回声缺失，"_s;
// Kept apart from singleVentricle because it applies under 彩超 only. That text already ends in "，",
// so the heart rate can follow with or without this one.
const QString singleVentricleFlow = u"CDFI只显示一条房室血流，"_s;
const QString abruption = u"胎盘与子宫壁之间见不规则低回声/混合回声区，范围mmXmm，"_s;
const QString circumvallate = u"胎盘边缘增厚向内卷曲呈环状突起，"_s;
// Holds no crown-rump length: the earlier stage records it with the spine and appends it under
// "i", while the later stage uses this text unchanged under "q".
const QString spinaBifida = u"脊柱排列紊乱，部分椎体强回声连续性中断，局部见囊性膨出物，大小mmXmm，"_s;
const QString gastroschisis = u"腹壁回声连续性中断，缺损宽mm，腹腔内脏器外翻漂浮于羊水中，表面无包膜覆盖，"_s;
} // namespace

const PhraseTable &Phrases::earlyMidPregnancyFindings()
{
    // A disease text has to keep the measurements of the normal segment it stands in for. "i"
    // therefore ends with 顶臀长mm, as "spine" does, and "k.skull" repeats 双顶径mm. "k" has no entry of
    // its own here, only its parts; there is none for spine or femur. "b" and "b.plain" are two
    // full sentences rather than one entry with two endings, because the CDFI word stands at the
    // start.
    static const PhraseTable table{
        // normal segments
        {u"opening"_s, u"宫内可见1个胎儿，胎方位位，"_s},
        {u"skull"_s, u"颅骨光环完整，双顶径mm，"_s},
        {u"spine"_s, u"脊椎骨可显示，顶臀长mm，"_s},
        {u"femur"_s, u"股骨长mm，"_s},
        {u"heart"_s, u"可见胎心搏动及胎动，心率次/分，律齐，"_s},
        {u"abdomen"_s, u"腹部未见明显异常回声，"_s},
        {u"placenta"_s, u"胎盘0级附着于壁，厚mm，"_s},
        {u"amniotic"_s, u"羊水深径mm，"_s},
        // a 脐带绕颈
        {u"a"_s, u"可见脐带绕颈圈，"_s},
        // b 单脐动脉, under 彩超 and under B超
        {u"b"_s, u"CDFI仅见一条脐动脉一条脐静脉。"_s},
        {u"b.plain"_s, u"脐带仅见一条脐动脉一条脐静脉。"_s},
        // c 胎盘前置状态
        {u"c"_s, u"胎盘下缘达到/覆盖宫颈内口，"_s},
        // e 轮状胎盘
        {u"e"_s, circumvallate},
        // d 胎盘早剥
        {u"d"_s, abruption},
        {u"d.amniotic"_s, u"羊水深径mm，羊水指数mm，羊水内见点状回声漂浮，"_s},
        // f 脑膨出, g 无脑儿
        {u"f"_s, u"颅骨光环连续性中断，缺损处见囊状膨出物，大小mmXmm，内含脑组织回声，"_s},
        {u"g"_s, anencephaly},
        // h 单腔心: the flow words only under 彩超
        {u"h"_s, singleVentricle},
        {u"h.flow"_s, singleVentricleFlow},
        {u"h.rate"_s, u"心率次/分，律齐，"_s},
        // i 脊柱裂, j 腹裂
        {u"i"_s, spinaBifida + u"顶臀长mm，"_s},
        {u"j"_s, gastroschisis},
        // k 胎死宫内
        {u"k.vessels"_s, u"未探及脐带血流信号。"_s},
        {u"k.amniotic"_s, u"羊水深径mm，羊水透声差，"_s},
        {u"k.placenta"_s, u"胎盘增厚，回声减低不均，"_s},
        {u"k.abdomen"_s, u"胎儿腹腔内见少量积液，"_s},
        {u"k.heart"_s, u"未见胎心搏动及胎动，"_s},
        {u"k.skull"_s, u"颅骨光环变形重叠，呈“叠瓦征”，双顶径mm，"_s},
    };
    return table;
}

const PhraseTable &Phrases::earlyMidPregnancyImpression()
{
    // "base" and "k" both state the whole pregnancy, differing in 单活胎 against 单胎 plus 胎死宫内, so
    // they are alternatives and never belong in the same impression.
    static const PhraseTable table{
        {u"base"_s, u"单活胎头位/臀位/横位中孕（相当于孕周天）"_s},
        {u"k"_s, u"单胎头位/臀位/横位中孕（相当于孕周天），胎死宫内"_s},
        {u"f"_s, u"脑膨出"_s},
        {u"g"_s, u"无脑儿"_s},
        {u"h"_s, u"单腔心"_s},
        {u"i"_s, u"脊柱裂"_s},
        {u"j"_s, u"腹裂"_s},
        {u"c"_s, u"胎盘前置状态"_s},
        {u"e"_s, u"轮状胎盘"_s},
        {u"d"_s, u"胎盘与子宫壁间异常回声（胎盘早剥可能）"_s},
        {u"b"_s, u"单脐动脉"_s},
        {u"a"_s, u"脐带绕颈圈"_s},
    };
    return table;
}

const PhraseTable &Phrases::midLatePregnancyFindings()
{
    // "e" to "h" repeat site, thickness and maturity because they take the place of the whole
    // "placenta" segment; "i" and "j" describe only the abnormality. "n" includes the skull
    // measurements, while "n.defect" gives the defect alone, for use where another text already
    // supplies them. "v.cord.plain" matches what "cord" gives under B超, since missing flow cannot
    // be stated there. "u" and "v" exist only as parts.
    static const PhraseTable table{
        // normal segments: together the mid-pregnancy template
        {u"opening"_s, u"宫内可见1个胎儿，胎方位位，"_s},
        {u"skull"_s, u"颅骨光环完整，双顶径mm，头围mm，"_s},
        {u"midline"_s, u"脑中线居中，"_s},
        {u"ventricles"_s, u"侧脑室未见扩张，"_s},
        {u"fossa"_s, u"后颅窝池未见增宽，"_s},
        {u"neck"_s, u"无脐带绕颈，"_s},
        {u"spine"_s, u"脊柱连续整齐，"_s},
        {u"femur"_s, u"股骨长mm，"_s},
        {u"heart"_s, u"四腔心切面可见，心率次/分，律齐，双侧胎肺呈均匀中等回声，"_s},
        {u"abdomen"_s, u"腹壁完整，肝脏、胃泡、肾、膀胱可见，"_s},
        {u"girth"_s, u"腹围mm，"_s},
        {u"placenta"_s, u"胎盘位于子宫壁，厚mm，成熟度级，下缘距宫颈内口mm，"_s},
        {u"amniotic"_s, u"羊水深径mm，羊水指数mm，"_s},
        {u"cord"_s, u"脐带可见2根脐动脉及1根脐静脉"_s, u"，脐动脉血流S/D=。"_s, u"。"_s},
        {u"closing"_s, u"受胎儿体位所限，部分颜面部、四肢及腹壁脐带入口处显示不清。"_s},
        // a 脐带绕颈
        {u"a"_s, u"脐带绕颈圈，"_s},
        // b 单脐动脉: the flow words only under 彩超
        {u"b"_s, u"脐带横切面呈“吕”字形，"_s},
        {u"b.flow"_s, u"CDFI仅见一条脐动脉一条脐静脉，脐动脉血流S/D=，"_s},
        // e 低置胎盘; f, g, h the placenta reaching or covering the internal os: one placenta, the
        // furthest reach is described
        {u"e"_s, u"胎盘位于子宫壁，厚mm，成熟度级，胎盘下缘距宫颈内口mm，未覆盖宫颈内口，"_s},
        {u"f"_s, u"胎盘位于子宫壁，厚mm，成熟度级，胎盘下缘达宫颈内口边缘，"_s},
        {u"g"_s, u"胎盘位于子宫壁，厚mm，成熟度级，胎盘下缘部分覆盖宫颈内口，"_s},
        {u"h"_s, u"胎盘位于子宫壁，厚mm，成熟度级，胎盘完全覆盖宫颈内口，"_s},
        // j 轮状胎盘, i 胎盘早剥
        {u"j"_s, circumvallate},
        {u"i"_s, abruption},
        {u"i.amniotic"_s, u"羊水深径mm，羊水指数mm，羊水内见点状回声漂浮，"_s},
        // k 唇裂
        {u"k"_s, u"上唇左侧/右侧/双侧连续性中断，裂口宽mm，"_s},
        // l 侧脑室增宽, m Dandy－Walker综合征, n 脑膨出, o 无脑儿: each changes its part of the head
        {u"l"_s, u"侧脑室增宽，宽mm，"_s},
        {u"m"_s, u"小脑蚓部缺失，两侧小脑半球分开，后颅窝池增宽，与第四脑室相通，"_s},
        {u"n"_s, u"颅骨光环连续性中断，缺损处见囊状膨出物，大小mmXmm，内含脑组织回声，双顶径mm，头围mm，"_s},
        {u"n.defect"_s, u"颅骨连续性中断，缺损处见囊状膨出物，大小mmXmm，内含脑组织回声，"_s},
        {u"o"_s, anencephaly},
        // p 单腔心
        {u"p"_s, singleVentricle},
        {u"p.flow"_s, singleVentricleFlow},
        {u"p.rest"_s, u"心率次/分，律齐，双侧胎肺呈均匀中等回声，"_s},
        // q 脊柱裂, r 腹裂
        {u"q"_s, spinaBifida},
        {u"r"_s, gastroschisis},
        // s 十二指肠闭锁, t 结肠扩张, c 右肾窦分离, d 左肾窦分离
        {u"s"_s, u"上腹部见“双泡征”，胃泡及十二指肠近段扩张，"_s},
        {u"t"_s, u"下腹部结肠扩张，内径mm，"_s},
        {u"c"_s, u"右肾窦分离mm，"_s},
        {u"d"_s, u"左肾窦分离mm，"_s},
        // u 致死性骨发育不良
        {u"u.prefix"_s, u"胸廓狭小，腹部明显膨隆，"_s},
        {u"u.femur"_s, u"股骨明显短小弯曲，股骨长mm，四肢长骨均短小，"_s},
        {u"u.skull"_s, u"颅骨光环增大，双顶径mm，头围mm，"_s},
        // v 胎死宫内
        {u"v.prefix"_s, u"胎儿皮肤呈双层回声，"_s},
        {u"v.cord"_s, u"脐带未探及血流信号。"_s},
        {u"v.cord.plain"_s, u"脐带可见2根脐动脉及1根脐静脉。"_s},
        {u"v.amniotic"_s, u"羊水深径mm，羊水指数mm，羊水透声差，"_s},
        {u"v.placenta"_s, u"胎盘增厚，回声减低不均，"_s},
        {u"v.heart"_s, u"未见胎心搏动及胎动，"_s},
        {u"v.skull"_s, u"颅骨光环变形重叠，呈“叠瓦征”，双顶径mm，头围mm，"_s},
    };
    return table;
}

const PhraseTable &Phrases::midLatePregnancyImpression()
{
    // Keys match the findings letters except for the kidneys: findings "c" (right) and "d" (left)
    // are named here by "renal.right", "renal.left" or, when both are present, "renal.both". "v"
    // takes the place of "base". The 20 mm limit is only wording, and nothing in the table checks
    // it: an edge 15 mm from the internal os suits "e", while one just reaching it suits "f".
    static const PhraseTable table{
        {u"base"_s, u"单活胎头位/臀位/横位中晚孕"_s},
        {u"v"_s, u"单胎头位/臀位/横位中晚孕，胎死宫内"_s},
        {u"k"_s, u"唇裂（左侧/右侧/双侧）"_s},
        {u"l"_s, u"胎儿侧脑室增宽（宽mm）"_s},
        {u"m"_s, u"Dandy-Walker综合征"_s},
        {u"n"_s, u"脑膨出"_s},
        {u"o"_s, u"无脑儿"_s},
        {u"p"_s, u"单腔心"_s},
        {u"q"_s, u"脊柱裂"_s},
        {u"r"_s, u"腹裂"_s},
        {u"s"_s, u"十二指肠闭锁可能"_s},
        {u"t"_s, u"结肠扩张"_s},
        {u"renal.both"_s, u"双侧肾窦分离"_s},
        {u"renal.right"_s, u"右侧肾窦分离"_s},
        {u"renal.left"_s, u"左侧肾窦分离"_s},
        {u"u"_s, u"致死性骨发育不良可能"_s},
        {u"e"_s, u"低置胎盘（胎盘下缘距宫颈内口<20mm，孕28周前称胎盘前置状态）"_s},
        {u"f"_s, u"低置胎盘（胎盘下缘达宫颈内口边缘，孕28周前称胎盘前置状态）"_s},
        {u"g"_s, u"前置胎盘（胎盘部分覆盖宫颈内口，孕28周前称胎盘前置状态）"_s},
        {u"h"_s, u"前置胎盘（胎盘完全覆盖宫颈内口，孕28周前称胎盘前置状态）"_s},
        {u"j"_s, u"轮状胎盘"_s},
        {u"i"_s, u"胎盘与子宫壁间异常回声（胎盘早剥可能）"_s},
        {u"b"_s, u"单脐动脉"_s},
        {u"a"_s, u"脐带绕颈圈"_s},
    };
    return table;
}
