/*
 * Supplies the uterus wording, the longest set of conditions here, as a findings table and an
 * impression table keyed by the same letters. Normal segments cover position, contour, muscle
 * wall, cavity line and endometrium; h, k and l bring their own contour. Two blood-flow clauses
 * are kept as constants in front of the tables. The tables are function-local and built on the
 * first call, whereas the constants are set up at program start, so the findings must not be asked
 * for during the static initialisation of another source file.
 */
#include "core/templates/phrases/PhraseTables.h"

using namespace Qt::StringLiterals;

namespace
{
// Shared by h and k, so a change here alters both. Both readings stand in the text, parted by a
// slash, and the comma at the end matches the closing string of those rows.
const QString fibroidFlow = u"，CDFI低回声区内部及边缘未见血流信号/低回声区边缘可见血流信号，"_s;
// Used by i. Row j has the same words but spells them out, because it ends in a full stop and this
// clause ends in a comma.
const QString lesionFlow = u"，CDFI病灶内部及边缘未见血流信号/病灶边缘可见血流信号，"_s;
} // namespace

const PhraseTable &Phrases::uterusFindings()
{
    // The cavity line is split from the endometrium so that one of three positions (line,
    // line.shifted, line.pressed) can stand before the same “内膜厚mm，”. Closing marks differ by row:
    // the wall lesions h, k, l, i, q and r end in a comma and let the paragraph go on, while j, n,
    // o and p end in a full stop. In four-string rows the flow clause and the last string must end
    // alike, or the punctuation would depend on whether blood flow is reported.
    static const PhraseTable table{
        // normal segments
        {u"position"_s, u"子宫前位，大小mmXmmXmm，"_s},
        {u"contour"_s, u"轮廓规整，"_s},
        {u"myometrium"_s, u"前后壁对称，子宫肌壁回声均匀，"_s},
        // the cavity line: where it lies, then the endometrium
        {u"line"_s, u"宫腔线居中，"_s},
        {u"line.shifted"_s, u"宫腔线居中/偏离中心，"_s},
        {u"line.pressed"_s, u"宫腔线受压偏移，"_s},
        {u"endometrium"_s, u"内膜厚mm，"_s},
        // a 双子宫, b 双角子宫, c 纵隔子宫
        {u"a"_s, u"子宫横切面见两个宫腔，可见两个宫颈及两条阴道气体回声，"_s},
        {u"b"_s, u"子宫横切面见宫底有一凹陷，子宫中段至宫底可见两个宫腔，只见单个宫颈，"_s},
        {u"c"_s, u"子宫横切面见宫底平滑，横径增宽，其内可见两个宫腔内膜回声，中央有一条状等回声的隔，"_s},
        // h 浆膜下肌瘤
        {u"h.contour"_s, u"子宫表面局部隆起，"_s},
        {u"h"_s, u"子宫壁浆膜下见一类圆形欠均质低回声区，大小mmXmmXmm，边缘欠清晰，内呈旋涡样"_s, fibroidFlow,
         u"，"_s},
        // k 子宫多发肌瘤
        {u"k.contour"_s, u"形态失常，表面凹凸不平，"_s},
        {u"k"_s,
         u"子宫肌层内见多个大小不等的类圆形不均质低回声区，边缘欠清晰，内呈旋涡样，最大的大小mmXmmXmm"_s,
         fibroidFlow, u"，"_s},
        // l 子宫腺肌病
        {u"l.contour"_s, u"形态饱满，表面光滑，"_s},
        {u"l"_s, u"子宫壁肌层增厚，回声粗糙，内见多个小无回声区"_s,
         u"，CDFI血流分布杂乱，无明显边界，无血流环绕分布现象，"_s, u"，"_s},
        // i 肌壁间肌瘤
        {u"i"_s, u"子宫壁肌壁间见一类圆形欠均质低回声区，大小mmXmmXmm，边缘欠清晰，内呈旋涡样"_s, lesionFlow,
         u"，"_s},
        // j 黏膜下肌瘤
        {u"j"_s, u"宫腔区域间见一类圆形欠均质低回声区，大小mmXmmXmm，边缘欠清晰，内呈旋涡样"_s,
         u"，CDFI病灶内部及边缘未见血流信号/病灶边缘可见血流信号。"_s, u"。"_s},
        // n 子宫内膜息肉
        {u"n"_s,
         u"子宫内膜局部回声增强不均匀，内见一椭圆形/舌状/乳头状高回声团，大小mmXmmXmm，边界清无包膜"_s,
         u"，CDFI高回声团内未见血流信号。"_s, u"。"_s},
        // o 子宫内膜癌
        {u"o"_s, u"内膜不规则增厚，最厚处约mm"_s, u"，CDFI示可见少量血流信号。"_s, u"。"_s},
        // p 完全性葡萄胎
        {u"p"_s, u"宫腔内呈蜂窝状充满大小不等的无回声区"_s,
         u"，CDFI蜂窝状回声区可见稀疏星点状血流信号，PI=，RI=。"_s, u"。"_s},
        // q 侵袭性葡萄胎
        {u"q"_s, u"子宫肌层内见一蜂窝状回声不均区，大小mmXmmXmm，内充满大小不等的无回声区"_s,
         u"，CDFI蜂窝状回声区可见五彩血流信号，RI=，"_s, u"，"_s},
        // r 绒毛膜癌
        {u"r"_s, u"子宫肌层见一回声极度不均区，大小mmXmmXmm，内可见不规则强回声、弱回声、无回声"_s,
         u"，CDFI病灶可见五彩血流信号，RI=，"_s, u"，"_s},
        // t 宫颈残端
        {u"t"_s, u"子宫次全切除手术后宫颈残端大小mmXmm，形态规则，实质回声尚均匀，"_s},
        // g 宫颈囊肿
        {u"g"_s, u"子宫颈部探及一小囊样无回声区，大小mmXmm，"_s},
        // s 宫颈癌
        {u"s"_s, u"宫颈外口处见一欠规则低回声区，大小mmXmmXmm，边界尚清，内部回声尚均匀"_s,
         u"，CDFI病灶可见丰富血流信号，频谱呈高速低阻型动脉血流，"_s, u"，"_s},
        // m 子宫内膜增厚
        {u"m"_s, u"子宫内膜均匀性增厚，边缘规整，最厚处达mm，呈均匀高回声"_s,
         u"，CDFI子宫内膜未探及血流信号，"_s, u"，"_s},
        // d 宫内节育环, e 节育环下移, f 节育环嵌顿
        {u"d"_s, u"宫腔正中探及节育环强回声。"_s},
        {u"e"_s, u"宫内探及节育环强回声，下缘位于宫颈内口，上缘距宫腔底mm。"_s},
        {u"f"_s, u"宫内探及节育环强回声，节育环偏离子宫内膜，位于子宫肌壁低回声内。"_s},
        // u 子宫全切术后
        {u"u"_s, u"盆腔正中、膀胱后方无子宫结构，仅见阴道闭合气线回声。"_s},
        // v 子宫直肠窝积液
        {u"v"_s, u"子宫直肠窝可见片状无回声区，范围mmXmm。"_s},
        // w 子宫附件显示不清
        {u"w"_s, u"膀胱不充盈，子宫及双附件图像模糊难辨，建议充盈膀胱后复查。"_s},
    };
    return table;
}

const PhraseTable &Phrases::uterusImpression()
{
    // Row v of the findings has no counterpart here, so fluid in the pouch yields no impression
    // from this table. Rows q and r open with the same words and differ only in the suspected
    // diagnosis in brackets. Only w ends in a full stop.
    static const PhraseTable table{
        {u"a"_s, u"双子宫"_s},
        {u"b"_s, u"双角子宫"_s},
        {u"c"_s, u"纵隔子宫"_s},
        {u"d"_s, u"宫内节育器"_s},
        {u"e"_s, u"宫内节育环下移"_s},
        {u"f"_s, u"宫内节育环嵌顿"_s},
        {u"h"_s, u"子宫浆膜下肌瘤"_s},
        {u"i"_s, u"子宫肌壁间肌瘤"_s},
        {u"j"_s, u"子宫黏膜下肌瘤"_s},
        {u"k"_s, u"子宫多发肌瘤"_s},
        {u"l"_s, u"子宫腺肌病"_s},
        {u"m"_s, u"子宫内膜增厚"_s},
        {u"n"_s, u"子宫内膜高回声团（子宫内膜息肉可能）"_s},
        {u"o"_s, u"子宫内膜增厚（子宫内膜癌可能）"_s},
        {u"p"_s, u"宫腔内蜂窝状占位（完全性葡萄胎可能）"_s},
        {u"q"_s, u"子宫壁不均质占位（侵袭性葡萄胎可能）"_s},
        {u"r"_s, u"子宫壁不均质占位（绒毛膜癌可能）"_s},
        {u"t"_s, u"宫颈残端"_s},
        {u"g"_s, u"宫颈囊肿"_s},
        {u"s"_s, u"宫颈实质性占位（宫颈癌可能）"_s},
        {u"u"_s, u"子宫全切术后，仅见阴道闭合气线回声"_s},
        {u"w"_s, u"膀胱不充盈，子宫附件图像模糊难辨。"_s},
    };
    return table;
}
