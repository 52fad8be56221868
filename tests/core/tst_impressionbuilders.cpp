/*
 * Checks the diagnosis sentences that the Impression builders make from one organ's slot, its side
 * and the report type. exactText() and dopplerOnly() compare whole sentences, while sideResults(),
 * ureterNormal() and flags() look at the other fields of ImpressionResult. wellFormed() and
 * signable() run over each marker in DiseaseLists and test the form and caution of the wording.
 * Slots are written as marker letters in ticking order, and many rows exist to show that this
 * order does not decide the order of the text.
 */
#include "TemplateTestSupport.h"
#include "core/organs/DiseaseLists.h"
#include "core/organs/DiseaseMarkers.h"
#include "core/organs/Organ.h"
#include "core/templates/builders/ImpressionBuilders.h"

#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

class TestImpressionBuilders : public QObject
{
    Q_OBJECT

private slots:
    // Turns every warning into a failure, for example one from QString::arg() on a text that has
    // no place marker for the side.
    void init() { QTest::failOnWarning(QRegularExpression(u".*"_s)); }

    // namesDisease is checked beside the text because the two are independent: a sentence can be
    // present and still name no disease, as in the rows for organs that were not shown.
    void exactText_data()
    {
        QTest::addColumn<int>("organ");
        QTest::addColumn<QString>("side");
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("namesDisease");

        // Two diagnoses of one organ are joined by "伴" and share a single closing "。".
        QTest::newRow("gallbladder: inflammation after the stone")
            << int(Organ::Gallbladder) << QString() << u"de"_s << u"胆囊结石伴慢性胆囊炎。"_s << true;
        // Not shown wins over the other tick: the text is empty and no disease is named.
        QTest::newRow("gallbladder: not shown empties the text")
            << int(Organ::Gallbladder) << QString() << u"em"_s << QString() << false;
        // "r" alone gives the chronic liver disease sentence, as a row below shows. Beside the
        // more definite cirrhosis it is dropped, even though it was ticked first.
        QTest::newRow("liver: cirrhosis suppresses chronic liver disease")
            << int(Organ::Liver) << QString() << u"rs"_s << u"肝硬化。"_s << true;
        QTest::newRow("liver: fatty liver suppresses chronic liver disease")
            << int(Organ::Liver) << QString() << u"rb"_s << u"脂肪肝。"_s << true;
        QTest::newRow("liver: chronic liver disease alone")
            << int(Organ::Liver) << QString() << u"r"_s << u"肝实质回声弥漫性增粗（慢性肝病可能）。"_s
            << true;
        QTest::newRow("liver: stone suppresses the dilated duct")
            << int(Organ::Liver) << QString() << u"mj"_s << u"胆总管结石。"_s << true;
        // The two ticks become one combined diagnosis, and the bracket explains the low-echo area
        // as spared tissue.
        QTest::newRow("liver: fatty liver with island")
            << int(Organ::Liver) << QString() << u"cb"_s
            << u"脂肪肝伴肝内低回声区（考虑多为脂肪肝组织中存在小范围正常肝组织而形成的肝岛）。"_s << true;
        QTest::newRow("liver: dilated intrahepatic ducts alone")
            << int(Organ::Liver) << QString() << u"l"_s << u"肝内胆管扩张。"_s << true;
        // "l" alone names the dilated ducts. Together with the stones that explain them it
        // disappears, and no "伴" is left behind.
        QTest::newRow("liver: dilated ducts explained by hepatic duct stones")
            << int(Organ::Liver) << QString() << u"li"_s << u"肝管结石。"_s << true;
        // Three diagnoses are joined in the order the builder fixes. Ticked as "xae" or "aex", the
        // sentence should come out the same.
        QTest::newRow("liver: fixed order, not ticking order")
            << int(Organ::Liver) << QString() << u"xae"_s
            << u"肝增大伴肝囊肿伴壶腹部实质性占位（壶腹部癌可能）。"_s << true;

        // The side is repeated in each part, because ureter and kidney are named separately.
        QTest::newRow("kidney: ureteric stone with hydronephrosis")
            << int(Organ::RightKidney) << u"右"_s << u"da"_s << u"右输尿管段结石伴右肾轻中度积水。"_s << true;
        // Three ticks give two diagnoses. The distal stone replaces the other ureteric stone, and
        // the hydronephrosis comes last although it was ticked first.
        QTest::newRow("kidney: distal stone before a ureteric one")
            << int(Organ::LeftKidney) << u"左"_s << u"eab"_s << u"左输尿管末端结石伴左肾重度积水。"_s << true;
        // The request for further examination stands once, after both parts, since no cause of the
        // obstruction is named.
        QTest::newRow("kidney: dilated ureter with hydronephrosis")
            << int(Organ::RightKidney) << u"右"_s << u"cd"_s
            << u"右输尿管上段扩张伴右肾轻中度积水（梗阻部位及原因待查，建议进一步检查）。"_s << true;
        // The grades exclude each other, so the milder one is dropped.
        QTest::newRow("kidney: of two grades of hydronephrosis the severe one")
            << int(Organ::RightKidney) << u"右"_s << u"de"_s << u"右肾重度积水。"_s << true;
        QTest::newRow("kidney: small kidney, said as such")
            << int(Organ::LeftKidney) << u"左"_s << u"v"_s << u"左肾体积小。"_s << true;
        QTest::newRow("kidney: tuberculosis only as likely")
            << int(Organ::RightKidney) << u"右"_s << u"q"_s
            << u"右肾实质及肾盏异常回声（肾结核可能，请结合临床）。"_s << true;
        QTest::newRow("kidney: renal stone with hydronephrosis named once")
            << int(Organ::RightKidney) << u"右"_s << u"fe"_s << u"右肾结石伴右肾重度积水。"_s << true;
        QTest::newRow("kidney: cyst")
            << int(Organ::RightKidney) << u"右"_s << u"g"_s << u"右肾囊性占位（肾囊肿）。"_s << true;
        // For a finding on both sides the caller passes the right organ with "双" as the side.
        QTest::newRow("kidney: both sides, stone")
            << int(Organ::RightKidney) << u"双"_s << u"f"_s << u"双肾结石。"_s << true;
        // "w" discards the other tick: a kidney that was not found cannot have a cyst described.
        QTest::newRow("kidney: not found replaces everything")
            << int(Organ::LeftKidney) << u"左"_s << u"gw"_s << u"左肾未探及。"_s << true;

        // After a partial removal only the cervix is left. The fibroid is therefore dropped, while
        // the cervical cyst in the next row stays.
        QTest::newRow("uterus: stump replaces the fibroid")
            << int(Organ::Uterus) << QString() << u"ht"_s << u"宫颈残端。"_s << true;
        QTest::newRow("uterus: stump with a cervical cyst")
            << int(Organ::Uterus) << QString() << u"gt"_s << u"宫颈残端伴宫颈囊肿。"_s << true;
        // Here the cervix is gone too, so the other ticks vanish completely, unlike with the
        // stump.
        QTest::newRow("uterus: hysterectomy replaces everything")
            << int(Organ::Uterus) << QString() << u"agsu"_s << u"子宫全切术后，仅见阴道闭合气线回声。"_s
            << true;
        // The text for "o" already opens with the thickened endometrium, so "mo" and "o" alone
        // must read the same.
        QTest::newRow("uterus: carcinoma suppresses thick endometrium")
            << int(Organ::Uterus) << QString() << u"mo"_s << u"子宫内膜增厚（子宫内膜癌可能）。"_s << true;
        QTest::newRow("uterus: endometrial carcinoma alone")
            << int(Organ::Uterus) << QString() << u"o"_s << u"子宫内膜增厚（子宫内膜癌可能）。"_s << true;
        QTest::newRow("uterus: complete mole only as likely")
            << int(Organ::Uterus) << QString() << u"p"_s << u"宫腔内蜂窝状占位（完全性葡萄胎可能）。"_s
            << true;
        // Two nodules can exist side by side, so neither suppresses the other. Each keeps its own
        // blank for the C-TIRADS class.
        QTest::newRow("thyroid: carcinoma only as likely")
            << int(Organ::Thyroid) << QString() << u"hg"_s
            << u"甲状腺右/左侧叶实质性占位（甲状腺腺瘤可能，C-TIRADS 类）伴甲状腺右/左侧叶实质性占位（甲状腺癌可能，C-TIRADS 类）。"_s
            << true;
        // Both ticks describe an enlarged gland, and only the more specific one is written.
        QTest::newRow("thyroid: a simple goitre is not named beside Graves' disease")
            << int(Organ::Thyroid) << QString() << u"ac"_s
            << u"甲状腺弥漫性肿大伴血流丰富（毒性弥漫性甲状腺肿可能）。"_s << true;
        QTest::newRow("thyroid: Hashimoto's disease only as likely")
            << int(Organ::Thyroid) << QString() << u"e"_s
            << u"甲状腺弥漫性病变（慢性淋巴细胞性甲状腺炎可能）。"_s << true;
        QTest::newRow("pancreas: insulinoma only as likely")
            << int(Organ::Pancreas) << QString() << u"h"_s << u"胰腺实质性占位（胰岛素瘤可能）。"_s << true;
        QTest::newRow("bladder: carcinoma only as likely")
            << int(Organ::Bladder) << QString() << u"i"_s << u"膀胱实质性占位（膀胱癌可能）。"_s << true;
        QTest::newRow("prostate: carcinoma only as likely")
            << int(Organ::Prostate) << QString() << u"h"_s << u"前列腺实质性占位（前列腺癌可能）。"_s << true;
        QTest::newRow("kidney: pelvic carcinoma only as likely")
            << int(Organ::LeftKidney) << u"左"_s << u"p"_s << u"左肾盂实质性占位（肾盂癌可能）。"_s << true;
        QTest::newRow("kidney: sponge kidney after the side")
            << int(Organ::RightKidney) << u"右"_s << u"l"_s << u"右肾髓质海绵肾。"_s << true;
        QTest::newRow("stomach: gastritis asks for gastroscopy")
            << int(Organ::Stomach) << QString() << u"b"_s
            << u"胃壁增厚（急性糜烂性胃炎可能，请结合胃镜检查）。"_s << true;
        QTest::newRow("stomach: mucosal polyp")
            << int(Organ::Stomach) << QString() << u"i"_s << u"胃黏膜隆起样病变（胃息肉可能）。"_s << true;
        QTest::newRow("body surface: a sebaceous cyst is cystic")
            << int(Organ::BodySurface) << QString() << u"p"_s << u"部位：皮下囊性占位（考虑皮脂腺囊肿）。"_s
            << true;
        // The side is empty here and the adnexa text is complete without one.
        QTest::newRow("adnexa: a carcinoma as the findings word it")
            << int(Organ::RightAdnexa) << QString() << u"i"_s
            << u"囊实混合性占位（浆液性囊腺癌可能，O-RADS 类）。"_s << true;
        // The bracket states both branches, because the meaning depends on an embryo length that
        // the builder does not know.
        QTest::newRow("early pregnancy: arrested embryo")
            << int(Organ::EarlyPregnancy) << QString() << u"o"_s
            << u"宫内早孕，胚芽未见原始心管搏动（胚芽长≥7mm时考虑胚胎停止发育，<7mm建议7～10天后复查）。"_s
            << true;
        // The two findings do not suppress each other: the twins are named first and the failing
        // pregnancy follows.
        QTest::newRow("early pregnancy: twins with a failing pregnancy name both")
            << int(Organ::EarlyPregnancy) << QString() << u"mj"_s
            << u"宫内双孕囊双胎早孕（绒毛膜性：，羊膜性：）伴孕囊皱缩变形下移无胎心（考虑难免流产）。"_s
            << true;
        QTest::newRow("early pregnancy: missed miscarriage")
            << int(Organ::EarlyPregnancy) << QString() << u"p"_s
            << u"子宫小于停经孕周，孕囊变形/结构不清无胎心（考虑稽留流产可能）。"_s << true;
        // The unclear view replaces the other tick, yet this sentence counts as naming a disease.
        QTest::newRow("uterus: unclear")
            << int(Organ::Uterus) << QString() << u"aw"_s << u"膀胱不充盈，子宫附件图像模糊难辨。"_s << true;

        // "b" and "i" mark the same disease on the right and the left, and they merge into one
        // part with "双侧". In this organ the parts are joined by a comma and not by "伴".
        QTest::newRow("neck: plaques both sides, later hypoplasia form")
            << int(Organ::NeckVessels) << QString() << u"bie"_s
            << u"双侧颈总动脉附壁斑块（狭窄程度：），右椎动脉发育细小。"_s << true;
        QTest::newRow("neck: hypoplasia first form")
            << int(Organ::NeckVessels) << QString() << u"e"_s << u"右椎动脉发育细小。"_s << true;
        // Both pairs merge: the thickened walls into one part, the two narrow vertebral arteries
        // into the other.
        QTest::newRow("neck: hypoplasia of both sides as a later form")
            << int(Organ::NeckVessels) << QString() << u"ahle"_s
            << u"双侧颈动脉内中膜增厚，双侧椎动脉发育细小。"_s << true;
        // "p" is the steal on the left, as dopplerOnly_data() shows. It is dropped beside the one
        // on the right, while the tortuous right artery is kept.
        QTest::newRow("neck: right steal wins over left")
            << int(Organ::NeckVessels) << QString() << u"pfo"_s << u"右锁骨下动脉窃血，右椎动脉走行迂曲。"_s
            << true;

        QTest::newRow("seminal vesicles: both absent")
            << int(Organ::SeminalVesicles) << QString() << u"gn"_s << u"双侧精囊未探及。"_s << true;
        // The disease of the vesicle that is present comes before the absence of the other one.
        QTest::newRow("seminal vesicles: left inflamed, right absent")
            << int(Organ::SeminalVesicles) << QString() << u"gh"_s << u"左侧急性精囊炎，右精囊未探及。"_s
            << true;
        // "g" marks the right vesicle as not found, which cancels "a" on the same side. "j"
        // belongs to the left and stays.
        QTest::newRow("seminal vesicles: a disease of an absent vesicle is not written")
            << int(Organ::SeminalVesicles) << QString() << u"gaj"_s << u"左精囊结石，右精囊未探及。"_s
            << true;
        // "j" is the left stone and "c" the right one. They merge although the left was ticked
        // first.
        QTest::newRow("seminal vesicles: both stones")
            << int(Organ::SeminalVesicles) << QString() << u"jc"_s << u"双侧精囊结石。"_s << true;

        // The faecolith has no sentence of its own, so alone it is added to the text for simple
        // appendicitis.
        QTest::newRow("appendix: faecolith alone")
            << int(Organ::Appendix) << QString() << u"e"_s
            << u"阑尾区腊肠样盲管伴管腔强回声团——考虑单纯性阑尾炎伴阑尾粪石可能。"_s << true;
        // The forms of appendicitis exclude each other. List order picks the one that is written,
        // so ticking "d" first makes no difference.
        QTest::newRow("appendix: first of a to d") << int(Organ::Appendix) << QString() << u"dc"_s
                                                   << u"阑尾区肿物——考虑坏疽性阑尾炎可能。"_s << true;

        // Fetal death also changes the opening: "单活胎" becomes "单胎", so the sentence does not call
        // the fetus alive.
        QTest::newRow("mid-late pregnancy: fetal death and cord")
            << int(Organ::MidLatePregnancy) << QString() << u"av"_s
            << u"单胎头位/臀位/横位中晚孕，胎死宫内，脐带绕颈圈。"_s << true;
        QTest::newRow("mid-late pregnancy: wide ventricles are not called hydrocephalus")
            << int(Organ::MidLatePregnancy) << QString() << u"l"_s
            << u"单活胎头位/臀位/横位中晚孕，胎儿侧脑室增宽（宽mm）。"_s << true;
        // The placenta ticks are degrees of one finding. Only the one that covers the most is
        // written, instead of three statements that contradict each other.
        QTest::newRow("mid-late pregnancy: one placenta, its furthest reach named")
            << int(Organ::MidLatePregnancy) << QString() << u"feh"_s
            << u"单活胎头位/臀位/横位中晚孕，前置胎盘（胎盘完全覆盖宫颈内口，孕28周前称胎盘前置状态）。"_s
            << true;
        QTest::newRow("mid-late pregnancy: low-lying placenta")
            << int(Organ::MidLatePregnancy) << QString() << u"e"_s
            << u"单活胎头位/臀位/横位中晚孕，低置胎盘（胎盘下缘距宫颈内口<20mm，孕28周前称胎盘前置状态）。"_s
            << true;
        QTest::newRow("mid-late pregnancy: lethal skeletal dysplasia")
            << int(Organ::MidLatePregnancy) << QString() << u"u"_s
            << u"单活胎头位/臀位/横位中晚孕，致死性骨发育不良可能。"_s << true;
        // The right and left renal findings merge into one part with "双侧".
        QTest::newRow("mid-late pregnancy: renal pair")
            << int(Organ::MidLatePregnancy) << QString() << u"dc"_s
            << u"单活胎头位/臀位/横位中晚孕，双侧肾窦分离。"_s << true;
        QTest::newRow("early-mid pregnancy: order of the list")
            << int(Organ::EarlyMidPregnancy) << QString() << u"af"_s
            << u"单活胎头位/臀位/横位中孕（相当于孕周天），脑膨出，脐带绕颈圈。"_s << true;
        QTest::newRow("eye: cataract with haemorrhage")
            << int(Organ::RightEye) << u"右"_s << u"da"_s << u"右眼白内障伴玻璃体出血。"_s << true;
        QTest::newRow("testis: both sides")
            << int(Organ::RightTestis) << u"双"_s << u"eb"_s << u"双睾丸鞘膜积液伴精索静脉曲张。"_s << true;
        // The first breast diagnosis is written without its side, and each later one carries it:
        // "乳腺…伴左乳腺…".
        QTest::newRow("breast: milk cyst before cyst")
            << int(Organ::LeftBreast) << u"左"_s << u"hi"_s
            << u"乳腺积乳囊肿（BI-RADS 类）伴左乳腺囊肿（BI-RADS 类）。"_s << true;
        QTest::newRow("breast: the side stays with every disease")
            << int(Organ::RightBreast) << u"右"_s << u"aj"_s
            << u"乳腺小叶增生伴右乳腺实性占位（考虑乳腺纤维腺瘤可能，BI-RADS 类）。"_s << true;
        QTest::newRow("breast: an irregular, ill-defined lesion is a solid mass to classify")
            << int(Organ::LeftBreast) << u"左"_s << u"c"_s << u"乳腺实质性占位（BI-RADS 类）。"_s << true;
        // "f" is ticked first, but the cervical cyst comes last: the sac leads, then the fluid
        // beside it. The twin tick rewrites the opening words instead of adding a part.
        QTest::newRow("very early pregnancy: twin sacs and fluid")
            << int(Organ::VeryEarlyPregnancy) << QString() << u"fji"_s
            << u"宫腔内两个囊性回声（双胎早早孕可能，请结合血hCG复查）伴孕囊旁积液伴宫颈囊肿。"_s << true;
        // Only the cyst is ticked, yet the sentence opens with the sac. That opening belongs to
        // the organ itself and needs no tick.
        QTest::newRow("very early pregnancy: a sac without a yolk sac is not yet an intrauterine pregnancy")
            << int(Organ::VeryEarlyPregnancy) << QString() << u"f"_s
            << u"宫腔内囊性回声（早早孕可能，请结合血hCG复查）伴宫颈囊肿。"_s << true;
        QTest::newRow("early pregnancy: fluid beside the sac")
            << int(Organ::EarlyPregnancy) << QString() << u"l"_s << u"宫内早孕伴孕囊旁少量积液。"_s << true;
        // The arrested embryo changes the opening, so the fluid follows its long bracket. "l" was
        // ticked first and still comes second.
        QTest::newRow("early pregnancy: arrested embryo with fluid")
            << int(Organ::EarlyPregnancy) << QString() << u"lo"_s
            << u"宫内早孕，胚芽未见原始心管搏动（胚芽长≥7mm时考虑胚胎停止发育，<7mm建议7～10天后复查）伴孕囊旁少量积液。"_s
            << true;
        // "k" is the thrombosis, and it goes before the valve finding whatever the ticking order.
        // The parts are joined by a comma, and each repeats the side.
        QTest::newRow("lower limb: venous order")
            << int(Organ::LeftLowerLimb) << u"左"_s << u"hk"_s
            << u"左下肢深静脉血栓形成，左下肢深静脉瓣功能不全。"_s << true;
        QTest::newRow("heart") << int(Organ::Heart) << QString() << u"a"_s << u"心脏超声异常，请结合临床。"_s
                               << true;
        QTest::newRow("spleen: not shown")
            << int(Organ::Spleen) << QString() << u"al"_s << QString() << false;
        // Unlike gallbladder and spleen, this organ gives a sentence when it was not shown. An
        // empty text is therefore no substitute for checking namesDisease.
        QTest::newRow("bladder: not shown")
            << int(Organ::Bladder) << QString() << u"j"_s << u"膀胱无尿未显示。"_s << false;
        QTest::newRow("prostate: not shown")
            << int(Organ::Prostate) << QString() << u"ci"_s << u"因膀胱无尿，前列腺未显示。"_s << false;
    }
    void exactText()
    {
        QFETCH(int, organ);
        QFETCH(QString, side);
        QFETCH(QString, slot);
        // No report type is passed. The rows that rest on flow, such as Graves' disease, expect
        // the 彩超 wording, so that is the default.
        const ImpressionResult result = Impression::forOrgan(organ, slot, side);
        QTEST(result.text, "expected");
        QTEST(result.namesDisease, "namesDisease");
    }

    // A diagnosis that rests on Doppler alone: under B超 the grey-scale finding is named and Doppler
    // asked for; under 彩超 the diagnosis stands.
    void dopplerOnly_data()
    {
        // The two text columns are the same slot under each report type. Where they differ, the B超
        // text falls back to what grey scale shows and advises Doppler.
        QTest::addColumn<int>("organ");
        QTest::addColumn<QString>("side");
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("plain");
        QTest::newRow("thyroid: Graves' flow") << int(Organ::Thyroid) << QString() << u"c"_s
                                               << u"甲状腺弥漫性肿大伴血流丰富（毒性弥漫性甲状腺肿可能）。"_s
                                               << u"甲状腺弥漫性肿大（建议彩色多普勒超声检查）。"_s;
        QTest::newRow("testis: torsion")
            << int(Organ::RightTestis) << u"右"_s << u"c"_s << u"右睾丸扭转。"_s
            << u"右睾丸体积增大伴精索扭曲增粗（睾丸扭转待排，建议彩色多普勒超声检查）。"_s;
        QTest::newRow("neck: subclavian steal")
            << int(Organ::NeckVessels) << QString() << u"p"_s << u"左锁骨下动脉窃血。"_s
            << u"左侧椎动脉血流方向未能评估（左锁骨下动脉窃血待排，建议彩色多普勒超声检查）。"_s;
        // Each part gets its own advice, because each diagnosis rests on flow separately.
        QTest::newRow("lower limb: perforator and superficial reflux")
            << int(Organ::LeftLowerLimb) << u"左"_s << u"ij"_s
            << u"左下肢穿静脉瓣功能不全，左下肢浅静脉瓣功能不全。"_s
            << u"左下肢穿静脉增宽（建议彩色多普勒超声检查），左下肢大隐静脉迂曲扩张（建议彩色多普勒超声检查）。"_s;
        // The control row: this diagnosis does not depend on flow, so both wordings must match.
        QTest::newRow("lower limb: thrombosis is seen by compression")
            << int(Organ::RightLowerLimb) << u"右"_s << u"k"_s << u"右下肢深静脉血栓形成。"_s
            << u"右下肢深静脉血栓形成。"_s;
    }
    void dopplerOnly()
    {
        QFETCH(int, organ);
        QFETCH(QString, side);
        QFETCH(QString, slot);
        QTEST(Impression::forOrgan(organ, slot, side, ReportType::ColourDoppler).text, "colour");
        QTEST(Impression::forOrgan(organ, slot, side, ReportType::BMode).text, "plain");
    }

    // normalSide names the side that has no tick when the other has one, and is empty when both
    // are affected. In "hi" both markers belong to the left, so the right is normal; "ap" has one
    // on each side.
    void sideResults_data()
    {
        QTest::addColumn<int>("organ");
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QString>("normalSide");
        QTest::newRow("neck: right normal") << int(Organ::NeckVessels) << u"hi"_s << u"右侧颈动脉"_s;
        QTest::newRow("neck: left normal") << int(Organ::NeckVessels) << u"o"_s << u"左侧颈动脉"_s;
        QTest::newRow("neck: no side normal") << int(Organ::NeckVessels) << u"ap"_s << QString();
        QTest::newRow("seminal: right normal") << int(Organ::SeminalVesicles) << u"k"_s << u"右侧精囊"_s;
        // A vesicle that was not found counts as affected, so only the left is called normal.
        QTest::newRow("seminal: right absent, left normal")
            << int(Organ::SeminalVesicles) << u"g"_s << u"左侧精囊"_s;
        QTest::newRow("seminal: both diseased") << int(Organ::SeminalVesicles) << u"ah"_s << QString();
    }
    void sideResults()
    {
        QFETCH(int, organ);
        QFETCH(QString, slot);
        QTEST(Impression::forOrgan(organ, slot, QString()).normalSide, "normalSide");
    }

    void ureterNormal_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<bool>("ureterNormal");
        QTest::newRow("cyst") << u"g"_s << true;
        QTest::newRow("ureteric stone") << u"a"_s << false;
        QTest::newRow("distal stone") << u"b"_s << false;
        QTest::newRow("dilated ureter") << u"c"_s << false;
        // Hydronephrosis belongs to the kidney and leaves the ureter normal. Only the ureter's own
        // findings, or a kidney that was not found, clear the flag.
        QTest::newRow("stone with hydronephrosis") << u"fd"_s << true;
        QTest::newRow("not found") << u"w"_s << false;
    }
    void ureterNormal()
    {
        QFETCH(QString, slot);
        // The kidney builder is called directly, because only the flag matters here. The side
        // affects the wording alone.
        QTEST(Impression::kidney(slot, u"右"_s).ureterNormal, "ureterNormal");
    }

    void flags()
    {
        // Pelvic fluid is reported through its own flag, and the next line shows that the uterus
        // builder does not count it as a disease.
        QVERIFY(Impression::uterus(u"v").pelvicFluid);
        QVERIFY(!Impression::uterus(u"v").namesDisease);
        QVERIFY(Impression::veryEarlyPregnancy(u"k").pelvicFluid);
        // The fluid marker "i" comes second here, so the whole slot has to be searched. The next
        // line is the counterpart without it.
        QVERIFY(Impression::earlyPregnancy(u"ai").pelvicFluid);
        QVERIFY(!Impression::earlyPregnancy(u"a").pelvicFluid);
        // Set when one slot speaks for both ovaries, and clear for findings that belong to a
        // single side.
        QVERIFY(Impression::adnexa(u"d").bothOvaries);
        QVERIFY(!Impression::adnexa(u"ab").bothOvaries);
    }

    // Adds one row for each marker of each organ and one with all markers of the organ together.
    // The joined row puts the suppression and joining rules under the most strain.
    void wellFormed_data()
    {
        QTest::addColumn<int>("organ");
        QTest::addColumn<QString>("slot");
        for (int organ = Organ::First; organ <= Organ::Last; ++organ) {
            const int count = int(DiseaseLists::entries(organ).size());
            for (int i = 1; i <= count; ++i)
                QTest::addRow("%d %s", organ, qPrintable(DiseaseMarkers::marker(i)))
                    << organ << DiseaseMarkers::marker(i);
            // Without this test an organ with an empty list would get a row with an empty slot,
            // which holds no diagnosis to check.
            if (count > 0)
                QTest::addRow("%d all", organ) << organ << allMarkers(organ);
        }
    }
    void wellFormed()
    {
        QFETCH(int, organ);
        QFETCH(QString, slot);
        // The slot is run with the side that suits the organ, so that texts with a place for the
        // side are filled in.
        const ImpressionResult result = Impression::forOrgan(organ, slot, sideOf(organ));
        const QString shown = u"[%1]"_s.arg(result.text);
        // The walk uses the text only when it names a disease.
        if (!result.namesDisease)
            return;
        QVERIFY2(result.text.endsWith(u'。'), qPrintable(shown));
        QVERIFY2(result.text.size() > 1, qPrintable(shown));
        // "：，" is a blank to fill in ("绒毛膜性：，羊膜性：").
        static const QRegularExpression doubled(u"(?!：，)[，。、；：][，。、；：]|伴伴|伴。|，伴|伴，"_s);
        // A suppressed diagnosis has to take its joining word along. Otherwise "伴伴", "伴。" or "，伴"
        // would remain. The lookahead excuses "：，", so "绒毛膜性：，羊膜性：" passes.
        QVERIFY2(!result.text.contains(doubled), qPrintable(shown));
        // A sentence that opens with a joiner has lost its first part.
        QVERIFY2(!result.text.startsWith(u'，') && !result.text.startsWith(u'伴'), qPrintable(shown));
        // This looks for the ASCII comma; the texts use the full-width "，" throughout.
        QVERIFY2(!result.text.contains(u','), qPrintable(shown));
        QVERIFY2(!result.text.contains(u"%1"_s), qPrintable(shown));
    }

    // Nothing a physician would not sign, and a malignancy only ever named as likely:
    // inside "（…）" together with "可能" or "考虑".
    void signable_data() { wellFormed_data(); }
    // Unlike wellFormed(), this also checks texts that name no disease.
    void signable()
    {
        QFETCH(int, organ);
        QFETCH(QString, slot);
        const QString text = Impression::forOrgan(organ, slot, sideOf(organ)).text;
        const QString shown = u"[%1]"_s.arg(text);
        // The texts are built with the default report type, for which flow words are in place, so
        // they are not counted as faults.
        const QStringList faults = unsignable(text, false);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u" "_s) + u" in "_s + shown));
        static const QRegularExpression bracket(u"（[^（）]*）"_s);
        QString outside = text;
        // The matches come from the unchanged text, while the cuts are made in the copy. Removing
        // a bracket therefore cannot disturb the search.
        for (auto it = bracket.globalMatch(text); it.hasNext();) {
            const QString inside = it.next().captured();
            // Only brackets that express doubt are cut. "左肾盂实质性占位（肾盂癌可能）。" becomes "左肾盂实质性占位。" and
            // passes. A bracket with 癌 but neither of these words stays and fails the check below.
            if (inside.contains(u"可能"_s) || inside.contains(u"考虑"_s))
                outside.replace(inside, QString());
        }
        QVERIFY2(!outside.contains(u'癌'), qPrintable(shown));
    }
};

// The builders only handle strings, so no application object is created.
QTEST_APPLESS_MAIN(TestImpressionBuilders)
#include "tst_impressionbuilders.moc"
