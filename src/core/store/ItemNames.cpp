#include "core/store/ItemNames.h"

namespace ItemNames
{

QString year(const QDate &date)
{
    return QString::number(date.year()) + u'年';
}

QString month(const QDate &date)
{
    return QString::number(date.month()) + u'月';
}

QString examination(const QDate &date, const QString &patientName)
{
    return QString::number(date.day()) + QChar(daySeparator) + patientName;
}

QString dayOf(const QString &itemName)
{
    const qsizetype separator = itemName.indexOf(QChar(daySeparator));
    return separator < 0 ? itemName : itemName.left(separator);
}

} // namespace ItemNames
