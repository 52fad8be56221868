#pragma once

#include <QString>

// LIKE patterns built from user text, so that "%", "_" and the escape character in the
// text match only themselves. Use with ESCAPE '\'.
namespace LikePattern
{

inline constexpr char16_t escapeCharacter = u'\\';

QString escaped(const QString &text);
QString containing(const QString &text);

} // namespace LikePattern
