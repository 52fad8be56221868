/*
 * Supplies the fixed wording of the prostate report: one table for the findings paragraph, one for
 * the impression. The same letter names a condition in both, and each of the nine letters has a
 * row in each. Dotted keys such as a.size are a condition's own wording of the normal segment of
 * that name. A table is built on the first call and then handed out by const reference, so callers
 * share one copy.
 */
#include "core/templates/phrases/PhraseTables.h"

using namespace Qt::StringLiterals;

const PhraseTable &Phrases::prostateFindings()
{
    // A row of four strings holds the key, the finding, a CDFI blood-flow clause and a bare
    // closing mark. The clause ends in that same mark, so either one can follow the finding: for
    // a, “，CDFI…增多。” or just “。”. Keep the two marks equal when editing.
    static const PhraseTable table{
        // normal segments
        {u"size"_s, u"前列腺形态规则，大小mmXmmXmm，"_s},
        {u"capsule"_s, u"包膜连续，"_s},
        {u"parenchyma"_s, u"实质回声均匀，内外腺比例正常。"_s},
        // a 急性前列腺炎
        {u"a.size"_s, u"前列腺体积增大，大小mmXmmXmm，形态饱满，"_s},
        {u"a.capsule"_s, u"包膜尚完整，"_s},
        {u"a"_s, u"实质回声减低，分布不均匀"_s, u"，CDFI腺体内血流信号明显增多。"_s, u"。"_s},
        // b 慢性前列腺炎
        {u"b.size"_s, u"前列腺大小正常/稍大，大小mmXmmXmm，"_s},
        {u"b.capsule"_s, u"包膜增厚毛糙，"_s},
        {u"b"_s, u"实质回声增强，分布不均匀，内见斑片状强回声"_s, u"，CDFI腺体内血流信号无明显增多。"_s,
         u"。"_s},
        // c 前列腺增生
        {u"c.size"_s, u"前列腺体积增大，大小mmXmmXmm，形态饱满，向膀胱腔内突出mm，"_s},
        {u"c.capsule"_s, u"包膜完整光滑，"_s},
        {u"c"_s, u"内腺增大，外腺受压变薄，内外腺比例增大，实质回声不均匀，内见增生结节"_s,
         u"，CDFI内腺血流信号增多，呈对称分布。"_s, u"。"_s},
        // h 前列腺癌
        {u"h.size"_s, u"前列腺形态不规则，两侧不对称，大小mmXmmXmm，"_s},
        {u"h.capsule"_s, u"包膜不完整，连续性中断，"_s},
        {u"h"_s, u"外腺区见一低回声结节，大小mmXmm，边界不清，形态不规则"_s,
         u"，CDFI结节内见丰富血流信号。"_s, u"。"_s},
        // g 前列腺囊肿
        {u"g"_s, u"实质内见一圆形无回声区，大小mmXmm，壁薄光滑，后方回声增强"_s,
         u"，CDFI无回声区内未见血流信号。"_s, u"。"_s},
        // d 前列腺钙化灶
        {u"d"_s, u"内外腺交界处见数个点状强回声，后方无明显声影。"_s},
        // e 前列腺结石
        {u"e"_s, u"实质内见数个强回声团，较大者大小mmXmm，后方伴声影。"_s},
        // f 尿道前列腺部结石
        {u"f"_s, u"尿道前列腺部见一强回声团，大小mmXmm，后方伴声影"_s, u"，CDFI强回声团后方可见快闪伪像。"_s,
         u"。"_s},
        // i 前列腺未显示
        {u"i"_s, u"因膀胱无尿，前列腺未显示。"_s},
    };
    return table;
}

const PhraseTable &Phrases::prostateImpression()
{
    // These texts carry no closing mark, except i, which is a whole sentence. The grade in c is a
    // blank before 度.
    static const PhraseTable table{
        {u"a"_s, u"前列腺体积增大伴回声减低（急性前列腺炎可能，请结合临床）"_s},
        {u"b"_s, u"慢性前列腺炎可能"_s},
        {u"c"_s, u"前列腺增生（度）"_s},
        {u"g"_s, u"前列腺囊肿"_s},
        {u"h"_s, u"前列腺实质性占位（前列腺癌可能）"_s},
        {u"d"_s, u"前列腺钙化灶"_s},
        {u"e"_s, u"前列腺结石"_s},
        {u"f"_s, u"尿道前列腺部结石"_s},
        // i 前列腺未显示 stands alone
        {u"i"_s, u"因膀胱无尿，前列腺未显示。"_s},
    };
    return table;
}
