/*
 * Holds the bladder phrases, clauses for the findings and short names for the impression, in
 * tables built on the first call. The letters a to j have an entry in both tables; filling, wall
 * and lumen describe the normal bladder and occur in the findings alone.
 */
#include "core/templates/phrases/PhraseTables.h"

using namespace Qt::StringLiterals;

const PhraseTable &Phrases::bladderFindings()
{
    // The punctuation shows where a phrase can stand: filling, wall and lesions such as d end in
    // "，", with or without the flow clause, and need text after them, while lumen, b and j close
    // with "。".
    static const PhraseTable table{
        // normal segments
        {u"filling"_s, u"膀胱充盈，"_s},
        {u"wall"_s, u"壁光滑连续，"_s},
        {u"lumen"_s, u"腔内未见异常回声。"_s},
        // a 膀胱高度充盈
        {u"a"_s, u"膀胱高度充盈，"_s},
        // b 膀胱结石
        {u"b"_s, u"膀胱腔内见一强回声团，大小mmXmm，后方伴声影，随体位改变而移动。"_s},
        // c 输尿管末端囊肿
        {u"c"_s, u"右/左侧输尿管开口处见一囊状无回声区，大小mmXmm，壁薄，随输尿管喷尿呈周期性膨大与缩小"_s,
         u"，CDFI囊壁上未见血流信号，可见喷尿信号自囊肿处喷出，"_s, u"，"_s},
        // e 膀胱血凝块
        {u"e"_s, u"膀胱腔内见一不规则高回声团，大小mmXmm，后方无声影，随体位改变而移动"_s,
         u"，CDFI其内未见血流信号，"_s, u"，"_s},
        // f 膀胱小梁形成
        {u"f"_s, u"膀胱壁增厚，内壁凹凸不平呈小梁状，"_s},
        // d 膀胱憩室
        {u"d"_s, u"膀胱壁外侧见一囊状无回声区，大小mmXmm，通过一细颈与膀胱腔相通"_s,
         u"，CDFI其内未见血流信号，"_s, u"，"_s},
        // h 腺性膀胱炎
        {u"h"_s, u"膀胱壁局限性/弥漫性增厚，厚mm，黏膜面不光滑，其内见小囊状无回声"_s,
         u"，CDFI增厚处未见明显血流信号，"_s, u"，"_s},
        // i 膀胱癌
        {u"i"_s, u"膀胱壁见一菜花样/乳头状中等回声团块突向腔内，大小mmXmmXmm，基底宽，不随体位改变而移动"_s,
         u"，CDFI团块内见丰富血流信号，"_s, u"，"_s},
        // g 膀胱颈肥厚
        {u"g"_s, u"膀胱颈部壁增厚，厚mm，向腔内突起，尿道内口变窄"_s, u"，CDFI增厚处见少许血流信号，"_s,
         u"，"_s},
        // j 膀胱未显示
        {u"j"_s, u"膀胱无尿未显示。"_s},
    };
    return table;
}

const PhraseTable &Phrases::bladderImpression()
{
    static const PhraseTable table{
        {u"a"_s, u"膀胱高度充盈"_s},
        {u"c"_s, u"右/左侧输尿管末端囊肿"_s},
        {u"b"_s, u"膀胱结石"_s},
        {u"d"_s, u"膀胱憩室"_s},
        {u"e"_s, u"膀胱血凝块"_s},
        {u"g"_s, u"膀胱颈肥厚"_s},
        {u"h"_s, u"膀胱壁增厚伴小囊状无回声（腺性膀胱炎可能）"_s},
        {u"i"_s, u"膀胱实质性占位（膀胱癌可能）"_s},
        {u"f"_s, u"膀胱小梁形成"_s},
        // j 膀胱未显示 stands alone
        {u"j"_s, u"膀胱无尿未显示。"_s},
    };
    return table;
}
