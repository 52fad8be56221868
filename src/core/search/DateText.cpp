/*
 * Writes a time as Chinese text in three matching forms: the text itself, a number format and an
 * SQL expression. They share one rule, testing second, then minute, then hour, so the time ends at
 * its last part that is not zero.
 */
#include "core/search/DateText.h"

using namespace Qt::StringLiterals;

namespace DateText
{

QString of(const QDateTime &time)
{
    if (!time.isValid())
        return {};
    const QDate d = time.date();
    const QTime t = time.time();
    QString text = u"%1年%2月%3日"_s.arg(d.year()).arg(d.month()).arg(d.day());
    // Seconds are tested first because a later part needs the earlier ones even when they are
    // zero: 14:00:30 gives 14时0分30秒, 0:05 gives 0时5分, and midnight leaves the date alone.
    if (t.second() != 0)
        text += u"%1时%2分%3秒"_s.arg(t.hour()).arg(t.minute()).arg(t.second());
    else if (t.minute() != 0)
        text += u"%1时%2分"_s.arg(t.hour()).arg(t.minute());
    else if (t.hour() != 0)
        text += u"%1时"_s.arg(t.hour());
    return text;
}

QString numberFormat(const QTime &time)
{
    // "m" after an hour is the minute.
    QString format = u"yyyy\"年\"m\"月\"d\"日\""_s;
    if (time.second() != 0)
        format += u"h\"时\"m\"分\"s\"秒\""_s;
    else if (time.minute() != 0)
        format += u"h\"时\"m\"分\""_s;
    else if (time.hour() != 0)
        format += u"h\"时\""_s;
    return format;
}

QString sqlExpression(const QString &column)
{
    // Positions count from 1 in text laid out like 2024-03-05 14:00:30; the cast drops leading
    // zeros, so 03 becomes 3.
    const auto part = [&](int from, int length) {
        return u"CAST(substr(%1, %2, %3) AS INTEGER)"_s.arg(column).arg(from).arg(length);
    };
    const QString hour = part(12, 2), minute = part(15, 2), second = part(18, 2);
    return u"(%1 || '年' || %2 || '月' || %3 || '日' || CASE "
           "WHEN %6 <> 0 THEN %4 || '时' || %5 || '分' || %6 || '秒' "
           "WHEN %5 <> 0 THEN %4 || '时' || %5 || '分' "
           "WHEN %4 <> 0 THEN %4 || '时' ELSE '' END)"_s.arg(part(1, 4), part(6, 2), part(9, 2), hour, minute,
                                                             second);
}

} // namespace DateText
