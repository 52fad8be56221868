/*
 * Supplies the spleen wording, findings in one table and impression in the other, joined by
 * condition letters. The findings are clauses ending in a comma, so they can be strung together in
 * one paragraph; only k.accessory and l end in a full stop. Both tables are built on first use and
 * returned by const reference.
 */
#include "core/templates/phrases/PhraseTables.h"

using namespace Qt::StringLiterals;

const PhraseTable &Phrases::spleenFindings()
{
    // In the four-string rows the CDFI clause and the last string both end in a comma, so the
    // paragraph runs on the same way with or without the blood-flow clause. A new row that ended
    // in a full stop would cut the paragraph in the middle.
    static const PhraseTable table{
        // normal segments
        {u"size"_s, u"脾脏形态大小正常，厚径mm，长径mm，"_s},
        {u"parenchyma"_s, u"实质回声均匀，"_s},
        {u"vein"_s, u"脾门处脾静脉内径未见增宽，"_s},
        // a 脾肿大
        {u"a"_s, u"脾脏增大，厚径mm，长径mm，肋下mm，"_s},
        // b 脾静脉扩张
        {u"b"_s, u"脾门处脾静脉增宽，内径mm，"_s},
        // c 脾钙化
        {u"c"_s, u"脾实质内见数个点状强回声，后方伴声影，"_s},
        // d 脾囊肿
        {u"d"_s, u"脾实质内见一圆形无回声区，大小mmXmm，壁薄光滑，后方回声增强"_s,
         u"，CDFI无回声区内未见血流信号，"_s, u"，"_s},
        // e 脾实质性占位
        {u"e"_s, u"脾实质内见一类圆形低/高回声团块，大小mmXmmXmm，边界清晰，内部回声欠均匀"_s,
         u"，CDFI团块内及周边可见点状血流信号，"_s, u"，"_s},
        // h 脾梗死
        {u"h"_s, u"脾实质内见一楔形低回声区，尖端指向脾门，大小mmXmm，边界尚清"_s,
         u"，CDFI低回声区内未见血流信号，"_s, u"，"_s},
        // f 副脾
        {u"f"_s, u"脾门处见一圆形均质等回声结节，大小mmXmm，边界清晰，回声与脾实质相同"_s,
         u"，CDFI其内可见来自脾门血管的血流信号，"_s, u"，"_s},
        // g 异位脾
        {u"g"_s,
         u"左上腹脾区未见脾脏回声，于下腹部/盆腔见一实性团块，大小mmXmmXmm，形态似脾，回声与正常脾实质相同"_s,
         u"，CDFI团块内可见脾门样血管分支血流信号，"_s, u"，"_s},
        // i 包膜下脾破裂
        {u"i"_s, u"脾包膜下见一梭形/月牙形无回声区，范围mmXmm，脾实质受压"_s,
         u"，CDFI无回声区内未见血流信号，"_s, u"，"_s},
        // j 中央型脾破裂
        {u"j"_s, u"脾实质内见一不规则回声不均区，范围mmXmm，边界不清"_s, u"，CDFI病灶内未见血流信号，"_s,
         u"，"_s},
        // k 真性脾破裂
        {u"k"_s, u"脾包膜连续性中断，脾实质内见不规则低回声裂隙，范围mmXmm"_s,
         u"，CDFI裂隙处未见血流信号，"_s, u"，"_s},
        {u"k.accessory"_s, u"脾周可见无回声区。"_s},
        // l 脾未显示
        {u"l"_s, u"脾被肺下界掩盖未显示。"_s},
    };
    return table;
}

const PhraseTable &Phrases::spleenImpression()
{
    // There is no row for l: a spleen that was not shown has a finding but no impression, so a
    // lookup must reckon with that. The letters are not in alphabetical order here, and the
    // findings order differs as well.
    static const PhraseTable table{
        {u"c"_s, u"脾钙化灶"_s},     {u"d"_s, u"脾囊肿"_s},       {u"e"_s, u"脾实质性占位"_s},
        {u"f"_s, u"副脾"_s},         {u"g"_s, u"异位脾"_s},       {u"h"_s, u"脾梗死"_s},
        {u"i"_s, u"包膜下脾破裂"_s}, {u"j"_s, u"中央型脾破裂"_s}, {u"k"_s, u"真性脾破裂"_s},
        {u"a"_s, u"脾肿大"_s},       {u"b"_s, u"脾静脉扩张"_s},
    };
    return table;
}
