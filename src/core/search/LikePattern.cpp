/*
 * escaped() puts a backslash before each special character and containing() adds the outer
 * wildcards: 5%_a becomes %5\%\_a%.
 */
#include "core/search/LikePattern.h"

namespace LikePattern
{

QString escaped(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (QChar c : text) {
        if (c == u'%' || c == u'_' || c == escapeCharacter)
            result.append(QChar(escapeCharacter));
        result.append(c);
    }
    return result;
}

QString containing(const QString &text)
{
    return u'%' + escaped(text) + u'%';
}

} // namespace LikePattern
