/*
 * Writes the tree items' names with unpadded numbers and reads the leading number or day back out
 * of them.
 */
#include "core/store/ItemNames.h"

namespace ItemNames
{

QString year(const QDate &date)
{
    return yearName(date.year());
}

QString month(const QDate &date)
{
    return monthName(date.month());
}

QString yearName(int year)
{
    return QString::number(year) + u'年';
}

QString monthName(int month)
{
    return QString::number(month) + u'月';
}

int numberIn(const QString &itemName)
{
    qsizetype digits = 0;
    while (digits < itemName.size() && itemName.at(digits) >= u'0' && itemName.at(digits) <= u'9')
        ++digits;
    // 12月 gives 12; no leading digits, or more than an int holds, give 0.
    return itemName.left(digits).toInt();
}

QString examination(const QDate &date, const QString &patientName)
{
    return QString::number(date.day()) + QChar(daySeparator) + patientName;
}

QString dayOf(const QString &itemName)
{
    // The first separator counts, so a patient's name may hold one too: 16—A—B gives 16.
    const qsizetype separator = itemName.indexOf(QChar(daySeparator));
    return separator < 0 ? itemName : itemName.left(separator);
}

} // namespace ItemNames
