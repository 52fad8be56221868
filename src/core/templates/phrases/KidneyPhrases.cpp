/*
 * Supplies the wording for one kidney and its ureter, used once per side with the side word put in
 * front. The findings table mixes normal segments, whole disease texts and dotted parts that
 * restate one segment for a disease, such as "v.size" for "size". The impression table names the
 * same letters and adds merged keys for a stone or a dilated ureter together with hydronephrosis.
 */
#include "core/templates/phrases/PhraseTables.h"

using namespace Qt::StringLiterals;

// The kidney and ureter texts follow the side word ("右" or "左").
const PhraseTable &Phrases::kidneyFindings()
{
    // Texts that can open a sentence start with 肾 or 输尿管 so that they read on from the side word:
    // "右" and "ureter" give "右输尿管无扩张。". Segments such as "contour" lack that start and only make
    // sense after another text. Watch the final mark: "d", "e", "f", "i" and "p" close the
    // sentence with "。", while "g", "h", "k", "n" and "o" end in "，" and need something after
    // them. "torn.contour" serves both "s" and "t", while the fluid around the kidney is worded
    // separately for each.
    static const PhraseTable table{
        // normal segments
        {u"size"_s, u"肾大小正常，"_s},
        {u"contour"_s, u"轮廓光滑规整，"_s},
        {u"cortex"_s, u"皮质髓质界限清晰，"_s},
        {u"sinus"_s, u"肾窦未见分离。"_s},
        {u"ureter"_s, u"输尿管无扩张。"_s},
        // v 肾体积小
        {u"v.size"_s, u"肾体积缩小，大小mmXmmXmm，"_s},
        {u"v.contour"_s, u"轮廓尚规整，"_s},
        {u"v.cortex"_s, u"实质变薄，皮质回声增强，皮髓质界限欠清，"_s},
        // i 多囊肾
        {u"i"_s, u"肾实质内见多个大小不等的无回声区，互不相通，较大者mmXmm，正常肾实质回声明显减少"_s,
         u"，CDFI无回声区内未见血流信号，肾内血流信号减少。"_s, u"。"_s},
        {u"i.size"_s, u"肾体积增大，"_s},
        {u"i.contour"_s, u"轮廓不规整，呈分叶状，"_s},
        // d 肾轻中度积水
        {u"d"_s, u"肾窦分离，前后径mm，肾盂肾盏扩张。"_s},
        // e 肾重度积水
        {u"e"_s, u"肾窦明显分离，前后径mm，肾盂肾盏显著扩张呈调色碟样/巨大囊状无回声"_s,
         u"，CDFI肾内血流信号明显减少。"_s, u"。"_s},
        {u"e.cortex"_s, u"肾实质明显变薄，厚mm，"_s},
        {u"e.size"_s, u"肾体积增大，"_s},
        // l 髓质海绵肾
        {u"l"_s, u"肾锥体回声增强，呈放射状排列的簇状强回声，后方无明显声影，"_s},
        // m 痛风或钙质沉着
        {u"m"_s, u"肾锥体内见簇状强回声，呈花瓣样排列，后方伴淡声影，"_s},
        // g 肾囊肿
        {u"g"_s, u"肾实质内见一圆形无回声区，大小mmXmm，壁薄光滑，后方回声增强"_s,
         u"，CDFI无回声区内未见血流信号，"_s, u"，"_s},
        {u"g.contour"_s, u"轮廓局部外凸，"_s},
        // h 肾盂旁囊肿
        {u"h"_s, u"肾窦旁见一类圆形无回声区，大小mmXmm，壁薄光滑，与集合系统不相通"_s,
         u"，CDFI无回声区内未见血流信号，"_s, u"，"_s},
        // j 肾钙化灶
        {u"j"_s, u"肾皮质内见一点状强回声，大小mm，后方伴淡声影，"_s},
        // k 肾钙乳症
        {u"k"_s, u"肾实质内见一无回声区，大小mmXmm，其底部见强回声沉积，随体位改变缓慢移动，后方伴声影"_s,
         u"，CDFI无回声区内未见血流信号，"_s, u"，"_s},
        // r 肾实质挫伤
        {u"r"_s, u"肾实质内见局限性回声不均区，范围mmXmm，边界不清，"_s},
        {u"r.contour"_s, u"包膜完整，"_s},
        // s 肾部分裂伤, t 肾全层裂伤
        {u"s"_s, u"肾实质内见条带状低回声裂隙，长mm，"_s},
        {u"torn.contour"_s, u"肾包膜连续性中断，"_s},
        {u"s.perirenal"_s, u"肾周见少量无回声区，厚mm。"_s},
        {u"t"_s, u"肾实质内见贯穿皮质至肾窦的条带状低回声裂隙，长mm，"_s},
        {u"t.perirenal"_s, u"肾周见大量无回声区包绕，厚mm，内见细点状回声。"_s},
        {u"t.sinus"_s, u"肾窦回声紊乱，内见低回声血凝块。"_s},
        // f 肾结石
        {u"f"_s, u"肾窦内见一强回声团，大小mmXmm，后方伴声影。"_s},
        // n 肾错构瘤
        {u"n"_s, u"肾实质内见一圆形高回声团块，大小mmXmm，边界清晰，内部回声均匀"_s,
         u"，CDFI团块内未见明显血流信号，"_s, u"，"_s},
        // o 肾细胞癌
        {u"o"_s, u"肾实质内见一类圆形低/等回声团块，大小mmXmmXmm，边界尚清，内部回声不均匀，向肾表面隆起"_s,
         u"，CDFI团块周边及内部见丰富血流信号，"_s, u"，"_s},
        // p 肾盂癌
        {u"p"_s, u"肾窦内见一低回声团块，大小mmXmm，形态不规则，肾窦回声分离变形"_s,
         u"，CDFI团块内见少许血流信号。"_s, u"。"_s},
        // q 肾结核
        {u"q.sinus"_s, u"肾盏扩张，盏壁增厚毛糙。"_s},
        {u"q.cortex"_s, u"肾实质内见多个不规则低回声及无回声区，部分伴强回声钙化，"_s},
        {u"q.contour"_s, u"轮廓不规整，"_s},
        // u 肾重复肾
        {u"u"_s, u"肾窦回声分为上下互不相连的两部分，"_s},
        // b 输尿管末端结石
        {u"b"_s, u"输尿管末端膀胱壁内段见一强回声团，大小mmXmm，后方伴声影，其上段输尿管扩张，内径mm"_s,
         u"，CDFI强回声团后方可见快闪伪像。"_s, u"。"_s},
        // a 输尿管结石
        {u"a"_s, u"输尿管上段/中段内见一强回声团，大小mmXmm，后方伴声影，其上方输尿管扩张，内径mm"_s,
         u"，CDFI强回声团后方可见快闪伪像。"_s, u"。"_s},
        // c 输尿管扩张
        {u"c"_s, u"输尿管上段扩张mm，中、下段因肠气干扰未显示。"_s},
        // w 肾未探及
        {u"w"_s, u"肾未探及。"_s},
    };
    return table;
}

// Every phrase follows the side word; "%1" stands for it where it recurs.
const PhraseTable &Phrases::kidneyImpression()
{
    // "%1" is filled in two ways. In "c+d" and "c+e" it is the side word alone, as 肾轻中度积水 or 肾重度积水
    // follows it. The "+hydro" texts end at "%1", so the value must bring the condition as well:
    // "右" before "f+hydro" filled with "右肾重度积水" reads "右肾结石伴右肾重度积水". A merged entry already
    // includes the stone or dilated ureter and the hydronephrosis, so adding "f" or "e" beside it
    // would state them twice.
    static const PhraseTable table{
        {u"v"_s, u"肾体积小"_s},
        {u"l"_s, u"肾髓质海绵肾"_s},
        {u"m"_s, u"肾锥体簇状强回声（考虑痛风肾或肾钙质沉着症可能）"_s},
        {u"d"_s, u"肾轻中度积水"_s},
        {u"e"_s, u"肾重度积水"_s},
        {u"b+hydro"_s, u"输尿管末端结石伴%1"_s},
        {u"a+hydro"_s, u"输尿管段结石伴%1"_s},
        {u"c+d"_s, u"输尿管上段扩张伴%1肾轻中度积水（梗阻部位及原因待查，建议进一步检查）"_s},
        {u"c+e"_s, u"输尿管上段扩张伴%1肾重度积水（梗阻部位及原因待查，建议进一步检查）"_s},
        {u"f+hydro"_s, u"肾结石伴%1"_s},
        {u"b"_s, u"输尿管末端结石"_s},
        {u"a"_s, u"输尿管段结石"_s},
        {u"c"_s, u"输尿管段扩张"_s},
        {u"u"_s, u"肾重复肾"_s},
        {u"g"_s, u"肾囊性占位（肾囊肿）"_s},
        {u"h"_s, u"肾囊性占位（肾盂旁囊肿）"_s},
        {u"i"_s, u"肾多发囊性占位（多囊肾）"_s},
        {u"j"_s, u"肾皮质内钙化灶"_s},
        {u"k"_s, u"肾钙乳症"_s},
        {u"f"_s, u"肾结石"_s},
        {u"n"_s, u"肾实质性占位（肾错构瘤可能）"_s},
        {u"o"_s, u"肾实质性占位（肾细胞癌可能）"_s},
        {u"p"_s, u"肾盂实质性占位（肾盂癌可能）"_s},
        {u"q"_s, u"肾实质及肾盏异常回声（肾结核可能，请结合临床）"_s},
        {u"r"_s, u"肾挫伤"_s},
        {u"s"_s, u"肾部分裂伤"_s},
        {u"t"_s, u"肾全层裂伤"_s},
        {u"w"_s, u"肾未探及"_s},
    };
    return table;
}
