/*
 * Supplies the wording of an eye report as two tables: description texts for the findings
 * paragraph and short names for the impression. A disease letter means the same in both, so "f"
 * gives the 玻璃体部分后脱离 description in one and its name in the other. Each table is built once, on
 * the first call, and returned by const reference, so callers share one copy. Measurements appear
 * as units without numbers and slashes offer alternatives, so the texts are forms to complete.
 */
#include "core/templates/phrases/PhraseTables.h"

using namespace Qt::StringLiterals;

// The paragraph begins with the side word ("右" or "左").
const PhraseTable &Phrases::eyeFindings()
{
    // An entry with two extra texts ends with the first under 彩超 and the second under B超: "f"
    // closes with the CDFI words or with a bare "，". Both endings of an entry finish on the same
    // mark, so the next text fits either way. Only "flow" and "m" end in "。".
    static const PhraseTable table{
        // normal segments
        {u"axis"_s, u"眼轴长mm，晶状体厚mm，"_s},
        {u"iris"_s, u"虹膜对称，"_s},
        {u"lens"_s, u"晶状体呈凸透镜样无回声，"_s},
        {u"vitreous"_s, u"玻璃体呈无回声，"_s},
        {u"fundus"_s, u"眼底呈光滑带状回声，"_s},
        {u"optic"_s, u"视神经位于眼底中央后方，呈带状低回声，"_s},
        // under 彩超 only
        {u"flow"_s, u"CDFI：玻璃体内未见异常血流信号，视网膜中央动静脉可见。"_s},
        // b 晶状体半脱位, c 晶状体完全脱位, a 白内障
        {u"b"_s, u"晶状体位置偏移，部分偏离瞳孔区，"_s},
        {u"c"_s, u"晶状体正常位置未见，于玻璃体腔内/前房内见晶状体回声，"_s},
        {u"a"_s, u"晶状体回声增强，呈环状/全部高回声，"_s},
        // f 玻璃体部分后脱离
        {u"f"_s, u"玻璃体内见一弧形带状回声，与球壁部分相连，后运动明显"_s,
         u"，CDFI带状回声上未见血流信号，"_s, u"，"_s},
        // g 玻璃体完全后脱离
        {u"g"_s, u"玻璃体内见一连续弧形带状弱回声，与视盘及后极部球壁均不相连，后运动明显"_s,
         u"，CDFI带状回声上未见血流信号，"_s, u"，"_s},
        // d 玻璃体出血
        {u"d"_s, u"玻璃体内见点状、絮状弱回声，运动及后运动明显，"_s},
        // e 玻璃体机化膜
        {u"e"_s, u"玻璃体内见条带状中强回声，形态不规则，与球壁相连"_s, u"，CDFI条带状回声上未见血流信号，"_s,
         u"，"_s},
        // h 玻璃体脓肿
        {u"h"_s, u"玻璃体内见团状不均匀回声，范围mmXmm，边界不清"_s, u"，CDFI病灶周边可见少许血流信号，"_s,
         u"，"_s},
        // i 部分性视网膜脱离
        {u"i"_s, u"玻璃体内见一带状强回声，凹面向前，一端与视盘相连，另一端与周边球壁相连"_s,
         u"，CDFI带状回声上可见与视网膜中央动静脉相延续的血流信号，"_s, u"，"_s},
        // j 完全性视网膜脱离
        {u"j"_s, u"玻璃体内见“V”形带状强回声，尖端与视盘相连，两端与周边球壁相连"_s,
         u"，CDFI带状回声上可见与视网膜中央动静脉相延续的血流信号，"_s, u"，"_s},
        // k 脉络膜脱离
        {u"k"_s, u"玻璃体内见多个弧形带状回声，凸面相对，不与视盘相连"_s,
         u"，CDFI带状回声上可见较丰富血流信号，"_s, u"，"_s},
        // l 视网膜母细胞瘤
        {u"l"_s, u"眼底见一不规则实性团块，大小mmXmm，内见强回声钙化斑伴声影"_s,
         u"，CDFI团块内可见与视网膜中央动静脉相延续的血流信号，"_s, u"，"_s},
        // m 脉络膜黑色素瘤
        {u"m"_s, u"眼底见一蘑菇状实性团块，大小mmXmm，前部回声强，后部回声低，可见挖空征及脉络膜凹陷"_s,
         u"，CDFI团块内可见丰富血流信号。"_s, u"。"_s},
    };
    return table;
}

// The names carry no closing punctuation; the code that joins them has to add it.
const PhraseTable &Phrases::eyeImpression()
{
    static const PhraseTable table{
        {u"a"_s, u"白内障"_s},
        {u"b"_s, u"晶状体半脱位"_s},
        {u"c"_s, u"晶状体完全脱位"_s},
        {u"d"_s, u"玻璃体出血"_s},
        {u"e"_s, u"玻璃体机化膜"_s},
        {u"f"_s, u"部分性玻璃体后脱离"_s},
        {u"g"_s, u"完全性玻璃体后脱离"_s},
        {u"h"_s, u"玻璃体脓肿"_s},
        {u"i"_s, u"部分性视网膜脱离"_s},
        {u"j"_s, u"完全性视网膜脱离"_s},
        {u"k"_s, u"脉络膜脱离"_s},
        {u"l"_s, u"眼底实性占位（视网膜母细胞瘤可能）"_s},
        {u"m"_s, u"眼底实性占位（脉络膜黑色素瘤可能）"_s},
    };
    return table;
}
