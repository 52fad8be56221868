/*
 * Supplies the wording for the two seminal vesicles, which are described side by side in one
 * paragraph. The findings are keyed by part and condition and mostly name no side, so one phrase
 * serves either vesicle; the side comes from the opening and size rows. The impression works the
 * other way round: its key joins condition and side, and its text is finished. Both tables are
 * built on first use and shared by const reference.
 */
#include "core/templates/phrases/PhraseTables.h"

using namespace Qt::StringLiterals;

const PhraseTable &Phrases::seminalVesicleFindings()
{
    // In opening.g and opening.n the letter names the missing side: g means the right vesicle was
    // not found, so that text places the left one. The content row has no closing mark because the
    // stone row, which starts with a comma, may follow it: “囊内呈低回声” and then “，内见强回声团…后方伴声影”.
    // Neither closes the sentence, so the mark has to be added after them. The cyst row ends in
    // its own full stop.
    static const PhraseTable table{
        // g 右精囊未探及 with n 左精囊未探及
        {u"g+n"_s, u"前列腺基底部后外侧膀胱后方扫查未探及精囊声像。"_s},
        // openings: both present, only the left, only the right
        {u"opening"_s, u"精囊位于前列腺基底部后外侧膀胱后方，"_s},
        {u"opening.g"_s, u"左侧精囊位于前列腺基底部后外侧膀胱后方，右侧精囊未探及，"_s},
        {u"opening.n"_s, u"右侧精囊位于前列腺基底部后外侧膀胱后方，左侧精囊未探及，"_s},
        // each vesicle present
        {u"size.right"_s, u"右精囊大小mmXmm，"_s},
        {u"size.left"_s, u"左精囊大小mmXmm，"_s},
        {u"shape"_s, u"呈梭形囊样结构，囊壁光滑完整，"_s},
        {u"content"_s, u"囊内呈低回声"_s},
        // c, j 结石: goes into the content sentence
        {u"stone"_s, u"，内见强回声团，大小mmXmm，后方伴声影"_s},
        // a, h 急性精囊炎
        {u"acute.shape"_s, u"体积增大，呈椭圆形，囊壁增厚毛糙，"_s},
        {u"acute"_s, u"囊内透声差，呈密集细点状低回声"_s, u"，CDFI囊壁及囊内血流信号增多。"_s, u"。"_s},
        // b, i 慢性精囊炎
        {u"chronic.shape"_s, u"体积正常/略小，囊壁增厚毛糙，"_s},
        {u"chronic"_s, u"囊内回声不均匀，见散在点状强回声"_s, u"，CDFI囊壁血流信号稍增多。"_s, u"。"_s},
        // f, m 精囊发育不良
        {u"hypoplasia.shape"_s, u"体积明显缩小，呈细条状，"_s},
        {u"hypoplasia"_s, u"囊内结构显示不清"_s, u"，CDFI其内未见明显血流信号。"_s, u"。"_s},
        // d, k 精囊囊肿
        {u"cyst"_s, u"其内见一圆形无回声区，大小mmXmm，壁薄光滑，后方回声增强。"_s},
        // e, l 精囊肿瘤
        {u"tumour"_s, u"其内见一实性低回声团块，大小mmXmm，形态不规则，边界不清"_s,
         u"，CDFI团块内见血流信号。"_s, u"。"_s},
    };
    return table;
}

// Whole texts are stored instead of a side word put before a condition, because the wording of the
// side varies: 右侧急性精囊炎 but 右精囊结石. The normal rows exist for right and left only; there is no
// normal.both to look up.
const PhraseTable &Phrases::seminalVesicleImpression()
{
    // Each condition: both sides, right, left.
    static const PhraseTable table{
        {u"hypoplasia.both"_s, u"双侧精囊发育不良"_s},
        {u"hypoplasia.right"_s, u"右精囊发育不良"_s},
        {u"hypoplasia.left"_s, u"左精囊发育不良"_s},
        {u"acute.both"_s, u"双侧急性精囊炎"_s},
        {u"acute.right"_s, u"右侧急性精囊炎"_s},
        {u"acute.left"_s, u"左侧急性精囊炎"_s},
        {u"chronic.both"_s, u"双侧慢性精囊炎"_s},
        {u"chronic.right"_s, u"右侧慢性精囊炎"_s},
        {u"chronic.left"_s, u"左侧慢性精囊炎"_s},
        {u"stone.both"_s, u"双侧精囊结石"_s},
        {u"stone.right"_s, u"右精囊结石"_s},
        {u"stone.left"_s, u"左精囊结石"_s},
        {u"cyst.both"_s, u"双侧精囊囊肿"_s},
        {u"cyst.right"_s, u"右精囊囊肿"_s},
        {u"cyst.left"_s, u"左精囊囊肿"_s},
        {u"tumour.both"_s, u"双侧精囊实性占位（精囊肿瘤可能）"_s},
        {u"tumour.right"_s, u"右精囊实性占位（精囊肿瘤可能）"_s},
        {u"tumour.left"_s, u"左精囊实性占位（精囊肿瘤可能）"_s},
        {u"absent.both"_s, u"双侧精囊未探及"_s},
        {u"absent.right"_s, u"右精囊未探及"_s},
        {u"absent.left"_s, u"左精囊未探及"_s},
        {u"normal.right"_s, u"右侧精囊"_s},
        {u"normal.left"_s, u"左侧精囊"_s},
    };
    return table;
}
