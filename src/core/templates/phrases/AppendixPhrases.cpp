/*
 * Holds the appendicitis phrases, one table for findings and one for impressions, each built on
 * the first call and returned by reference. The tables share their keys, a to d, each alone and
 * with "+e", so a key chosen for the one also finds its phrase in the other.
 */
#include "core/templates/phrases/PhraseTables.h"

using namespace Qt::StringLiterals;

// Each sentence in two forms: without and with a faecolith ("+e").
const PhraseTable &Phrases::appendixFindings()
{
    // The sentence is left open, and the last two strings are its alternative endings: a flow
    // clause or a bare "。". Exactly one must follow, or the sentence is left unclosed or closed
    // twice.
    static const PhraseTable table{
        // a 单纯性阑尾炎
        {u"a"_s,
         u"右下腹阑尾区见一盲管状结构，长mm，直径mm，壁厚mm，呈腊肠样，管腔内见少量积液，探头加压不可压缩，局部压痛阳性"_s,
         u"，CDFI阑尾壁可见点状血流信号。"_s, u"。"_s},
        {u"a+e"_s,
         u"右下腹阑尾区见一盲管状结构，长mm，直径mm，壁厚mm，呈腊肠样，管腔内见少量积液及一强回声团，大小mmXmm，后方伴声影，探头加压不可压缩，局部压痛阳性"_s,
         u"，CDFI阑尾壁可见点状血流信号。"_s, u"。"_s},
        // b 化脓性阑尾炎
        {u"b"_s,
         u"右下腹阑尾区见一腊肠样肿物，长mm，直径mm，壁增厚，厚mm，呈双层回声，腔内见点状低回声，周围脂肪组织回声增强"_s,
         u"，CDFI阑尾壁血流信号丰富。"_s, u"。"_s},
        {u"b+e"_s,
         u"右下腹阑尾区见一腊肠样肿物，长mm，直径mm，壁增厚，厚mm，呈双层回声，腔内见点状低回声及一强回声团，大小mmXmm，后方伴声影，周围脂肪组织回声增强"_s,
         u"，CDFI阑尾壁血流信号丰富。"_s, u"。"_s},
        // c 坏疽性阑尾炎
        {u"c"_s,
         u"右下腹阑尾区见一不规则肿物，范围mmXmm，阑尾壁回声中断，层次不清，腔内回声杂乱，周围见少量积液"_s,
         u"，CDFI阑尾壁血流信号减少或消失。"_s, u"。"_s},
        {u"c+e"_s,
         u"右下腹阑尾区见一不规则肿物，范围mmXmm，阑尾壁回声中断，层次不清，腔内回声杂乱，内见一强回声团，大小mmXmm，后方伴声影，周围见少量积液"_s,
         u"，CDFI阑尾壁血流信号减少或消失。"_s, u"。"_s},
        // d 阑尾周围脓肿
        {u"d"_s, u"右下腹阑尾区见一混合回声包块，范围mmXmmXmm，边界不清，内见不规则无回声区及点状回声"_s,
         u"，CDFI包块周边可见较丰富血流信号。"_s, u"。"_s},
        {u"d+e"_s,
         u"右下腹阑尾区见一混合回声包块，范围mmXmmXmm，边界不清，内见不规则无回声区、点状回声及一强回声团，大小mmXmm，后方伴声影"_s,
         u"，CDFI包块周边可见较丰富血流信号。"_s, u"。"_s},
    };
    return table;
}

const PhraseTable &Phrases::appendixImpression()
{
    // These phrases carry their own "。", so nothing has to be added to close them.
    static const PhraseTable table{
        {u"a"_s, u"阑尾区腊肠样盲管——考虑单纯性阑尾炎可能。"_s},
        {u"a+e"_s, u"阑尾区腊肠样盲管伴管腔强回声团——考虑单纯性阑尾炎伴阑尾粪石可能。"_s},
        {u"b"_s, u"阑尾区腊肠样肿物——考虑化脓性阑尾炎可能。"_s},
        {u"b+e"_s, u"阑尾区腊肠样肿物伴管腔强回声团——考虑化脓性阑尾炎伴阑尾粪石可能。"_s},
        {u"c"_s, u"阑尾区肿物——考虑坏疽性阑尾炎可能。"_s},
        {u"c+e"_s, u"阑尾区肿物伴强回声团——考虑坏疽性阑尾炎伴阑尾粪石。"_s},
        {u"d"_s, u"阑尾区混合回声包块——考虑阑尾周围脓肿。"_s},
        {u"d+e"_s, u"阑尾区混合回声包块——考虑阑尾周围脓肿伴阑尾粪石。"_s},
    };
    return table;
}
