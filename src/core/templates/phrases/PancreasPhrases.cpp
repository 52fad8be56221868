/*
 * Supplies the pancreas wording: findings built from five segments (size, margin, parenchyma,
 * duct, surroundings) plus lesion texts, and the matching impression names. The five normal
 * segments joined in order equal the "pancreas" sentence of normalFindings(), so the two need to
 * be edited together.
 */
#include "core/templates/phrases/PhraseTables.h"

using namespace Qt::StringLiterals;

const PhraseTable &Phrases::pancreasFindings()
{
    // "b" and "c" restate all five segments, but "a" has no duct text and "g" none for margin or
    // parenchyma. With "a", the normal "duct" wording still fits between "a.parenchyma" and
    // "a.surroundings". The surroundings texts end in "。" and so come last; the lesion texts "d"
    // to "h" end in "，" and have to stand before them. "i" is a complete sentence on its own.
    static const PhraseTable table{
        // normal segments
        {u"size"_s, u"胰腺形态大小正常，"_s},
        {u"margin"_s, u"轮廓规整，"_s},
        {u"parenchyma"_s, u"实质回声均匀，"_s},
        {u"duct"_s, u"主胰管无扩张，"_s},
        {u"surroundings"_s, u"胰周动静脉走行正常。"_s},
        // a 水肿型胰腺炎
        {u"a.size"_s, u"胰腺弥漫性增大，胰头厚mm，胰体厚mm，胰尾厚mm，"_s},
        {u"a.margin"_s, u"轮廓尚清晰，"_s},
        {u"a.parenchyma"_s, u"实质回声减低，分布尚均匀，"_s},
        {u"a.surroundings"_s, u"胰周可见少量无回声区。"_s},
        // b 坏死型胰腺炎
        {u"b.size"_s, u"胰腺明显增大，胰头厚mm，胰体厚mm，胰尾厚mm，"_s},
        {u"b.margin"_s, u"轮廓模糊不清，"_s},
        {u"b.parenchyma"_s, u"实质回声不均匀，内见片状低回声及无回声区，"_s},
        {u"b.duct"_s, u"主胰管轻度扩张，"_s},
        {u"b.surroundings"_s, u"胰周及小网膜囊可见无回声区，范围mmXmm。"_s},
        // c 慢性胰腺炎
        {u"c.size"_s, u"胰腺体积缩小/轻度增大，"_s},
        {u"c.margin"_s, u"轮廓不规整，边缘凹凸不平，"_s},
        {u"c.parenchyma"_s, u"实质回声增粗增强，分布不均匀，"_s},
        {u"c.duct"_s, u"主胰管不规则扩张，内径mm，"_s},
        {u"c.surroundings"_s, u"胰周动静脉走行正常。"_s},
        // g 胰腺癌
        {u"g"_s,
         u"胰腺头/体/尾部见一不规则低回声团块，大小mmXmmXmm，边界不清，呈蟹足样向周围浸润，后方回声衰减"_s,
         u"，CDFI团块内见少许血流信号，周围血管受压移位，"_s, u"，"_s},
        {u"g.size"_s, u"胰腺局限性增大，"_s},
        {u"g.duct"_s, u"主胰管扩张，内径mm，"_s},
        {u"g.surroundings"_s, u"胰周可见肿大淋巴结/未见肿大淋巴结。"_s},
        // h 胰岛素瘤
        {u"h"_s, u"胰腺体尾部见一圆形低回声结节，大小mmXmm，边界清晰，有包膜，内部回声均匀"_s,
         u"，CDFI结节内可见丰富血流信号，"_s, u"，"_s},
        // d 胰腺结石
        {u"d"_s, u"胰管内见数个强回声团，"_s},
        // e 胰腺真性囊肿
        {u"e"_s, u"胰腺实质内见一圆形无回声区，大小mmXmm，壁薄光滑，后方回声增强，"_s},
        // f 胰腺假性囊肿
        {u"f"_s, u"胰腺旁见一类圆形无回声区，大小mmXmmXmm，壁较厚，内见细点状回声，后方回声增强"_s,
         u"，CDFI无回声区内未见血流信号，"_s, u"，"_s},
        // i 胰腺未显示
        {u"i"_s, u"胰腺因胃肠气干扰未显示。"_s},
    };
    return table;
}

const PhraseTable &Phrases::pancreasImpression()
{
    // "i" has no name here, so a lookup for an undisplayed pancreas must not expect one.
    static const PhraseTable table{
        {u"a"_s, u"水肿型胰腺炎"_s},
        {u"b"_s, u"胰腺弥漫性肿大伴回声不均（坏死型胰腺炎可能，请结合临床）"_s},
        {u"c"_s, u"慢性胰腺炎"_s},
        {u"d"_s, u"胰腺结石"_s},
        {u"e"_s, u"胰腺真性囊肿"_s},
        {u"f"_s, u"胰腺假性囊肿"_s},
        {u"g"_s, u"胰腺实质性占位（胰腺癌可能）"_s},
        {u"h"_s, u"胰腺实质性占位（胰岛素瘤可能）"_s},
    };
    return table;
}
