#include "core/search/DateText.h"

namespace DateText
{

QString of(const QDateTime &time)
{
    if (!time.isValid())
        return {};
    const QDate d = time.date();
    const QTime t = time.time();
    QString text = QStringLiteral("%1年%2月%3日").arg(d.year()).arg(d.month()).arg(d.day());
    if (t.second() != 0)
        text += QStringLiteral("%1时%2分%3秒").arg(t.hour()).arg(t.minute()).arg(t.second());
    else if (t.minute() != 0)
        text += QStringLiteral("%1时%2分").arg(t.hour()).arg(t.minute());
    else if (t.hour() != 0)
        text += QStringLiteral("%1时").arg(t.hour());
    return text;
}

QString sqlExpression(const QString &column)
{
    const auto part = [&](int from, int length) {
        return QStringLiteral("CAST(substr(%1, %2, %3) AS INTEGER)").arg(column).arg(from).arg(length);
    };
    const QString hour = part(12, 2), minute = part(15, 2), second = part(18, 2);
    return QStringLiteral("(%1 || '年' || %2 || '月' || %3 || '日' || CASE "
                          "WHEN %6 <> 0 THEN %4 || '时' || %5 || '分' || %6 || '秒' "
                          "WHEN %5 <> 0 THEN %4 || '时' || %5 || '分' "
                          "WHEN %4 <> 0 THEN %4 || '时' ELSE '' END)")
        .arg(part(1, 4), part(6, 2), part(9, 2), hour, minute, second);
}

} // namespace DateText
