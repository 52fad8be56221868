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

// What a physician would not sign in a drafted text: the misspelt terms and wrong words that the
// tables once held, textbook values printed as the patient's, a fixed fetal position, a cyst
// called solid, ASCII punctuation in Chinese text and, under B超, any Doppler word. Returns the
// faults found, empty for a signable text.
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
    };
    static const QRegularExpression patterns[] = {
        QRegularExpression(u"(?<!往)返流"_s),        // 反流; 往返流动 is the bowel's own word
        QRegularExpression(u"[右左双]髓质海绵肾"_s), // the side belongs before 肾
        QRegularExpression(
            u"[\\x{4e00}-\\x{9fff}，。（）：；、]\\s*[,()]|[,()]\\s*[\\x{4e00}-\\x{9fff}，。（）]"_s),
        QRegularExpression(u"mm,"_s),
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
