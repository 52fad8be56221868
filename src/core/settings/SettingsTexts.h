#pragma once

#include <QDir>
#include <QString>

// What the physician is told when the settings file did not take a change.
namespace SettingsTexts
{
using namespace Qt::StringLiterals;

// `what` names the setting ("报告单标题"); `file` is the settings file.
inline QString notWritten(const QString &what, const QString &file)
{
    return u"%1未能保存：无法写入设置文件“%2”（所在文件夹不可写入，或磁盘已满）。%1仍为原来的设置。"_s.arg(
        what, QDir::toNativeSeparators(file));
}

inline const QString passwordNotWritten =
    u"密码未能修改：无法写入设置文件（所在文件夹不可写入，或磁盘已满）。原来的密码仍然有效。"_s;
inline const QString firstPasswordNotWritten =
    u"密码未能保存：无法写入设置文件（所在文件夹不可写入，或磁盘已满）。目前仍未设置登录密码。"_s;
inline const QString titleControlsRemoved = u"报告单标题中的制表符、换行符等控制字符已去除。"_s;

} // namespace SettingsTexts
