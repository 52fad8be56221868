#pragma once

#include <QString>

// Texts the 登录 page shows in its boxes.
namespace LoginTexts
{
using namespace Qt::StringLiterals;

inline const QString noPassword = u"尚未设密码可直接登录"_s;
inline const QString noDatabase = u"数据库未指定"_s;
} // namespace LoginTexts
