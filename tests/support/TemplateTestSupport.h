#pragma once

#include "core/organs/DiseaseLists.h"
#include "core/organs/DiseaseMarkers.h"
#include "core/organs/Organ.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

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
    case Organ::RightLowerLimb: return QStringLiteral("右");
    case Organ::LeftKidney:
    case Organ::LeftTestis:
    case Organ::LeftEye:
    case Organ::LeftLowerLimb: return QStringLiteral("左");
    default: return {};
    }
}

// What a physician would not sign in a drafted text: the misspelt terms and wrong words that the
// tables once held, textbook values printed as the patient's, a fixed fetal position, a cyst
// called solid, ASCII punctuation in Chinese text and, under B超, any Doppler word. Returns the
// faults found, empty for a signable text.
inline QStringList unsignable(const QString &text, bool plain)
{
    static const QStringList wrong{
        QStringLiteral("慧尾征"),
        QStringLiteral("高回声团伴声影"),
        QStringLiteral("博动"),
        QStringLiteral("多谱勒"),
        QStringLiteral("走行于曲"),
        QStringLiteral("胃粘腊"),
        QStringLiteral("未探及流信号"),
        QStringLiteral("mmm"),
        QStringLiteral("频谱为呈"),
        QStringLiteral("回肠梗可能"),
        QStringLiteral("不能完全排出"),
        QStringLiteral("脚指"),
        QStringLiteral("图象"),
        QStringLiteral("飘浮"),
        QStringLiteral("。）"),
        QStringLiteral("胚胎萎小"),
        QStringLiteral("附睾丸炎"),
        QStringLiteral("脑积液"),
        QStringLiteral("双椎动脉"),
        QStringLiteral("走行扭曲"),
        QStringLiteral("肝内钙化块"),
        QStringLiteral("小肝管内结石"),
        QStringLiteral("PI>1"),
        QStringLiteral("RI0.78"),
        QStringLiteral("宽2—5mm"),
        QStringLiteral(">20mm"),
        QStringLiteral("≥12个"),
        QStringLiteral("单活胎头位中晚孕"),
        QStringLiteral("单活胎头位晚孕"),
        QStringLiteral("实质性占位（考虑皮脂腺囊肿）"),
        QStringLiteral("实质性占位（考虑表皮样囊肿）"),
        QStringLiteral("子宫处探及节育环"),
    };
    static const QRegularExpression patterns[] = {
        QRegularExpression(QStringLiteral("(?<!往)返流")), // 反流; 往返流动 is the bowel's own word
        QRegularExpression(QStringLiteral("[右左双]髓质海绵肾")), // the side belongs before 肾
        QRegularExpression(QStringLiteral(
            "[\\x{4e00}-\\x{9fff}，。（）：；、]\\s*[,()]|[,()]\\s*[\\x{4e00}-\\x{9fff}，。（）]")),
        QRegularExpression(QStringLiteral("mm,")),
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
    if (text == QStringLiteral("心。"))
        faults << text;
    if (plain) {
        for (const QString &doppler : {QStringLiteral("CDFI"), QStringLiteral("PW")}) {
            if (text.contains(doppler))
                faults << doppler;
        }
    }
    return faults;
}
