#pragma once

#include "core/organs/DiseaseLists.h"
#include "core/organs/DiseaseMarkers.h"
#include "core/organs/Organ.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

using namespace Qt::StringLiterals;

// Every disease of an organ at once: the markers of its whole list, in list order.
inline QString allMarkers(int organ)
{
    QString markers;
    for (int i = 1; i <= DiseaseLists::entries(organ).size(); ++i)
        markers += DiseaseMarkers::marker(i);
    return markers;
}

// The side word a paired organ's builder is called with.
inline QString sideOf(int organ)
{
    switch (organ) {
    case Organ::RightKidney:
    case Organ::RightTestis:
    case Organ::RightEye:
    case Organ::RightLowerLimb:
        return u"右"_s;
    case Organ::LeftKidney:
    case Organ::LeftTestis:
    case Organ::LeftEye:
    case Organ::LeftLowerLimb:
        return u"左"_s;
    default:
        return {};
    }
}

// What a physician would not sign in a drafted text: the misspelt terms, wrong and outdated words
// that the tables once held, diagnoses that rest on the picture alone stated as certain, textbook values
// printed as the patient's, a fixed fetal position, a cyst called solid, ASCII punctuation in Chinese text
// and, under B超, any Doppler word. Returns the faults found, empty for a signable text.
inline QStringList unsignable(const QString &text, bool plain)
{
    static const QStringList wrong{
        u"慧尾征"_s,
        u"高回声团伴声影"_s,
        u"博动"_s,
        u"多谱勒"_s,
        u"走行于曲"_s,
        u"胃粘腊"_s,
        u"未探及流信号"_s,
        u"mmm"_s,
        u"频谱为呈"_s,
        u"回肠梗可能"_s,
        u"不能完全排出"_s,
        u"脚指"_s,
        u"图象"_s,
        u"飘浮"_s,
        u"。）"_s,
        u"胚胎萎小"_s,
        u"附睾丸炎"_s,
        u"脑积液"_s,
        u"双椎动脉"_s,
        u"走行扭曲"_s,
        u"肝内钙化块"_s,
        u"小肝管内结石"_s,
        u"PI>1"_s,
        u"RI0.78"_s,
        u"宽2—5mm"_s,
        u">20mm"_s,
        u"≥12个"_s,
        u"单活胎头位中晚孕"_s,
        u"单活胎头位晚孕"_s,
        u"实质性占位（考虑皮脂腺囊肿）"_s,
        u"实质性占位（考虑表皮样囊肿）"_s,
        u"子宫处探及节育环"_s,
        // the second clinical review
        u"股浅静脉"_s,
        u"股浅/腘静脉"_s,
        u"股深、股浅、腘、胫前、胫后、大隐"_s,
        u"粘膜"_s,
        u"粘液"_s,
        u"Vmax>70"_s,
        u"Vmaxcm/s"_s,
        u"RI<0.4"_s,
        u"RI>0.7"_s,
        u"参考值3.2"_s,
        u"参考值3.4"_s,
        u"饮水600ml"_s,
        u"胎芽"_s,
        u"霍奇金氏病"_s,
        u"慢性淋巴性甲状腺炎"_s,
        u"宫外孕"_s,
        u"巧克力囊肿"_s,
        u"子宫腺肌症"_s,
        u"过期流产"_s,
        u"肾轻中度积液"_s,
        u"肾重度积液"_s,
        u"带环子宫"_s,
        u"夹层动脉瘤"_s,
        u"盗血"_s,
        u"横面"_s,
        u"精囊急性精囊炎"_s,
        u"精囊慢性精囊炎"_s,
        u"浆细胞乳腺炎"_s,
        u"2—9mm"_s,
        u"度良性增生"_s,
        u"考虑胚胎停止发育）"_s,
        u"宫内早早孕"_s,
        u"双孕囊早早孕"_s,
        u"脑积水"_s,
        u"软骨发育不全"_s,
        u"边缘性前置胎盘"_s,
        u"部分性前置胎盘"_s,
        u"中央性前置胎盘"_s,
        u"横位晚孕"_s,
        u"输尿管中、下段结石"_s,
        u"眼球壁无血流信号"_s,
        u"后方回声改变"_s,
        u"肝胆管癌"_s,
        u"乳腺瘤样增生"_s,
        u"心脏结构及功能未见明显异常"_s,
        u"，甲状腺左侧叶"_s,
        u"考虑霍奇金"_s,
        u"考虑非霍奇金"_s,
        u"考虑淋巴结转移癌"_s,
        u"考虑精囊肿瘤"_s,
    };
    static const QRegularExpression patterns[] = {
        QRegularExpression(u"(?<!往)返流"_s),        // 反流; 往返流动 is the bowel's own word
        QRegularExpression(u"[右左双]髓质海绵肾"_s), // the side belongs before 肾
        QRegularExpression(
            u"[\\x{4e00}-\\x{9fff}，。（）：；、]\\s*[,()]|[,()]\\s*[\\x{4e00}-\\x{9fff}，。（）]"_s),
        QRegularExpression(u"mm,"_s),
        QRegularExpression(u"(?<![右左])侧叶"_s),    // a thyroid lobe names its side
        QRegularExpression(u"肾小(?![管球盏叶])"_s), // 肾体积小
        QRegularExpression(
            u"(?<![^，。、（右左双伴])(视网膜母细胞瘤|脉络膜黑色素瘤|肾结核|腺性膀胱炎|毒性弥漫性甲状腺肿|慢性淋巴细胞性甲状腺炎|亚急性甲状腺炎|急性前列腺炎|胎盘早剥|坏死型胰腺炎)(?=[，。伴]|$)"_s),
    };
    QStringList faults;
    for (const QString &w : wrong) {
        if (text.contains(w))
            faults << w;
    }
    for (const QRegularExpression &p : patterns) {
        if (const QRegularExpressionMatch m = p.match(text); m.hasMatch())
            faults << m.captured();
    }
    if (text == u"心。"_s)
        faults << text;
    if (plain) {
        for (const QString &doppler : {u"CDFI"_s, u"PW"_s}) {
            if (text.contains(doppler))
                faults << doppler;
        }
    }
    return faults;
}
