#include "core/templates/phrases/PhraseTables.h"

using namespace Qt::StringLiterals;

// The focal phrases begin with the blank "右/左侧叶": the physician strikes the side that is not meant.
const PhraseTable &Phrases::thyroidFindings()
{
    static const PhraseTable table{
        // normal segments
        {u"size"_s, u"甲状腺右侧叶mmXmmXmm，左侧叶mmXmmXmm，峡部mm，"_s},
        // a, c, e: diffuse enlargement
        {u"enlargement"_s, u"呈弥漫对称增大，包膜规整，"_s},
        // a 单纯性甲状腺肿
        {u"a"_s, u"腺体回声尚均匀"_s, u"，CDFI腺体内血流信号未见明显增多。"_s, u"。"_s},
        // c 毒性弥漫性甲状腺肿
        {u"c"_s, u"腺体回声尚均匀"_s, u"，CDFI腺体内血流丰富呈火海征，Vmax=cm/s。"_s, u"。"_s},
        // c with e: Hashimoto's echo with Graves' flow
        {u"c+e"_s, u"腺体回声弥漫性减低，分布不均匀，内见网格状条索样高回声"_s,
         u"，CDFI腺体内血流丰富呈火海征，Vmax=cm/s。"_s, u"。"_s},
        // b 结节性甲状腺肿
        {u"b"_s, u"右/左侧叶腺体内见多个大小不等的结节，较大者大小mmXmm，边界尚清，内部回声不均"_s,
         u"，CDFI结节周边可见环绕血流信号。"_s, u"。"_s},
        // d 亚急性甲状腺炎
        {u"d"_s, u"右/左侧叶腺体内见片状低回声区，范围mmXmm，边界模糊，局部有压痛"_s,
         u"，CDFI低回声区内血流信号稀少。"_s, u"。"_s},
        // e 慢性淋巴细胞性甲状腺炎
        {u"e"_s, u"腺体回声弥漫性减低，分布不均匀，内见网格状条索样高回声"_s,
         u"，CDFI腺体内血流信号弥漫性增多。"_s, u"。"_s},
        // g 甲状腺腺瘤
        {u"g"_s, u"右/左侧叶内见一圆形等回声结节，大小mmXmm，边界清晰，周边见低回声晕环"_s,
         u"，CDFI结节周边可见环状血流信号，内部可见少许血流信号。"_s, u"。"_s},
        // f 甲状腺囊肿
        {u"f"_s, u"右/左侧叶内见一圆形无回声区，大小mmXmm，壁薄光滑，后方回声增强"_s,
         u"，CDFI无回声区内未见血流信号。"_s, u"。"_s},
        // h 甲状腺癌
        {u"h"_s, u"右/左侧叶内见一低回声结节，大小mmXmm，形态不规则，纵横比>1，边界不清，内见微小钙化"_s,
         u"，CDFI结节内见穿支样血流信号。"_s, u"。"_s},
    };
    return table;
}

const PhraseTable &Phrases::thyroidImpression()
{
    static const PhraseTable table{
        {u"a"_s, u"单纯性甲状腺肿"_s},
        {u"b"_s, u"甲状腺右/左侧叶多发结节（结节性甲状腺肿可能，C-TIRADS 类）"_s},
        {u"c"_s, u"甲状腺弥漫性肿大伴血流丰富（毒性弥漫性甲状腺肿可能）"_s},
        // Graves' flow is not seen without Doppler.
        {u"c.plain"_s, u"甲状腺弥漫性肿大（建议彩色多普勒超声检查）"_s},
        {u"d"_s, u"甲状腺右/左侧叶片状低回声区（亚急性甲状腺炎可能）"_s},
        {u"e"_s, u"甲状腺弥漫性病变（慢性淋巴细胞性甲状腺炎可能）"_s},
        {u"f"_s, u"甲状腺右/左侧叶囊肿（C-TIRADS 类）"_s},
        {u"g"_s, u"甲状腺右/左侧叶实质性占位（甲状腺腺瘤可能，C-TIRADS 类）"_s},
        {u"h"_s, u"甲状腺右/左侧叶实质性占位（甲状腺癌可能，C-TIRADS 类）"_s},
    };
    return table;
}
