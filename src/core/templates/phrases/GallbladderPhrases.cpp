/*
 * Supplies the gallbladder wording: a findings table of normal segments, disease texts and merged
 * wall texts, and an impression table of disease names. The four normal segments joined in order
 * give exactly the "gallbladder" sentence of normalFindings(), so a change to one needs the same
 * change in the other.
 */
#include "core/templates/phrases/PhraseTables.h"

using namespace Qt::StringLiterals;

const PhraseTable &Phrases::gallbladderFindings()
{
    // The wall is described once, so diseases that both alter it need a merged key. "c+d.wall"
    // takes 双边影 and 回声粗乱 from "c" and 毛糙 from "d"; "b+d.wall" has no flow ending, as neither "b"
    // nor "d.wall" has one. Endings differ: "e" to "h" close the sentence with "。", while "i" to
    // "m" leave it open with "，".
    static const PhraseTable table{
        // normal segments
        {u"size"_s, u"胆囊形态大小正常，"_s},
        {u"wall"_s, u"壁薄光滑，"_s},
        {u"bile"_s, u"胆汁透声性好，"_s},
        {u"lumen"_s, u"囊腔内未见异常回声。"_s},
        // a 胆囊增大
        {u"a"_s, u"胆囊增大，长径mm，横径mm，"_s},
        // b 囊壁水肿
        {u"b"_s, u"囊壁增厚呈双边影，厚mm，"_s},
        // c 急性胆囊炎
        {u"c.wall"_s, u"囊壁增厚呈双边影，回声粗乱，厚mm"_s, u"，CDFI囊壁有短条状血流信号，"_s, u"，"_s},
        {u"c.bile"_s, u"胆汁透声差充满细点状回声，"_s},
        {u"c+d.wall"_s, u"囊壁增厚毛糙呈双边影，回声粗乱，厚mm"_s, u"，CDFI囊壁有短条状血流信号，"_s,
         u"，"_s},
        // d 慢性胆囊炎
        {u"d.wall"_s, u"囊壁增厚毛糙，厚mm，"_s},
        {u"d.size"_s, u"胆囊较正常偏小，"_s},
        {u"b+d.wall"_s, u"囊壁增厚毛糙呈双边影，厚mm，"_s},
        // e 胆囊结石
        {u"e"_s, u"胆囊内见一强回声团伴声影，大小mmXmm，随体位移动。"_s},
        // f 胆囊泥沙样结石
        {u"f"_s, u"胆囊内见较多颗粒状高回声沉积物，沉积物总大小mmXmm，后方伴声影，随体位移动。"_s},
        // g 胆囊胆泥
        {u"g"_s, u"胆囊内见mmXmm泥样高回声沉积物，后方无明显声影，随体位移动。"_s},
        // h 胆囊充满结石
        {u"h"_s, u"胆囊窝正常无回声的胆囊腔消失，前方胆囊壁可见，囊壁后方见宽大弧形强回声伴声影。"_s},
        // i 胆囊息肉
        {u"i"_s, u"胆囊壁见一等回声团块向腔内突出，大小mmXmm，无声影，不随体位移动"_s,
         u"，CDFI团块内无明显血流信号，"_s, u"，"_s},
        // j 胆囊腺肌增生症
        {u"j"_s,
         u"囊壁弥漫性/局部/节段性增厚达mm，增厚的囊壁回声不均内见多个微小无回声区，小囊腔内有斑点状高回声伴彗尾征，"_s},
        // k 胆囊腺瘤
        {u"k"_s, u"胆囊壁见一等回声团块向腔内突出，大小mmXmmXmm，无声影，基底部较窄"_s,
         u"，CDFI：未见明显血流信号，"_s, u"，"_s},
        // l 胆囊癌
        {u"l"_s, u"胆囊壁见不规则低回声团块突向囊腔内，基底宽，大小mmXmmXmm"_s,
         u"，CDFI低回声团块内有血流信号，频谱为动脉波形，Vmax=cm/s，RI=，"_s, u"，"_s},
        // m 餐后胆囊未显示
        {u"m"_s, u"餐后胆囊未显示，"_s},
    };
    return table;
}

const PhraseTable &Phrases::gallbladderImpression()
{
    // Merged findings keys have no entry here: "c" and "d" are named separately. "m" has no name
    // either.
    static const PhraseTable table{
        {u"a"_s, u"胆囊增大"_s},
        {u"b"_s, u"胆囊壁水肿"_s},
        {u"e"_s, u"胆囊结石"_s},
        {u"f"_s, u"胆囊泥沙样结石"_s},
        {u"g"_s, u"胆囊胆泥"_s},
        {u"h"_s, u"胆囊充满结石"_s},
        {u"i"_s, u"胆囊息肉"_s},
        {u"j"_s, u"胆囊壁增厚（胆囊腺肌增生症可能）"_s},
        {u"k"_s, u"胆囊实质性占位（胆囊腺瘤可能）"_s},
        {u"l"_s, u"胆囊实质性占位（胆囊癌可能）"_s},
        {u"c"_s, u"急性胆囊炎"_s},
        {u"d"_s, u"慢性胆囊炎"_s},
    };
    return table;
}
