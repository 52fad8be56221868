/*
 * Words the delete questions; month and year share one sentence, while a single examination has
 * its own.
 */
#include "core/store/DeleteQuestions.h"

using namespace Qt::StringLiterals;

namespace
{

QString whole(const QString &what, int count)
{
    // A count of 0 is still shown.
    const QString counted = count >= 0 ? u"（共%1人次）"_s.arg(count) : QString();
    return u"此操作将会删除%1的全部记录%2，请问是否继续？"_s.arg(what, counted);
}

} // namespace

namespace DeleteQuestions
{

QString examination(const QString &name, const QString &filed)
{
    const QString who = name.isEmpty() ? u"未填姓名的病人"_s : name;
    // One arg() call fills both places at once, so a "%2" inside a name stays as typed.
    return u"此操作将会删除%1%2的检查记录，请问是否继续？"_s.arg(who, filed);
}

QString month(const QString &yearName, const QString &monthName, int count)
{
    return whole(yearName + monthName, count);
}

QString year(const QString &yearName, int count)
{
    return whole(yearName, count);
}

} // namespace DeleteQuestions
