/*
 * Holds the bowel phrases for findings and impression, in two tables with the same keys a to f,
 * each built on its first use.
 */
#include "core/templates/phrases/PhraseTables.h"

using namespace Qt::StringLiterals;

const PhraseTable &Phrases::bowelFindings()
{
    // The obstructions a to c end in "，" and have no flow clause, so more text must follow them; d
    // to f are closed by either of their endings.
    static const PhraseTable table{
        // a 空肠梗阻
        {u"a"_s, u"左上腹空肠肠管扩张，内径mm，肠腔内充满液体，黏膜皱襞呈“琴键征”，肠蠕动亢进/减弱，"_s},
        // b 回肠梗阻
        {u"b"_s, u"中下腹回肠肠管扩张，内径mm，肠腔内积液积气，可见液体往返流动，肠蠕动亢进/减弱，"_s},
        // c 结肠梗阻
        {u"c"_s, u"结肠肠管扩张，内径mm，结肠袋显示清晰，腔内积液积气，"_s},
        // d 肠套叠
        {u"d"_s, u"腹部见一包块，大小mmXmm，横切面呈“同心圆”征，纵切面呈“套筒”征"_s,
         u"，CDFI包块内可见少许血流信号。"_s, u"。"_s},
        // e 大肠癌
        {u"e"_s, u"结肠肠壁不规则增厚，范围mmXmm，呈“假肾征”，肠腔狭窄"_s,
         u"，CDFI增厚肠壁内见较丰富的血流信号。"_s, u"。"_s},
        // f 系膜淋巴结肿大
        {u"f"_s, u"肠系膜间见数个低回声结节，较大者大小mmXmm，边界清晰，皮髓质分界清晰"_s,
         u"，CDFI淋巴结门部见条状血流信号。"_s, u"。"_s},
    };
    return table;
}

const PhraseTable &Phrases::bowelImpression()
{
    static const PhraseTable table{
        {u"a"_s, u"考虑空肠梗阻可能"_s},       {u"b"_s, u"考虑回肠梗阻可能"_s},
        {u"c"_s, u"考虑结肠梗阻可能"_s},       {u"d"_s, u"腹部包块（考虑肠套叠可能）"_s},
        {u"e"_s, u"腹部包块（结肠癌可能）"_s}, {u"f"_s, u"肠系膜间低回声结节（考虑肠系膜淋巴结肿大）"_s},
    };
    return table;
}
