#pragma once

#include <QString>

// The texts the records page and the login show for the store's results. The store
// itself shows nothing.
namespace StoreTexts
{

inline const QString databaseRefused =
    QStringLiteral("数据库不正确，请点击新建按钮新建一个数据库，或点击浏览按钮指定一个以前创建的数据库。");
inline const QString upgradeQuestionTitle = QStringLiteral("提示：");
inline const QString upgradeQuestion =
    QStringLiteral("当前数据库需要升级以适应新版软件，升级过程可能要几分钟至十几分钟，请问是否升级？");
inline const QString upgrading = QStringLiteral(" 正在升级数据库，请勿关闭软件！");
inline const QString deleteQuestionTitle = QStringLiteral("询问");
inline const QString deleteMonthQuestion = QStringLiteral("此操作将会删除此月全部记录，请问是否继续？");
inline const QString deleteYearQuestion = QStringLiteral("此操作将会删除此年全部记录，请问是否继续？");

inline QString upgradeFailed(const QString &reason)
{
    return QStringLiteral("数据库升级失败，数据库文件保持原样，未作任何改动。原因：") + reason;
}
inline const QString treeUnreadable =
    QStringLiteral("无法读取数据库中的记录，登录未完成。数据库文件可能已损坏，请用备份的数据库文件登录。");
inline const QString creationFailed =
    QStringLiteral("无法创建数据库文件，请检查所选文件夹是否可以写入。原来的文件保持原样。");
inline const QString countFailed = QStringLiteral("统计失败：无法读取数据库中的记录。");

inline QString dayCountMessage(int count)
{
    return QStringLiteral("此日人数为：") + QString::number(count);
}

inline QString monthCountMessage(int count)
{
    return QStringLiteral("此月人数为：") + QString::number(count);
}

inline QString yearCountMessage(int count)
{
    return QStringLiteral("此年人数为：") + QString::number(count);
}

} // namespace StoreTexts
