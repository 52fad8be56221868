#pragma once

#include <QDate>
#include <QString>

// The names of the items of the records tree: 2018年, 6月, 16—张三.
namespace ItemNames
{

// The character between the day and the patient's name (GBK A1AA).
inline constexpr char16_t daySeparator = u'\u2014';

QString year(const QDate &date);
QString month(const QDate &date);
QString yearName(int year);
QString monthName(int month);
// The number a year or month item's name begins with; 0 when it begins with none.
int numberIn(const QString &itemName);
QString examination(const QDate &date, const QString &patientName);
// The text before the first separator: the day of an examination item's name. A name
// without the separator is its own day text.
QString dayOf(const QString &itemName);

} // namespace ItemNames
