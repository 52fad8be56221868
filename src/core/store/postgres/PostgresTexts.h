/*
 * Fixed Chinese messages for failures of the database server, with one helper that appends the
 * technical reason. ServerLink picks a text from libpq's message or from the result of the schema
 * check, then returns it to its caller or sends it with its connectionLost signal.
 */
#pragma once

#include <QString>

// What the department server's store says when something fails, in words for the physician.
namespace PostgresTexts
{
using namespace Qt::StringLiterals;

inline const QString unreachable =
    u"无法连接数据库服务器（服务器未开启、地址不对或网络不通）。请检查网络和服务器地址后重试。"_s;
inline const QString connectionLost =
    u"与数据库服务器的连接已断开（服务器重启或网络中断），程序正在自动重新连接。"_s;
inline const QString notConnected =
    u"与数据库服务器的连接已断开，本次操作未执行。程序正在自动重新连接，请稍后再试。"_s;
// Chosen when the server wants a password and none was used; one that was sent and refused gives
// passwordWrong instead.
inline const QString passwordNeeded = u"数据库服务器要求输入密码，请输入密码后重试。"_s;
inline const QString passwordWrong = u"数据库服务器拒绝登录：用户名或密码不正确。"_s;
inline const QString encryptionRequired =
    u"数据库服务器只接受加密（SSL）连接，请在服务器地址中启用加密（sslmode=require）。"_s;
inline const QString encryptionNotOffered =
    u"数据库服务器不提供加密（SSL）连接，而服务器地址要求加密。请与信息科联系。"_s;
inline const QString noSuchDatabase = u"数据库服务器上没有这个数据库，请检查服务器地址中的数据库名。"_s;
inline const QString badAddress = u"数据库服务器地址的写法不正确。"_s;
inline const QString notOurs =
    u"这个数据库不是本程序的检查记录数据库（其中已有其他程序的数据），未作任何改动。"_s;
inline const QString newer = u"这个数据库由较新版本的本程序建立，请先升级本程序。"_s;
inline const QString schemaFailed = u"无法在数据库服务器上建立检查记录的数据表（可能没有建表的权限）。"_s;
inline const QString notWritten = u"无法写入数据库服务器，数据库保持原样。"_s;
inline const QString notRead = u"无法读取数据库服务器中的记录。"_s;
inline const QString noTime = u"检查时间无效，检查记录未保存。"_s;
inline const QString stationNotWritten =
    u"无法在本机的文件夹中保存年、月的展开状态（文件夹可能不可写入）。"_s;

// The reason libpq gave, kept for the information department.
inline QString withDetail(const QString &text, const QString &detail)
{
    // An empty detail gives the text alone, so no empty brackets appear.
    return detail.isEmpty() ? text : text + u"（"_s + detail + u"）"_s;
}

} // namespace PostgresTexts
