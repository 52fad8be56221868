/*
 * Checks the generated report texts against two rules: a disease that affects the impression must
 * be described in the findings, and no sentence or clause may be written twice. The test walks
 * each organ that has diseases under both report types, builds slot strings of marker characters,
 * and passes each to ruleFaults. That function generates findings and impression from the same
 * slot and returns the broken rules as text. A hand-kept table of expected wording supplies the
 * description to look for, and the organ's phrase table decides which repetitions are acceptable.
 * The table is indexed by disease position, so its order and length must follow the disease lists.
 */
#include "TemplateTestSupport.h"
#include "core/organs/DiseaseLists.h"
#include "core/organs/DiseaseMarkers.h"
#include "core/organs/Organ.h"
#include "core/templates/builders/FindingsBuilders.h"
#include "core/templates/builders/ImpressionBuilders.h"
#include "core/templates/phrases/PhraseTables.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

// Lets ReportType be stored in a QVariant, which QtTest uses for the data columns. The macro has
// to stand at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(ReportType)

namespace
{
// Words of each disease's own description in the findings, in list order (a, b, c …): a report
// that names the disease in its impression must carry these words in its findings.
const QHash<int, QStringList> &ownFindings()
{
    // Built once on the first call and shared afterwards. The entry at index n belongs to the
    // disease at position n + 1, so inserting or reordering a disease without doing the same here
    // shifts each later entry onto the wrong disease. Entries are matched as plain substrings of
    // the findings, so a fragment is enough. Organs reported for both sides in one list carry the
    // right side first and then the left: the seminal vesicles have seven texts written twice, so
    // positions 1 and 8 expect the same words.
    static const QHash<int, QStringList> marks{
        {Organ::Liver,
         {u"肝脏增大"_s,
          u"远场回声衰减"_s,
          u"欠规则均匀低回声区"_s,
          u"肝静脉增宽"_s,
          u"类圆形薄壁囊肿"_s,
          u"类圆形中高回声团块"_s,
          u"一强回声团伴声影"_s,
          u"沿小肝管走向分布"_s,
          u"肝管腔内探及"_s,
          u"胆总管内探及一强回声团"_s,
          u"平行双线状强回声带"_s,
          u"肝内胆管树叉样扩张"_s,
          u"胆总管增宽"_s,
          u"不均质低回声区"_s,
          u"混合回声区"_s,
          u"内壁不整"_s,
          u"形态不规则不均质低回声区"_s,
          u"实质回声弥漫性增粗"_s,
          u"表面不光滑呈波浪状"_s,
          u"边界清晰有包膜"_s,
          u"边缘有低回声晕"_s,
          u"胆管壁增厚向管腔隆起"_s,
          u"靶环征"_s,
          u"胆总管末端见"_s}},
        {Organ::Gallbladder,
         {u"胆囊增大"_s, u"双边影"_s, u"回声粗乱"_s, u"毛糙"_s, u"胆囊内见一强回声团"_s,
          u"颗粒状高回声沉积物"_s, u"泥样高回声沉积物"_s, u"胆囊腔消失"_s, u"无声影，不随体位移动"_s,
          u"微小无回声区"_s, u"基底部较窄"_s, u"不规则低回声团块"_s, u"餐后胆囊未显示"_s}},
        {Organ::Pancreas,
         {u"分布尚均匀"_s, u"片状低回声及无回声区"_s, u"实质回声增粗增强"_s, u"胰管内见数个强回声团"_s,
          u"胰腺实质内见一圆形无回声区"_s, u"胰腺旁见一类圆形无回声区"_s, u"胰腺局限性增大"_s,
          u"胰腺体尾部见一圆形低回声结节"_s, u"胰腺因胃肠气干扰未显示"_s}},
        {Organ::Spleen,
         {u"脾脏增大"_s, u"脾静脉增宽"_s, u"数个点状强回声"_s, u"脾实质内见一圆形无回声区"_s,
          u"类圆形低/高回声团块"_s, u"脾门处见一圆形均质等回声结节"_s, u"形态似脾"_s, u"楔形低回声区"_s,
          u"脾包膜下见"_s, u"不规则回声不均区"_s, u"脾包膜连续性中断"_s, u"脾被肺下界掩盖未显示"_s}},
        {Organ::RightKidney,
         {u"输尿管上段/中段内见一强回声团"_s,
          u"输尿管末端膀胱壁内段"_s,
          u"输尿管上段扩张"_s,
          u"肾窦分离"_s,
          u"肾窦明显分离"_s,
          u"肾窦内见一强回声团"_s,
          u"肾实质内见一圆形无回声区"_s,
          u"肾窦旁见一类圆形无回声区"_s,
          u"多个大小不等的无回声区"_s,
          u"肾皮质内见一点状强回声"_s,
          u"底部见强回声沉积"_s,
          u"放射状排列的簇状强回声"_s,
          u"花瓣样排列"_s,
          u"圆形高回声团块"_s,
          u"类圆形低/等回声团块"_s,
          u"肾窦内见一低回声团块"_s,
          u"盏壁增厚毛糙"_s,
          u"局限性回声不均区"_s,
          u"条带状低回声裂隙"_s,
          u"贯穿皮质至肾窦"_s,
          u"上下互不相连的两部分"_s,
          u"肾体积缩小"_s,
          u"肾未探及"_s}},
        {Organ::Stomach,
         {u"胃小弯角切迹"_s, u"多发点状强回声附着"_s, u"黏膜层稍增厚"_s, u"黏膜层变薄"_s, u"脑回状"_s,
          u"十二指肠球部壁增厚"_s, u"胃壁局限性增厚"_s, u"十二指肠球部变形"_s, u"有蒂与胃壁相连"_s,
          u"贲门部胃壁不规则增厚"_s, u"胃体部胃壁不规则增厚"_s, u"幽门管胃壁不规则增厚"_s,
          u"胃壁肌层内见一类圆形低回声团块"_s, u"迂曲管状及蜂窝状无回声区"_s}},
        {Organ::Appendix,
         {u"呈腊肠样"_s, u"腊肠样肿物"_s, u"阑尾壁回声中断"_s, u"混合回声包块"_s, u"强回声团"_s}},
        {Organ::Bladder,
         {u"膀胱高度充盈"_s, u"膀胱腔内见一强回声团"_s, u"输尿管开口处见一囊状无回声区"_s,
          u"通过一细颈与膀胱腔相通"_s, u"不规则高回声团"_s, u"小梁状"_s, u"膀胱颈部壁增厚"_s,
          u"小囊状无回声"_s, u"菜花样/乳头状"_s, u"膀胱无尿未显示"_s}},
        {Organ::Prostate,
         {u"实质回声减低"_s, u"斑片状强回声"_s, u"内腺增大"_s, u"内外腺交界处见数个点状强回声"_s,
          u"实质内见数个强回声团"_s, u"尿道前列腺部见一强回声团"_s, u"实质内见一圆形无回声区"_s,
          u"外腺区见一低回声结节"_s, u"前列腺未显示"_s}},
        {Organ::Thyroid,
         {u"腺体回声尚均匀"_s, u"多个大小不等的结节"_s, u"弥漫对称增大"_s, u"片状低回声区"_s, u"网格状"_s,
          u"圆形无回声区"_s, u"低回声晕环"_s, u"微小钙化"_s}},
        {Organ::Heart, {u"M超测量值"_s}},
        {Organ::Uterus,
         {u"可见两个宫颈"_s,
          u"宫底有一凹陷"_s,
          u"中央有一条状等回声的隔"_s,
          u"节育环强回声"_s,
          u"下缘位于宫颈内口"_s,
          u"位于子宫肌壁低回声内"_s,
          u"子宫颈部探及一小囊样无回声区"_s,
          u"浆膜下见"_s,
          u"肌壁间见"_s,
          u"宫腔区域间见"_s,
          u"多个大小不等的类圆形"_s,
          u"子宫壁肌层增厚"_s,
          u"子宫内膜均匀性增厚"_s,
          u"舌状"_s,
          u"内膜不规则增厚"_s,
          u"宫腔内呈蜂窝状"_s,
          u"子宫肌层内见一蜂窝状"_s,
          u"回声极度不均区"_s,
          u"宫颈外口处见"_s,
          u"宫颈残端"_s,
          u"无子宫结构"_s,
          u"子宫直肠窝可见"_s,
          u"图像模糊难辨"_s}},
        {Organ::RightAdnexa,
         {u"卵巢内见一圆形无回声区"_s, u"细网状/点状"_s, u"车轮状"_s, u"呈多房性"_s, u"密集细点状低回声"_s,
          u"卵巢旁见一圆形无回声区"_s, u"圆形囊性包块"_s, u"乳头状中等回声突起"_s, u"囊壁厚薄不均"_s,
          u"多房性囊性包块"_s, u"多房性囊实混合性包块"_s, u"脂液分层征"_s, u"实性包块"_s,
          u"类孕囊样环状高回声"_s, u"盆腔内可见游离无回声区"_s}},
        {Organ::RightBreast,
         {u"条索状/斑片状"_s, u"多个小无回声区"_s, u"无包膜"_s, u"长轴平行于皮肤"_s, u"局部有压痛"_s,
          u"乳晕下导管扩张"_s, u"壁厚不光滑"_s, u"后方回声增强，"_s, u"细密点状回声"_s, u"椭圆形低回声结节"_s,
          u"椭圆形稍高回声团"_s, u"蟹足状"_s, u"极低回声肿块"_s}},
        {Organ::VeryEarlyPregnancy,
         {u"可见两个宫颈"_s, u"宫底有一凹陷"_s, u"中央有一条状等回声的隔"_s, u"浆膜下见"_s, u"肌壁间见"_s,
          u"子宫颈部探及"_s, u"节育环强回声"_s, u"宫颈管内探及节育环"_s, u"两个囊状暗区"_s,
          u"囊状暗区旁可见无回声区"_s, u"子宫直肠窝可见"_s}},
        {Organ::EarlyPregnancy,
         {u"可见两个宫颈"_s, u"宫底有一凹陷"_s, u"中央有一条状等回声的隔"_s, u"浆膜下见"_s, u"肌壁间见"_s,
          u"子宫颈部探及"_s, u"节育环强回声"_s, u"宫颈管内探及节育环"_s, u"子宫直肠窝可见"_s, u"两个孕囊"_s,
          u"两个胚胎"_s, u"孕囊旁可见无回声区"_s, u"变形皱缩"_s, u"未见完整孕囊"_s, u"未见原始心管搏动"_s,
          u"囊壁回声减弱"_s}},
        {Organ::EarlyMidPregnancy,
         {u"脐带绕颈"_s, u"一条脐动脉"_s, u"胎盘下缘达到/覆盖宫颈内口"_s, u"胎盘与子宫壁之间"_s,
          u"环状突起"_s, u"囊状膨出物"_s, u"青蛙眼"_s, u"一个心房一个心室"_s, u"椎体强回声连续性中断"_s,
          u"腹腔内脏器外翻"_s, u"未见胎心搏动"_s}},
        {Organ::MidLatePregnancy,
         {u"脐带绕颈"_s,
          u"“吕”字形"_s,
          u"右肾窦分离"_s,
          u"左肾窦分离"_s,
          u"未覆盖宫颈内口"_s,
          u"宫颈内口边缘"_s,
          u"部分覆盖宫颈内口"_s,
          u"完全覆盖宫颈内口"_s,
          u"胎盘与子宫壁之间"_s,
          u"环状突起"_s,
          u"裂口宽"_s,
          u"侧脑室增宽"_s,
          u"小脑蚓部缺失"_s,
          u"囊状膨出物"_s,
          u"青蛙眼"_s,
          u"一个心房一个心室"_s,
          u"椎体强回声连续性中断"_s,
          u"腹腔内脏器外翻"_s,
          u"双泡征"_s,
          u"结肠扩张"_s,
          u"胸廓狭小"_s,
          u"未见胎心搏动"_s}},
        {Organ::Bowel,
         {u"空肠肠管扩张"_s, u"回肠肠管扩张"_s, u"结肠肠管扩张"_s, u"同心圆"_s, u"假肾征"_s,
          u"肠系膜间见数个低回声结节"_s}},
        {Organ::SeminalVesicles,
         {u"密集细点状低回声"_s, u"散在点状强回声"_s, u"强回声团"_s, u"圆形无回声区"_s, u"实性低回声团块"_s,
          u"呈细条状"_s, u"未探及"_s, u"密集细点状低回声"_s, u"散在点状强回声"_s, u"强回声团"_s,
          u"圆形无回声区"_s, u"实性低回声团块"_s, u"呈细条状"_s, u"未探及"_s}},
        {Organ::RightTestis,
         {u"实质回声减低"_s, u"鞘膜腔内见无回声区"_s, u"线团征"_s, u"附睾体积增大"_s, u"精索静脉迂曲扩张"_s}},
        {Organ::RightEye,
         {u"晶状体回声增强"_s, u"部分偏离瞳孔区"_s, u"晶状体正常位置未见"_s, u"絮状弱回声"_s,
          u"条带状中强回声"_s, u"与球壁部分相连"_s, u"均不相连"_s, u"团状不均匀回声"_s, u"一端与视盘相连"_s,
          u"“V”形"_s, u"凸面相对"_s, u"强回声钙化斑"_s, u"蘑菇状"_s}},
        {Organ::NeckVessels,
         {u"右颈动脉内-中膜增厚"_s, u"右颈总动脉前壁/后壁见"_s, u"右颈内动脉起始段"_s, u"右颈外动脉起始段"_s,
          u"全程细小"_s, u"走行迂曲"_s, u"右椎动脉管壁见"_s, u"左颈动脉内-中膜增厚"_s,
          u"左颈总动脉前壁/后壁见"_s, u"左颈内动脉起始段"_s, u"左颈外动脉起始段"_s, u"全程细小"_s,
          u"走行迂曲"_s, u"左椎动脉管壁见"_s, u"右侧椎动脉血流"_s, u"左侧椎动脉血流"_s}},
        {Organ::RightLowerLimb,
         {u"多发强/低回声斑块"_s, u"节段性不均匀增厚"_s, u"低回声栓子"_s, u"梭形/囊状扩张"_s,
          u"通过瘤颈与动脉相通"_s, u"内膜片"_s, u"异常通道"_s, u"静脉瓣膜增厚"_s, u"穿静脉增宽"_s,
          u"大隐静脉迂曲扩张"_s, u"不能被压瘪"_s, u"沿静脉走行局部有压痛"_s}},
        {Organ::BodySurface,
         {u"皮髓质分界清晰"_s,
          u"皮质增厚"_s,
          u"淋巴门显示清晰"_s,
          u"部分相互融合"_s,
          u"极低回声结节"_s,
          u"部分融合成团"_s,
          u"淋巴门结构"_s,
          u"腘窝"_s,
          u"关节/肌腱旁"_s,
          u"长轴与皮肤平行"_s,
          u"管状及网格状无回声区"_s,
          u"椭圆形低回声团"_s,
          u"肩胛下角"_s,
          u"两端与神经相连"_s,
          u"一端与神"_s,
          u"细密点状回声"_s,
          u"洋葱皮样"_s,
          u"可见搏动"_s,
          u"网格状改变"_s,
          u"壁厚不光滑"_s,
          u"絮状回声"_s,
          u"网格状无回声"_s,
          u"乳头下方"_s}},
    };
    return marks;
}

// Folds a left organ onto its right counterpart, because paired organs share one list of marks and
// one phrase table. LeftKidney becomes RightKidney, while Liver comes back unchanged. The marks of
// a paired organ therefore have to hold for both sides and carry no left or right wording.
int tableOf(int organ)
{
    switch (organ) {
    case Organ::LeftKidney:
        return Organ::RightKidney;
    case Organ::LeftAdnexa:
        return Organ::RightAdnexa;
    case Organ::LeftBreast:
        return Organ::RightBreast;
    case Organ::LeftTestis:
        return Organ::RightTestis;
    case Organ::LeftEye:
        return Organ::RightEye;
    case Organ::LeftLowerLimb:
        return Organ::RightLowerLimb;
    default:
        return organ;
    }
}

// Picks the phrase table in which mayRecur looks up repeated clauses. The organ is folded first,
// so the left organs need no case of their own. The default serves the body surface and also
// catches an organ without a case, so a new organ with its own table has to be added here or its
// repetitions are judged by the wrong phrases.
const PhraseTable &findingsTable(int organ)
{
    switch (tableOf(organ)) {
    case Organ::Liver:
        return Phrases::liverFindings();
    case Organ::Gallbladder:
        return Phrases::gallbladderFindings();
    case Organ::Pancreas:
        return Phrases::pancreasFindings();
    case Organ::Spleen:
        return Phrases::spleenFindings();
    case Organ::RightKidney:
        return Phrases::kidneyFindings();
    case Organ::Stomach:
        return Phrases::stomachFindings();
    case Organ::Appendix:
        return Phrases::appendixFindings();
    case Organ::Bladder:
        return Phrases::bladderFindings();
    case Organ::Prostate:
        return Phrases::prostateFindings();
    case Organ::Thyroid:
        return Phrases::thyroidFindings();
    case Organ::Heart:
        return Phrases::heartFindings();
    case Organ::Uterus:
        return Phrases::uterusFindings();
    case Organ::RightAdnexa:
        return Phrases::adnexaFindings();
    case Organ::RightBreast:
        return Phrases::breastFindings();
    case Organ::VeryEarlyPregnancy:
        return Phrases::veryEarlyPregnancyFindings();
    case Organ::EarlyPregnancy:
        return Phrases::earlyPregnancyFindings();
    case Organ::EarlyMidPregnancy:
        return Phrases::earlyMidPregnancyFindings();
    case Organ::MidLatePregnancy:
        return Phrases::midLatePregnancyFindings();
    case Organ::Bowel:
        return Phrases::bowelFindings();
    case Organ::SeminalVesicles:
        return Phrases::seminalVesicleFindings();
    case Organ::RightTestis:
        return Phrases::testisFindings();
    case Organ::RightEye:
        return Phrases::eyeFindings();
    case Organ::NeckVessels:
        return Phrases::neckVesselFindings();
    case Organ::RightLowerLimb:
        return Phrases::lowerLimbFindings();
    default:
        return Phrases::bodySurfaceFindings();
    }
}

// Takes the slot by value, so the caller's string stays intact while every occurrence of the
// marker is removed. A slot holding just that marker becomes empty.
QString without(QString slot, QChar marker)
{
    slot.remove(marker);
    return slot;
}

// Splits a text into clauses at a Chinese comma, a full stop or a double slash. Sentences from
// ruleFaults have already lost their full stops, but mayRecur splits whole phrases, which can
// still contain them. Both sides must use this same pattern, since clauses are compared for exact
// equality.
const QRegularExpression &clauseEnd()
{
    static const QRegularExpression end(u"[，。]|//"_s);
    return end;
}

// The alternatives written after each neck plaque.
const QSet<QString> &perLesion()
{
    // None of these keys has a dot or plus as its second character, so mayRecur does not count
    // them as a disease's own phrases. They need this explicit list for their clauses to be
    // allowed to recur.
    static const QSet<QString> keys{u"unchanged"_s, u"vertebral.unchanged"_s,
                                    u"narrowed"_s,  u"narrowed.flow"_s,
                                    u"occluded"_s,  u"occluded.flow"_s};
    return keys;
}

// Clauses that may recur: measures, and the wording that the own phrases of two diseases share
// (two lesions each have their margin and their flow) or that one phrase repeats itself.
bool mayRecur(const PhraseTable &table, const QString &clause)
{
    // Anchored at both ends, so the whole clause must be a measure: an optional noun, an optional
    // 约, then one to three mm fields joined by X. 大小约mmXmm matches, while a clause with further
    // words around the measure does not.
    static const QRegularExpression measure(
        u"^(大小|范围|较大者|最大的|厚|长|宽|内径|直径|最宽处内径|最厚处)?(约)?(mm(Xmm){0,2})$"_s);
    if (clause.contains(measure))
        return true;
    // Collects the distinct leading key characters, not the phrases. A clause found under both "b"
    // and "b.flow" counts as one disease, while one found under "b" and "c" counts as two.
    QSet<QChar> diseases;
    for (const Phrase &p : table.phrases()) {
        // A key is a disease's own when it is a single character or when a dot or plus follows the
        // first one. Keys must not be empty, because at(1) is evaluated for any key whose size is
        // not 1.
        const bool ownPhrase = p.key.size() == 1 || p.key.at(1) == u'.' || p.key.at(1) == u'+';
        // The colour and plain clauses are both searched, so the answer does not depend on the
        // report type being tested.
        const QStringList clauses = QString(p.text + p.colourClause + p.plainClause).split(clauseEnd());
        // One phrase containing the clause twice is enough to allow it. For the per-lesion
        // alternatives a single occurrence is enough, since the same alternative can follow
        // several plaques.
        if (clauses.count(clause) > 1 || (perLesion().contains(p.key) && clauses.contains(clause)))
            return true;
        if (ownPhrase && clauses.contains(clause))
            diseases.insert(p.key.front());
    }
    // A clause that belongs to one disease alone is not excused, so its repetition is reported.
    return diseases.size() > 1;
}

// What of the rule a findings text breaks: the own words of every disease the impression names,
// and no sentence or clause written twice.
QStringList ruleFaults(int organ, const QString &slot, ReportType type)
{
    const QString side = sideOf(organ);
    // value() returns a copy, and binding it to a const reference keeps that copy alive until the
    // function ends. An organ missing from the table yields an empty list.
    const QStringList &marks = ownFindings().value(tableOf(organ));
    const QString findings = Findings::forOrgan(organ, slot, side, type).text;
    const ImpressionResult impression = Impression::forOrgan(organ, slot, side, type);
    QStringList faults;
    // When the impression names no disease there is no description to demand, and just the
    // repetition rules below apply.
    if (impression.namesDisease) {
        for (QChar marker : slot) {
            // The impression names a disease when leaving it out changes the impression.
            if (Impression::forOrgan(organ, without(slot, marker), side, type).text == impression.text)
                continue;
            // Positions count from 1 and list indexes from 0. QStringList::value gives an empty
            // string for an index out of range, so a marker without an entry is reported as a
            // fault instead of reading past the list.
            const int position = DiseaseMarkers::position(QString(marker));
            const QString mark = marks.value(position - 1);
            if (mark.isEmpty() || !findings.contains(mark))
                faults << u"%1 named, [%2] missing"_s.arg(marker).arg(mark);
        }
    }
    // Line breaks end a sentence as well as full stops, so a heading or last line without a full
    // stop is not merged with the text after it.
    static const QRegularExpression sentenceEnd(u"。|\\r\\n"_s);
    QSet<QString> sentences;
    for (const QString &sentence : findings.split(sentenceEnd, Qt::SkipEmptyParts)) {
        const QString s = sentence.trimmed();
        if (s.isEmpty())
            continue;
        // Sentences are compared across the whole findings text, after trimming, so spaces around
        // them do not hide a repetition.
        if (sentences.contains(s))
            faults << u"sentence twice: %1"_s.arg(s);
        sentences.insert(s);
        // Starts afresh for each sentence: the same clause may stand in two different sentences,
        // but within one sentence it needs the approval of mayRecur.
        QSet<QString> clauses;
        for (const QString &clause : s.split(clauseEnd(), Qt::SkipEmptyParts)) {
            if (clauses.contains(clause) && !mayRecur(findingsTable(organ), clause))
                faults << u"clause twice: %1"_s.arg(clause);
            clauses.insert(clause);
        }
    }
    return faults;
}
} // namespace

// Q_OBJECT in a source file requires the generated moc file to be included at the end, after this
// class.
class TestFindingsCoverage : public QObject
{
    Q_OBJECT

private slots:
    // QtTest drops the failOnWarning patterns after each test function, so they are set again in
    // init, which runs before each function and data row. The pattern matches any message, so even
    // a QString::arg call with a missing placeholder fails the test.
    void init() { QTest::failOnWarning(QRegularExpression(u".*"_s)); }

    // Guards the positional lookup in ruleFaults by comparing lengths: a disease added without a
    // mark, or a mark left behind, fails here. It cannot notice a wrong order. An organ without
    // diseases passes with 0 on both sides.
    void everyMarkHasAnOwnFinding()
    {
        for (int organ = Organ::First; organ <= Organ::Last; ++organ) {
            const int count = int(DiseaseLists::entries(organ).size());
            QCOMPARE(ownFindings().value(tableOf(organ)).size(), count);
        }
    }

    // Every organ, every pair of its diseases and all of them at once, under both report types.
    void everyNamedDiseaseIsDescribed_data()
    {
        QTest::addColumn<int>("organ");
        QTest::addColumn<ReportType>("type");
        for (int organ = Organ::First; organ <= Organ::Last; ++organ) {
            // Without diseases there are no markers to combine, so such an organ gets no rows.
            if (DiseaseLists::entries(organ).isEmpty())
                continue;
            // Values are streamed in the order the columns were added. The organ number and report
            // type in the row name identify the failing combination.
            QTest::addRow("%d 彩超", organ) << organ << ReportType::ColourDoppler;
            QTest::addRow("%d B超", organ) << organ << ReportType::BMode;
        }
    }
    void everyNamedDiseaseIsDescribed()
    {
        QFETCH(int, organ);
        QFETCH(ReportType, type);
        const QString all = allMarkers(organ);
        // Holds the full slot, each single marker and each pair with i < j, so a pair is tried in
        // one order and never doubles a marker. A string of 9 markers gives 1 + 9 + 36 = 46 cases.
        // Pairs and the full slot bring out what single markers cannot: phrases that repeat each
        // other or displace another disease's description.
        QStringList cases{all};
        for (qsizetype i = 0; i < all.size(); ++i) {
            cases << all.mid(i, 1);
            for (qsizetype j = i + 1; j < all.size(); ++j)
                cases << QString(all[i]) + all[j];
        }
        // Faults are gathered over all cases and asserted once, so one run lists every broken slot
        // of the row instead of stopping at the first.
        QStringList failures;
        for (const QString &slot : cases) {
            for (const QString &fault : ruleFaults(organ, slot, type))
                failures << u"%1: %2"_s.arg(slot, fault);
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u"\n"_s)));
    }
};

// Runs the tests without creating an application object, so code reached from here must not depend
// on one.
QTEST_APPLESS_MAIN(TestFindingsCoverage)
#include "tst_findingscoverage.moc"
