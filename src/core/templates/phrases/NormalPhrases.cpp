#include "core/templates/phrases/PhraseTables.h"

using namespace Qt::StringLiterals;

// The findings of a normal organ. Entries with clauses end with the 彩超 clause or the B超 one.
const PhraseTable &Phrases::normalFindings()
{
    static const QString eyeFlow = u"，CDFI：玻璃体内未见异常血流信号，视网膜中央动静脉可见。"_s;
    static const QString breast =
        u"乳房形态正常，结构层次清晰，Cooper氏韧带走行正常，腺体回声规整，乳头下导管不宽，未见明确囊、实性占位。"_s;
    static const QString kidney =
        u"肾形态大小正常，轮廓光滑规整，皮质髓质界限清晰，实质回声分布均匀，肾窦未见分离。"_s;
    static const QString testis =
        u"侧睾丸大小形态正常，包膜完整，实质回声细密，分布均匀，内未见明显异常回声，附睾头大小形态正常，内未见明显占位性回声。"_s;
    static const PhraseTable table{
        {u"earlyMidPregnancy"_s,
         u"宫内可见1个胎儿，胎方位位，颅骨光环完整，双顶径mm，脊椎骨可显示，顶臀长mm，股骨长mm，可见胎心搏动及胎动，心率次/分，律齐，胎盘0级附着于壁，厚mm，羊水深径mm。"_s},
        {u"heart"_s,
         u"心脏各房室不大，心室壁不厚，室间隔与左室后壁运动协调，各瓣膜形态运动未见明显异常，心包腔未见异常"_s,
         u"，CDFI各瓣口未探及异常血流信号。"_s, u"。"_s},
        {u"neck"_s,
         u"双侧颈总动脉、颈内动脉及颈外动脉和椎动脉走行正常，管腔内径测值正常，管壁光滑，内中膜不厚，管腔内未见明显异常回声"_s,
         u"。CDFI双侧颈动脉、椎动脉彩色血流充盈良好，频谱形态正常，血流速度、阻力指数、搏动指数等在正常范围。"_s,
         u"。"_s},
        // eyes: both, one of both, one alone ("%1" is the side word)
        {u"eyes"_s, u"双眼大小形态及结构正常，层次清晰，晶状体和玻璃体透声好，球后组织及视神经显示清晰"_s,
         eyeFlow, u"。"_s},
        {u"eye"_s, u"%1眼大小形态及结构正常，层次清晰，晶状体和玻璃体透声好，球后组织及视神经显示清晰"_s,
         eyeFlow, u"。"_s},
        {u"eye.alone"_s,
         u"%1眼大小形态及结构正常，%1眼层次清晰，晶状体和玻璃体透声好，球后组织及视神经显示清晰"_s, eyeFlow,
         u"。"_s},
        {u"thyroid"_s,
         u"甲状腺大小形态正常，右侧叶mmXmmXmm，左侧叶mmXmmXmm，峡部mm，腺体组织回声均匀，未见占位性病变。"_s},
        // breasts: both, then one ("右侧" + this, "左侧" + this, or "右"/"左" + this alone)
        {u"breasts"_s,
         u"双乳形态正常，结构层次清晰，Cooper氏韧带走行正常，腺体回声规整，乳头下导管不宽，未见明确囊、实性占位。"_s},
        {u"breast"_s, breast},
        {u"stomach"_s,
         u"胃饮水ml扫查，贲门形态规整，液体通过顺利，胃内未见潴留食物，胃壁层次均匀清晰连续，胃壁厚度正常，黏膜皱襞无明显增粗，未见明显肿块和溃疡灶，胃小弯高于脐，胃蠕动正常，幽门开放自然，十二指肠球形态大小及内部回声未见异常。"_s},
        {u"liver"_s,
         u"肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，被膜光滑连续，实质回声均匀，肝内管状结构无扩张，门脉主干内径mm，胆总管内径mm。"_s},
        {u"gallbladder"_s, u"胆囊形态大小正常，壁薄光滑，胆汁透声性好，囊腔内未见异常回声。"_s},
        {u"pancreas"_s, u"胰腺形态大小正常，轮廓规整，实质回声均匀，主胰管无扩张，胰周动静脉走行正常。"_s},
        {u"spleen"_s, u"脾脏形态大小正常，厚径mm，长径mm，实质回声均匀，脾门处脾静脉内径未见增宽。"_s},
        // kidneys: both, then one (side + this + side + "输尿管无扩张。")
        {u"kidneys"_s,
         u"双肾形态大小正常，轮廓光滑规整，皮质髓质界限清晰，实质回声分布均匀，肾窦未见分离。双输尿管无扩张。"_s},
        {u"kidney"_s, kidney},
        {u"ureter"_s, u"输尿管无扩张。"_s},
        {u"bladder"_s, u"膀胱充盈，壁光滑连续，腔内未见异常回声。"_s},
        {u"prostate"_s, u"前列腺形态规则，大小mmXmmXmm，包膜连续，实质回声均匀，内外腺比例正常。"_s},
        {u"seminalVesicles"_s,
         u"精囊位于前列腺基底部后外侧膀胱后方，呈梭形低回声囊样结构，大小正常，囊壁光滑完整。"_s},
        // testes: "双", "右" or "左" + this
        {u"testis"_s, testis},
        {u"appendix"_s, u"右下腹未见典型阑尾肿大声像，肠管未见扩张，肠蠕动可。"_s},
        {u"bowel"_s, u"肠区扫查未见明显异常声像。"_s},
        {u"uterus"_s,
         u"子宫前位，大小mmXmmXmm，轮廓规整，前后壁对称，子宫肌壁回声均匀，宫腔线居中，内膜厚mm。"_s},
        {u"veryEarlyPregnancy"_s,
         u"子宫增大，大小mmXmmXmm，宫内见一mmXmmXmm囊状暗区，囊壁厚呈高回声，其内未见胚芽及卵黄囊。"_s},
        {u"earlyPregnancy"_s,
         u"子宫增大，大小mmXmmXmm，宫内见一孕囊，大小mmXmmXmm，孕囊内可见胚胎及卵黄囊，顶臀长mm（相当于孕周天），可见胎心搏动。"_s},
        // adnexa: both, then one ("右侧" or "左侧" + this)
        {u"adnexa.both"_s, u"双侧附件区未见明显异常回声。"_s},
        {u"adnexa"_s, u"附件区未见明显异常回声。"_s},
        {u"ovulation"_s,
         u"双侧卵巢可见数个大小不等的卵泡回声，右侧卵巢最大卵泡mmXmm，左侧卵巢最大卵泡mmXmm。"_s},
        {u"summary"_s, u"CDFI：上述脏器未探及异常血流信号。"_s},
        {u"pleural"_s,
         u"侧胸腔/肺底/肋膈角探及片状无回声区，范围mmXmmXmm，内部透声好。标记穿刺点进针深度不宜超过皮下mm。"_s},
        {u"ascites"_s,
         u"腹部探及片状无回声区，范围mmXmmXmm，内部透声好，可见肠管漂浮其间。标记穿刺点进针深度不宜超过皮下mm。"_s},
        {u"bodySurface"_s, u"肿胀处扫查见皮下各层组织层次清晰规整，未探及明显囊、实性占位"_s,
         u"，CDFI未见异常血流信号。"_s, u"。"_s},
        // lower limbs: "%1" is "右", "左" or "双"; under B超 the flow clauses are left out
        {u"lowerLimb.plain"_s,
         u"    %1侧股总、股深、股浅、腘、胫前、胫后、足背动脉走行正常，血管管壁不厚，管腔内径正常，内膜连续性完整光滑，血管腔内透声好。\r\n    %1侧股总、股深、股、腘、胫前、胫后、大隐、小隐静脉走行正常，内膜显示清晰，深静脉瓣膜显示清晰，开启自然，血管腔内无异常回声，探头加压后管腔能被完全压瘪。"_s},
        {u"lowerLimb"_s,
         u"    %1侧股总、股深、股浅、腘、胫前、胫后、足背动脉走行正常，血管管壁不厚，管腔内径正常，内膜连续性完整光滑，血管腔内透声好，CDFI管腔内血流信号充盈完整，PW频谱形态、流速、阻力指数等在正常范围。\r\n    %1侧股总、股深、股、腘、胫前、胫后、大隐、小隐静脉走行正常，内膜显示清晰，深静脉瓣膜显示清晰，开启自然，血管腔内无异常回声，探头加压后管腔能被完全压瘪，血流信号充盈良好。CDFI示血流回流通畅，瓦氏试验、远端肢体挤压试验未见异常反流。"_s},
    };
    return table;
}
