#include "core/templates/phrases/PhraseTables.h"

using namespace Qt::StringLiterals;

namespace
{
const QString arteryFlow = u"，CDFI管腔内血流信号充盈完整，PW频谱形态、流速等在正常范围。"_s;
const QString veinFlow =
    u"，血流信号充盈良好。CDFI示血流回流通畅，瓦氏试验、远端肢体挤压试验未见异常反流。"_s;
} // namespace

// Every line follows "    " and the side word ("右" or "左"); "%1" is the side word where it recurs.
const PhraseTable &Phrases::lowerLimbFindings()
{
    static const PhraseTable table{
        // arteries: all normal, and the closing line after diseased ones; the flow words only under 彩超
        {u"arteries"_s,
         u"侧股总、股深、股浅、腘、胫前、胫后、足背动脉走行正常，血管管壁不厚，管腔内径正常，内膜连续性完整光滑，血管腔内透声好"_s,
         arteryFlow, u"。"_s},
        {u"arteries.other"_s,
         u"下肢其他动脉走行正常，血管管壁不厚，管腔内径正常，内膜连续性完整光滑，血管腔内透声好"_s,
         arteryFlow, u"。"_s},
        // veins: all normal, and the closing line after diseased ones; the flow words only under 彩超
        {u"veins"_s,
         u"侧股总、股深、股、腘、胫前、胫后、大隐、小隐静脉走行正常，内膜显示清晰，深静脉瓣膜显示清晰，开启自然，血管腔内无异常回声，探头加压后管腔能被完全压瘪"_s,
         veinFlow, u"。"_s},
        {u"veins.other"_s,
         u"下肢其他静脉走行正常，内膜显示清晰，深静脉瓣膜显示清晰，开启自然，血管腔内无异常回声，探头加压后管腔能被完全压瘪"_s,
         veinFlow, u"。"_s},
        // a 动脉硬化闭塞症
        {u"a"_s, u"下肢动脉管壁增厚，内膜毛糙，管腔内见多发强/低回声斑块，股浅动脉管腔狭窄/闭塞"_s,
         u"，CDFI狭窄处血流束变细呈五彩镶嵌，闭塞段无血流信号，远端动脉呈单相低速频谱。"_s, u"。"_s},
        // b 闭塞性脉管炎
        {u"b"_s, u"下肢胫前、胫后动脉管壁节段性不均匀增厚，管腔节段性狭窄/闭塞，内膜不光滑，无明显钙化斑块"_s,
         u"，CDFI病变段血流束变细或中断，呈单相低速频谱。"_s, u"。"_s},
        // c 急性动脉栓塞
        {u"c"_s, u"下肢股浅/腘动脉管腔内见低回声栓子，长mm，栓子近端动脉搏动增强，远端动脉搏动消失"_s,
         u"，CDFI栓塞段及远端无血流信号。"_s, u"。"_s},
        // d 真性动脉瘤
        {u"d"_s, u"下肢股/腘动脉局限性梭形/囊状扩张，最大内径mm，长mm，瘤壁与正常动脉壁相连续"_s,
         u"，CDFI瘤腔内见涡流信号。"_s, u"。"_s},
        // e 假性动脉瘤
        {u"e"_s, u"下肢股动脉旁见一类圆形无回声区，大小mmXmm，通过瘤颈与动脉相通，瘤颈宽mm"_s,
         u"，CDFI瘤腔内见红蓝相间的涡流信号，瘤颈处探及双期双向频谱。"_s, u"。"_s},
        // f 动脉夹层
        {u"f"_s, u"下肢股动脉管腔内见一带状内膜片回声，随心动周期摆动，将管腔分为真腔和假腔"_s,
         u"，CDFI真、假腔内血流色彩不同，真腔血流快，假腔血流缓慢。"_s, u"。"_s},
        // g 动静脉瘘
        {u"g"_s, u"下肢股动脉与股静脉之间见一异常通道，宽mm"_s,
         u"，CDFI瘘口处见五彩镶嵌的高速血流信号，引流静脉内探及动脉样频谱。"_s, u"。"_s},
        // k 深静脉血栓形成
        {u"k"_s,
         u"下肢股总/股/腘静脉管腔增宽，腔内见低/中等回声充填，探头加压管腔不能被压瘪，%1侧下肢皮下软组织增厚水肿"_s,
         u"，CDFI血栓段无血流信号/血流信号充盈缺损。"_s, u"。"_s},
        // l 血栓性静脉炎
        {u"l"_s, u"下肢大隐静脉/浅静脉管壁增厚，管腔内见低回声充填，沿静脉走行局部有压痛"_s,
         u"，CDFI病变段静脉内无血流信号。"_s, u"。"_s},
        // h 深静脉瓣功能不全
        {u"h"_s, u"下肢股总/股/腘静脉内径增宽，静脉瓣膜增厚，关闭不全"_s,
         u"，CDFI瓦氏试验时可见反流信号，反流时间s。"_s, u"。"_s},
        // i 穿静脉瓣功能不全
        {u"i"_s, u"下肢小腿穿静脉增宽，内径mm"_s, u"，CDFI挤压远端肢体后可见由深静脉向浅静脉的反流信号。"_s,
         u"。"_s},
        // j 浅静脉瓣功能不全
        {u"j"_s, u"下肢大隐静脉迂曲扩张，内径mm，隐股静脉瓣关闭不全"_s,
         u"，CDFI瓦氏试验时%1侧隐股静脉瓣处可见反流信号，反流时间s。"_s, u"。"_s},
    };
    return table;
}

// Every phrase follows the side word.
const PhraseTable &Phrases::lowerLimbImpression()
{
    static const PhraseTable table{
        {u"a"_s, u"下肢动脉硬化闭塞症"_s},
        {u"b"_s, u"下肢血栓闭塞性脉管炎"_s},
        {u"c"_s, u"下肢急性动脉栓塞"_s},
        {u"d"_s, u"下肢真性动脉瘤"_s},
        {u"e"_s, u"下肢假性动脉瘤"_s},
        {u"f"_s, u"下肢动脉夹层"_s},
        {u"g"_s, u"下肢动静脉瘘"_s},
        {u"k"_s, u"下肢深静脉血栓形成"_s},
        {u"l"_s, u"下肢血栓性静脉炎"_s},
        {u"h"_s, u"下肢深静脉瓣功能不全"_s},
        {u"i"_s, u"下肢穿静脉瓣功能不全"_s},
        {u"j"_s, u"下肢浅静脉瓣功能不全"_s},
        // under B超 reflux is not seen: the widened veins are named
        {u"i.plain"_s, u"下肢穿静脉增宽（建议彩色多普勒超声检查）"_s},
        {u"j.plain"_s, u"下肢大隐静脉迂曲扩张（建议彩色多普勒超声检查）"_s},
    };
    return table;
}
