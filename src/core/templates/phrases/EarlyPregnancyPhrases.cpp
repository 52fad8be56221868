/*
 * Holds the phrases for two stages of early pregnancy, each with a findings table and an
 * impression table built on the first call. Letters a to h mean the same in both stages, but from
 * i on they part: i is two sacs in the first and fluid in the pouch in the second. A slot must
 * therefore be read with the tables of its own stage.
 */
#include "core/templates/phrases/PhraseTables.h"

using namespace Qt::StringLiterals;

namespace
{
// Shared by the fibroids d and e of both findings tables. The commas at its ends let it take the
// place of the plain "，" while the sentence runs on. The tables read it when they are first built,
// so they must not be asked for during the start-up initialisation of another source file, when
// this string may not exist yet.
const QString fibroidFlow = u"，CDFI病灶内部及边缘未见血流信号/病灶边缘可见血流信号，"_s;
}

const PhraseTable &Phrases::veryEarlyPregnancyFindings()
{
    // Phrases ending in "，" describe the uterus and run into the next one; those ending in "。",
    // such as sac, i and j, close the sentence. d comes in two parts, since a subserous fibroid
    // changes the contour as well as the wall.
    static const PhraseTable table{
        // normal segments
        {u"size"_s, u"子宫增大，大小mmXmmXmm，"_s},
        {u"myometrium"_s, u"子宫肌壁回声均匀，"_s},
        {u"sac"_s, u"宫腔内见一囊状暗区，大小mmXmmXmm，囊壁厚呈高回声，其内未见胚芽及卵黄囊。"_s},
        // a 双子宫, b 双角子宫, c 纵隔子宫
        {u"a"_s, u"子宫横切面见两个宫腔，可见两个宫颈及两条阴道气体回声，"_s},
        {u"b"_s, u"子宫横切面见宫底有一凹陷，子宫中段至宫底可见两个宫腔，只见单个宫颈，"_s},
        {u"c"_s, u"子宫横切面见宫底平滑，横径增宽，其内可见两个宫腔内膜回声，中央有一条状等回声的隔，"_s},
        // d 浆膜下肌瘤
        {u"d.contour"_s, u"子宫表面局部隆起，"_s},
        {u"d"_s, u"子宫壁浆膜下见一类圆形欠均质低回声区，大小mmXmmXmm，边缘欠清晰，内呈旋涡样"_s, fibroidFlow,
         u"，"_s},
        // e 肌壁间肌瘤
        {u"e"_s, u"子宫壁肌壁间见一类圆形欠均质低回声区，大小mmXmmXmm，边缘欠清晰，内呈旋涡样"_s, fibroidFlow,
         u"，"_s},
        // f 宫颈囊肿
        {u"f"_s, u"子宫颈部探及一小囊样无回声区，大小mmXmmXmm，"_s},
        // i 双孕囊
        {u"i"_s,
         u"宫腔内见两个囊状暗区，大小分别为mmXmmXmm、mmXmmXmm，囊壁厚呈高回声，其内均未见胚芽及卵黄囊。"_s},
        // j 孕囊旁积液
        {u"j"_s, u"囊状暗区旁可见无回声区，范围mmXmm。"_s},
        // g 宫内节育环, h 节育环下移
        {u"g"_s, u"囊状暗区旁可见节育环强回声。"_s},
        {u"h"_s, u"宫颈内口处/宫颈管内探及节育环强回声。"_s},
        // k 子宫直肠窝积液
        {u"k"_s, u"子宫直肠窝可见片状无回声区，范围mmXmm。"_s},
    };
    return table;
}

const PhraseTable &Phrases::veryEarlyPregnancyImpression()
{
    // k has no entry here: fluid in the pouch is described by the findings table only.
    static const PhraseTable table{
        {u"a"_s, u"双子宫"_s},
        {u"b"_s, u"双角子宫"_s},
        {u"c"_s, u"纵隔子宫"_s},
        {u"d"_s, u"子宫浆膜下肌瘤"_s},
        {u"e"_s, u"子宫肌壁间肌瘤"_s},
        {u"g"_s, u"宫内节育环"_s},
        {u"h"_s, u"宫内节育环下移"_s},
        {u"pregnancy"_s, u"宫腔内囊性回声（早早孕可能，请结合血hCG复查）"_s},
        {u"i"_s, u"宫腔内两个囊性回声（双胎早早孕可能，请结合血hCG复查）"_s},
        {u"j"_s, u"孕囊旁积液"_s},
        {u"f"_s, u"宫颈囊肿"_s},
    };
    return table;
}

const PhraseTable &Phrases::earlyPregnancyFindings()
{
    // j.base and k.base stop after the crown-rump lengths, without the heartbeats that j and k
    // affirm. p.size calls the uterus small for dates where size calls it enlarged, so the two
    // exclude each other. Both endings of o carry the words on the yolk sac, which therefore stay
    // when the flow clause is left out.
    static const PhraseTable table{
        // normal segments
        {u"size"_s, u"子宫增大，大小mmXmmXmm，"_s},
        {u"myometrium"_s, u"子宫肌壁回声均匀，"_s},
        {u"sac"_s,
         u"宫内见一孕囊，大小mmXmmXmm，孕囊内可见胚胎及卵黄囊，顶臀长mm（相当于孕周天），可见胎心搏动。"_s},
        // a 双子宫, b 双角子宫, c 纵隔子宫
        {u"a"_s, u"子宫横切面见两个宫腔，可见两个宫颈及两条阴道气体回声，"_s},
        {u"b"_s, u"子宫横切面见宫底有一凹陷，子宫中段至宫底可见两个宫腔，只见单个宫颈，"_s},
        {u"c"_s, u"子宫横切面见宫底平滑，横径增宽，其内可见两个宫腔内膜回声，中央有一条状等回声的隔，"_s},
        // d 浆膜下肌瘤, e 肌壁间肌瘤, f 宫颈囊肿
        {u"d.contour"_s, u"子宫表面局部隆起，"_s},
        {u"d"_s, u"子宫壁浆膜下见一类圆形欠均质低回声区，大小mmXmmXmm，边缘欠清晰，内呈旋涡样"_s, fibroidFlow,
         u"，"_s},
        {u"e"_s, u"子宫壁肌壁间见一类圆形欠均质低回声区，大小mmXmmXmm，边缘欠清晰，内呈旋涡样"_s, fibroidFlow,
         u"，"_s},
        {u"f"_s, u"子宫颈部探及一小囊样无回声区，大小mmXmmXmm，"_s},
        // g 宫内节育环, h 节育环下移
        {u"g"_s, u"囊状暗区旁可见节育环强回声。"_s},
        {u"h"_s, u"宫颈内口处/宫颈管内探及节育环强回声。"_s},
        // i 子宫直肠窝积液
        {u"i"_s, u"子宫直肠窝可见片状无回声区，范围mmXmm。"_s},
        // j 双孕囊双胎
        {u"j"_s,
         u"宫内见两个孕囊，大小分别为mmXmmXmm、mmXmmXmm，两孕囊内均可见胚胎及卵黄囊，顶臀长分别为mm、mm（相当于孕周天），均可见胎心搏动。"_s},
        {u"j.base"_s,
         u"宫内见两个孕囊，大小分别为mmXmmXmm、mmXmmXmm，两孕囊内均可见胚胎及卵黄囊，顶臀长分别为mm、mm（相当于孕周天）。"_s},
        // k 单孕囊双胎
        {u"k"_s,
         u"宫内见一孕囊，大小mmXmmXmm，孕囊内可见两个胚胎及卵黄囊，顶臀长分别为mm、mm（相当于孕周天），均可见胎心搏动。"_s},
        {u"k.base"_s,
         u"宫内见一孕囊，大小mmXmmXmm，孕囊内可见两个胚胎及卵黄囊，顶臀长分别为mm、mm（相当于孕周天）。"_s},
        // m 难免流产
        {u"m"_s, u"宫内孕囊变形皱缩，下移至宫颈内口/宫颈管内，大小mmXmmXmm，孕囊内可见胚胎，未见胎心搏动"_s,
         u"，CDFI孕囊周边未见明显血流信号。"_s, u"。"_s},
        // n 不全流产
        {u"n"_s, u"宫腔内未见完整孕囊，见不规则高回声团，大小mmXmm，与宫壁分界不清"_s,
         u"，CDFI团块与宫壁附着处可见少许血流信号。"_s, u"。"_s},
        // o 胚胎停止发育
        {u"o"_s, u"宫内见一孕囊，大小mmXmmXmm，孕囊内可见胚芽，胚芽长mm，未见原始心管搏动"_s,
         u"，CDFI胚芽内未见血流信号，卵黄囊结构不清。"_s, u"，卵黄囊结构不清。"_s},
        // p 稽留流产
        {u"p"_s, u"宫内见一变形孕囊，大小mmXmmXmm，囊壁回声减弱，结构不清，其内未见胚胎及胎心搏动"_s,
         u"，CDFI孕囊周边未见明显血流信号。"_s, u"。"_s},
        {u"p.size"_s, u"子宫小于停经孕周，"_s},
        // l 孕囊旁积液
        {u"l"_s, u"孕囊旁可见无回声区，范围mmXmm。"_s},
    };
    return table;
}

const PhraseTable &Phrases::earlyPregnancyImpression()
{
    // o and l each name the pregnancy themselves, so joining them would name it twice; o+l says it
    // once. The .twin wordings leave it out and so fit beside a phrase such as j or k that names
    // it. i, the fluid in the pouch, has no entry.
    static const PhraseTable table{
        {u"a"_s, u"双子宫"_s},
        {u"b"_s, u"双角子宫"_s},
        {u"c"_s, u"纵隔子宫"_s},
        {u"d"_s, u"子宫浆膜下肌瘤"_s},
        {u"e"_s, u"子宫肌壁间肌瘤"_s},
        {u"g"_s, u"宫内节育环"_s},
        {u"h"_s, u"宫内节育环下移"_s},
        {u"j"_s, u"宫内双孕囊双胎早孕（绒毛膜性：，羊膜性：）"_s},
        {u"k"_s, u"宫内单孕囊双胎早孕（绒毛膜性：，羊膜性：）"_s},
        {u"l"_s, u"宫内早孕伴孕囊旁少量积液"_s},
        {u"m"_s, u"孕囊皱缩变形下移无胎心（考虑难免流产）"_s},
        {u"n"_s, u"宫腔不规则性高回声组织（考虑不全流产可能）"_s},
        {u"o"_s, u"宫内早孕，胚芽未见原始心管搏动（胚芽长≥7mm时考虑胚胎停止发育，<7mm建议7～10天后复查）"_s},
        {u"o+l"_s,
         u"宫内早孕，胚芽未见原始心管搏动（胚芽长≥7mm时考虑胚胎停止发育，<7mm建议7～10天后复查）伴孕囊旁少量积液"_s},
        {u"p"_s, u"子宫小于停经孕周，孕囊变形/结构不清无胎心（考虑稽留流产可能）"_s},
        {u"o.twin"_s, u"胚芽未见原始心管搏动（胚芽长≥7mm时考虑胚胎停止发育，<7mm建议7～10天后复查）"_s},
        {u"l.twin"_s, u"孕囊旁少量积液"_s},
        {u"pregnancy"_s, u"宫内早孕"_s},
        {u"f"_s, u"宫颈囊肿"_s},
    };
    return table;
}
