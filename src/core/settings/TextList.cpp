/*
 * Turns names into one text and back. The mark ends a name rather than standing between two, so
 * append() need not look at the value before it, and split() drops the empty part after the last
 * mark.
 */
#include "core/settings/TextList.h"

namespace
{
const QChar separator = u'§';
}

QStringList TextList::split(const QString &value)
{
    return value.split(separator, Qt::SkipEmptyParts);
}

QString TextList::join(const QStringList &names)
{
    QString value;
    for (const QString &name : names)
        value += name + separator;
    return value;
}

QString TextList::append(const QString &value, const QString &name)
{
    return value + name + separator;
}

QString TextList::remove(const QString &value, const QString &name)
{
    QStringList names = split(value);
    names.removeIf([&name](const QString &listed) { return listed.compare(name, Qt::CaseInsensitive) == 0; });
    return join(names);
}
