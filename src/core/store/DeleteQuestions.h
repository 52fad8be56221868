#pragma once

#include <QString>

// The questions asked before a delete from the records tree: each names what goes, so that
// the physician sees the patient or the period before answering. Anything but 是 keeps it.
namespace DeleteQuestions
{

// `name` as stored (may be empty); `filed` the year, month and day the tree files it under.
QString examination(const QString &name, const QString &filed);
// `count` is the number of examinations under the item; a negative count is left unsaid.
QString month(const QString &yearName, const QString &monthName, int count);
QString year(const QString &yearName, int count);

} // namespace DeleteQuestions
