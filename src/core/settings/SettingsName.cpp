/*
 * Checks a name character by character against those that have a meaning in the settings file; the
 * message lists the same characters and must change with them.
 */
#include "core/settings/SettingsName.h"

using namespace Qt::StringLiterals;

namespace SettingsName
{

bool isStorable(const QString &name)
{
    for (QChar c : name) {
        if (c == u'[' || c == u']' || c == u'=' || c == u';' || c == u'§' ||
            c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            return false;
    }
    return true;
}

QString refusalMessage()
{
    return u"名称中不能含有以下字符：[ ] = ; § 以及换行符，请修改后再试。"_s;
}

} // namespace SettingsName
