#include "core/templates/phrases/PhraseTables.h"

using namespace Qt::StringLiterals;

// The paragraph begins with "乳房"; the walk puts "右侧" or "左侧" before it. Every lesion phrase
// begins with the clock-position blanks.
const PhraseTable &Phrases::breastFindings()
{
    static const PhraseTable table{
        // normal segments
        {u"gland"_s, u"乳房大体形态正常，层次清晰，腺体回声规整，"_s},
        {u"ducts"_s, u"乳头下导管无增宽，"_s},
        // a 乳腺小叶增生
        {u"a"_s, u"乳房腺体层增厚，厚mm，腺体回声增粗，呈条索状/斑片状分布"_s,
         u"，CDFI腺体内未见明显异常血流信号，"_s, u"。"_s},
        // b 乳腺囊性增生
        {u"b"_s, u"乳房腺体层增厚，结构紊乱，内见多个小无回声区，较大者mmXmm"_s,
         u"，CDFI无回声区内未见血流信号，"_s, u"。"_s},
        // b after 乳腺小叶增生 or 乳腺炎, which already describe the thickened gland
        {u"b.after"_s, u"腺体结构紊乱，内见多个小无回声区，较大者mmXmm"_s,
         u"，CDFI无回声区内未见血流信号，"_s, u"。"_s},
        // a after 乳腺炎
        {u"a.after"_s, u"腺体呈条索状/斑片状分布"_s, u"，CDFI腺体内未见明显异常血流信号，"_s, u"。"_s},
        // e 乳腺炎
        {u"e.gland"_s, u"乳房饱满，腺体层增厚，回声增粗，"_s},
        {u"e"_s, u"点钟方向距乳头约mm皮下mm处见一片状低回声区，范围mmXmm，边界模糊，局部有压痛"_s,
         u"，CDFI病灶内血流信号增多，"_s, u"。"_s},
        // c 乳腺瘤样增生
        {u"c"_s, u"点钟方向距乳头约mm皮下mm处见一不规则低回声区，大小mmXmm，边界欠清，无包膜"_s,
         u"，CDFI病灶内未见明显血流信号，"_s, u"。"_s},
        // d 乳腺增生结节
        {u"d"_s, u"点钟方向距乳头约mm皮下mm处见一低回声结节，大小mmXmm，形态规则，边界尚清，长轴平行于皮肤"_s,
         u"，CDFI结节内未见明显血流信号，"_s, u"。"_s},
        // g 乳腺脓肿
        {u"g"_s, u"点钟方向距乳头约mm皮下mm处见一不规则无回声区，大小mmXmm，壁厚不光滑，内见细点状回声"_s,
         u"，CDFI脓肿壁上可见较丰富血流信号，"_s, u"。"_s},
        // i 乳腺积乳囊肿
        {u"i"_s, u"点钟方向距乳头约mm皮下mm处见一圆形无回声区，大小mmXmm，壁薄光滑，内见细密点状回声"_s,
         u"，CDFI其内未见血流信号，"_s, u"。"_s},
        // h 乳腺囊肿
        {u"h"_s, u"点钟方向距乳头约mm皮下mm处见一圆形无回声区，大小mmXmm，壁薄光滑，后方回声增强"_s,
         u"，CDFI其内未见血流信号，"_s, u"。"_s},
        // j 乳腺纤维腺瘤
        {u"j"_s,
         u"点钟方向距乳头约mm皮下mm处见一椭圆形低回声结节，大小mmXmm，边界清晰，有包膜，内部回声均匀，后方回声增强"_s,
         u"，CDFI结节周边可见少许血流信号，"_s, u"。"_s},
        // k 乳腺脂肪瘤
        {u"k"_s,
         u"点钟方向距乳头约mm皮下mm处见一椭圆形稍高回声团，大小mmXmm，边界清晰，内见条索状回声，可压缩"_s,
         u"，CDFI其内未见明显血流信号，"_s, u"。"_s},
        // l 乳腺癌
        {u"l"_s,
         u"点钟方向距乳头约mm皮下mm处见一不规则低回声肿块，大小mmXmm，纵横比>1，边缘呈蟹足状/毛刺状，内见沙粒样钙化，后方回声衰减"_s,
         u"，CDFI肿块内见丰富穿支样血流信号，RI=，"_s, u"。"_s},
        // m 乳腺淋巴瘤
        {u"m"_s,
         u"点钟方向距乳头约mm皮下mm处见一类圆形极低回声肿块，大小mmXmm，边界清晰，内部回声均匀，后方回声增强"_s,
         u"，CDFI肿块内见丰富血流信号，"_s, u"。"_s},
        // f 浆细胞性乳腺炎
        {u"f"_s, u"乳晕下导管扩张，内径mm，管腔内见细点状回声，周围见片状低回声区"_s,
         u"，CDFI病灶周边血流信号增多，"_s, u"。"_s},
    };
    return table;
}

// The side of the first phrase comes from the walk's item joint; the builder puts it before every later one.
const PhraseTable &Phrases::breastImpression()
{
    static const PhraseTable table{
        {u"a"_s, u"乳腺小叶增生"_s},
        {u"b"_s, u"乳腺囊性增生"_s},
        {u"c"_s, u"乳腺实质性占位（BI-RADS 类）"_s},
        {u"d"_s, u"乳腺低回声结节（考虑增生性结节可能，BI-RADS 类）"_s},
        {u"e"_s, u"乳腺炎"_s},
        {u"f"_s, u"浆细胞性乳腺炎"_s},
        {u"g"_s, u"乳腺脓肿"_s},
        {u"i"_s, u"乳腺积乳囊肿（BI-RADS 类）"_s},
        {u"h"_s, u"乳腺囊肿（BI-RADS 类）"_s},
        {u"j"_s, u"乳腺实性占位（考虑乳腺纤维腺瘤可能，BI-RADS 类）"_s},
        {u"k"_s, u"乳腺实性占位（考虑乳腺脂肪瘤可能，BI-RADS 类）"_s},
        {u"l"_s, u"乳腺实性占位（考虑乳腺癌可能，BI-RADS 类）"_s},
        {u"m"_s, u"乳腺实性占位（考虑乳腺淋巴瘤可能，BI-RADS 类）"_s},
    };
    return table;
}
