#pragma once

#include <QString>

// Texts the 登录 page shows in its boxes.
namespace LoginTexts {
inline const QString noPassword = QStringLiteral("尚未设密码可直接登录");
inline const QString noDatabase = QStringLiteral("数据库未指定");
} // namespace LoginTexts
