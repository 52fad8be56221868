#pragma once

#include <QString>
#include <QStringList>

// A settings value that holds person names, each followed by "§": the list of
// 张三 and 李四 is "张三§李四§", the empty list the empty text.
namespace TextList
{

QStringList split(const QString &value);
QString join(const QStringList &names);
QString append(const QString &value, const QString &name);
// The list rebuilt from the names other than `name` (whatever the case of its letters, as the
// settings file compares its keys), in their order.
QString remove(const QString &value, const QString &name);

} // namespace TextList
