#pragma once

#include <QDateTime>
#include <QString>

// An examination time as the search and the export write it: 2018年6月16日, followed by
// 9时, 9时30分 or 9时30分5秒 down to the last unit that is not zero.
namespace DateText
{

QString of(const QDateTime &time);
// The number format of a spreadsheet that shows the time as of() writes it.
QString numberFormat(const QTime &time);
// The same text computed by SQLite from a stored time column ('yyyy-MM-ddTHH:mm:ss').
QString sqlExpression(const QString &column);

} // namespace DateText
