#include "core/login/LegacyPassword.h"

using namespace Qt::StringLiterals;

namespace
{

// The printable ASCII characters and their substitutes, entry by entry.
const QString plain =
    u"!\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~"_s;
const QString substitutes =
    u"天地玄黄宇宙洪荒日月盈昃辰宿列张寒来暑往秋收冬藏闰余成岁律吕调阳云腾致雨露结为霜金生丽水玉出昆冈剑号巨"
    u"阙"
    "珠称夜光果珍李柰菜重芥姜海咸河淡鳞潜羽翔龙师火帝鸟官人皇始制文字乃服衣裳推位让国有虞"_s;

// For each entry in order, every occurrence of from's entry becomes to's entry. The two
// alphabets share no character, so no entry undoes an earlier one.
QString substitute(QString text, const QString &from, const QString &to)
{
    for (qsizetype i = 0; i < from.size(); ++i)
        text.replace(from.at(i), to.at(i));
    return text;
}

} // namespace

QString LegacyPassword::encode(const QString &password)
{
    return substitute(password, plain, substitutes);
}

QString LegacyPassword::decode(const QString &stored)
{
    return substitute(stored, substitutes, plain);
}
