#include "core/templates/phrases/PhraseTables.h"

using namespace Qt::StringLiterals;

// One-side phrases begin with "附件区" so that the walk can put the side before them;
// c and d describe both ovaries.
const PhraseTable &Phrases::adnexaFindings()
{
    static const PhraseTable table{
        // a 卵泡囊肿
        {u"a"_s, u"附件区卵巢内见一圆形无回声区，大小mmXmm，壁薄光滑，内透声好，后方回声增强"_s,
         u"，CDFI囊壁上未见明显血流信号。"_s, u"。"_s},
        // b 黄体囊肿
        {u"b"_s, u"附件区卵巢内见一类圆形囊性回声，大小mmXmm，壁稍厚，内见细网状/点状回声"_s,
         u"，CDFI囊壁可见环状血流信号。"_s, u"。"_s},
        // c 多囊卵巢
        {u"c"_s,
         u"双侧卵巢增大，右侧卵巢大小mmXmm，左侧卵巢大小mmXmm，包膜回声增强，包膜下见多个小卵泡呈车轮状排列，每侧卵巢卵泡数个，直径2～9mm，卵巢髓质回声增强"_s,
         u"，CDFI卵巢髓质内可见少许血流信号。"_s, u"。"_s},
        // d 黄素囊肿
        {u"d"_s, u"双侧卵巢增大，内见多个大小不等的无回声区，呈多房性，较大者mmXmm，壁薄光滑，分隔纤细"_s,
         u"，CDFI分隔上可见少许血流信号。"_s, u"。"_s},
        // e 卵巢子宫内膜异位囊肿
        {u"e"_s, u"附件区见一类圆形囊性包块，大小mmXmmXmm，壁厚欠光滑，内见密集细点状低回声"_s,
         u"，CDFI囊壁上可见少许血流信号，囊内未见血流信号。"_s, u"。"_s},
        // f 卵巢冠囊肿
        {u"f"_s, u"附件区卵巢旁见一圆形无回声区，大小mmXmm，壁薄光滑，同侧卵巢显示正常"_s,
         u"，CDFI囊内未见血流信号。"_s, u"。"_s},
        // g 浆液性囊腺瘤
        {u"g"_s, u"附件区见一圆形囊性包块，大小mmXmmXmm，壁薄光滑，内透声好/可见纤细分隔"_s,
         u"，CDFI囊壁及分隔上可见少许血流信号。"_s, u"。"_s},
        // h 浆液性乳头状囊腺瘤
        {u"h"_s, u"附件区见一囊性包块，大小mmXmmXmm，囊壁内见乳头状中等回声突起，大小mmXmm"_s,
         u"，CDFI乳头状突起内可见点状血流信号。"_s, u"。"_s},
        // i 浆液性囊腺癌
        {u"i"_s,
         u"附件区见一囊实混合性包块，大小mmXmmXmm，形态不规则，囊壁厚薄不均，内见较多乳头状实性回声"_s,
         u"，CDFI实性部分可见丰富血流信号，RI=。"_s, u"。"_s},
        // j 黏液性囊腺瘤
        {u"j"_s, u"附件区见一多房性囊性包块，大小mmXmmXmm，壁厚光滑，内见多个分隔，囊内见细密点状回声"_s,
         u"，CDFI分隔上可见少许血流信号。"_s, u"。"_s},
        // k 黏液性囊腺癌
        {u"k"_s,
         u"附件区见一多房性囊实混合性包块，大小mmXmmXmm，形态不规则，分隔厚薄不均，内见不规则实性回声"_s,
         u"，CDFI分隔及实性部分可见丰富血流信号，RI=。"_s, u"。"_s},
        // l 囊性畸胎瘤: a sentence of its own, the flow sentence follows only under 彩超
        {u"l"_s, u"附件区见一囊性包块，大小mmXmmXmm，内见强回声团伴声影/脂液分层征/面团征。"_s,
         u"CDFI囊内及周边未探及血流信号。"_s, u""_s},
        // m 实质性肿瘤
        {u"m"_s,
         u"附件区见一实性包块，大小mmXmmXmm，形态规则/不规则，边界清晰/不清，内部回声均匀/不均匀。"_s},
        // n 未破裂异位妊娠
        {u"n"_s, u"附件区见一类圆形混合性包块，大小mmXmm，内见类孕囊样环状高回声，中央呈无回声"_s,
         u"，CDFI包块周边可见环状血流信号，呈低阻型频谱。"_s, u"。"_s},
        // o 已破裂异位妊娠
        {u"o"_s,
         u"附件区见一不规则混合性包块，大小mmXmmXmm，边界不清，内部回声杂乱，盆腔内可见游离无回声区，深mm"_s,
         u"，CDFI包块内可见散在血流信号。"_s, u"。"_s},
    };
    return table;
}

const PhraseTable &Phrases::adnexaImpression()
{
    static const PhraseTable table{
        {u"a"_s, u"囊性回声（卵泡囊肿可能）"_s},
        {u"b"_s, u"囊性回声（黄体囊肿可能）"_s},
        {u"c"_s, u"多囊卵巢"_s},
        {u"d"_s, u"黄素囊肿"_s},
        {u"e"_s, u"囊性占位（卵巢子宫内膜异位囊肿可能，O-RADS 类）"_s},
        {u"f"_s, u"囊性占位（卵巢冠囊肿可能，O-RADS 类）"_s},
        {u"g"_s, u"囊性占位（浆液性囊腺瘤可能，O-RADS 类）"_s},
        {u"h"_s, u"囊性占位（浆液性乳头状囊腺瘤可能，O-RADS 类）"_s},
        {u"i"_s, u"囊实混合性占位（浆液性囊腺癌可能，O-RADS 类）"_s},
        {u"j"_s, u"囊性占位（黏液性囊腺瘤可能，O-RADS 类）"_s},
        {u"k"_s, u"囊实混合性占位（黏液性囊腺癌可能，O-RADS 类）"_s},
        {u"l"_s, u"囊性占位（囊性畸胎瘤可能，O-RADS 类）"_s},
        {u"m"_s, u"实质性占位（O-RADS 类）"_s},
        {u"n"_s, u"混合性包块（异位妊娠待排，请结合临床，进一步检查）"_s},
        {u"o"_s, u"混合性包块（异位妊娠破裂可能，请结合临床，进一步检查）"_s},
    };
    return table;
}
