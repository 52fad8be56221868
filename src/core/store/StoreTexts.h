/*
 * Supplies the Chinese messages for opening, upgrading, indexing, deleting, importing and
 * restoring, and builds those that carry a number or a reason. The functions only format their
 * arguments and keep no state. Being inline, the constants can be included by many source files
 * and still be one object each. Only importFinished() relies on another function here,
 * importCounts(), for its second part.
 */
#pragma once

#include <QString>

// The texts the records page and the login show for the store's results. The store
// itself shows nothing.
namespace StoreTexts
{
using namespace Qt::StringLiterals;

inline const QString databaseRefused =
    u"数据库不正确，请点击新建按钮新建一个数据库，或点击浏览按钮指定一个以前创建的数据库。"_s;
inline const QString upgradeQuestionTitle = u"提示："_s;
inline const QString upgradeQuestion =
    u"当前数据库需要升级以适应新版软件，升级过程可能要几分钟至十几分钟，请问是否升级？"_s;
inline const QString upgrading = u" 正在升级数据库，请勿关闭软件！"_s;
inline const QString deleteQuestionTitle = u"询问"_s;

inline QString upgradeFailed(const QString &reason)
{
    return u"数据库升级失败，数据库文件保持原样，未作任何改动。原因："_s + reason;
}
inline const QString keywordIndexTitle = u"建立搜索索引"_s;
inline QString keywordIndexProgress(qint64 done, qint64 total)
{
    // arg() fills the lowest marker left, so done goes to %1 and total to %2: 3 and 10 read as 3
    // finished out of 10.
    return u"正在为关键字搜索建立索引，已完成 %1 条，共 %2 条记录……"_s.arg(done).arg(total);
}
// The text promises that search still works, only slower, and that the next login tries again; it
// has to change if that behaviour does.
inline const QString keywordIndexFailed =
    u"无法为关键字搜索建立索引（数据库文件可能无法写入），数据库文件保持原样。"
    "搜索仍可使用，但会较慢；下次登录时将再次建立。"_s;
inline const QString treeUnreadable =
    u"无法读取数据库中的记录，登录未完成。数据库文件可能已损坏，请用备份的数据库文件登录。"_s;
inline const QString creationFailed =
    u"无法创建数据库文件，请检查所选文件夹是否可以写入。原来的文件保持原样。"_s;
inline const QString countFailed = u"统计失败：无法读取数据库中的记录。"_s;
inline const QString treeOutOfStep = u"记录树与数据库中的记录不一致（数据库可能已被其他程序改动）。"
                                     "记录树已重新读取，请重新选择。"_s;
inline const QString deleteOutOfStep = u"要删除的记录已不在数据库中（可能已被其他程序删除），未删除任何记录。"
                                       "记录树已重新读取，请重新选择。"_s;
inline const QString examinationGone =
    u"此检查记录已不在数据库中（可能已被其他程序删除），未执行任何操作。"_s;
inline const QString databaseInUse = u"数据库正在被其他程序使用。"_s;
inline const QString databaseUnlockable =
    u"无法在数据库所在的文件夹中建立锁定文件，数据库未打开。请检查该文件夹是否可以写入。"_s;
inline const QString changedOutside =
    u"数据库文件已在本程序之外被改动（例如被另一个文件覆盖），为保护其中的记录，本次操作未执行。"
    "请回到登录页重新登录，再次打开数据库。"_s;

inline const QString databaseNotWritten =
    u"无法写入数据库（磁盘可能已满或数据库不可写入），数据库保持原样。"_s;
inline const QString databaseClosed = u"数据库未打开，请先登录。"_s;

inline QString serverLost(const QString &reason)
{
    return u"与数据库服务器的连接已断开（%1），正在重新连接……"_s.arg(reason);
}
inline QString serverRefused(const QString &reason)
{
    return u"无法登录科室数据库服务器："_s + reason;
}
inline QString serverPurgeFailed(const QString &reason)
{
    // The 30 days are fixed in the wording and do not follow any setting, so a different purge
    // period needs a new text.
    return u"无法清理回收站中超过30天的检查记录："_s + reason;
}
inline const QString serverRestored = u"已重新连接到数据库服务器。"_s;
inline const QString shownGoneElsewhere = u"此检查记录已被其他检查室删除。"_s;

inline const QString importNotADatabase = u"所选文件不是本程序的数据库文件，未导入任何检查。"_s;
inline const QString importNeedsUpgrade =
    u"所选数据库文件是旧版格式，请先用本程序登录此文件完成升级，再导入。未导入任何检查。"_s;
inline const QString importUnreadable = u"无法读取所选数据库文件中的检查记录，导入未完成。"_s;
inline const QString importTitle = u"导入数据库文件"_s;
inline QString importProgress(qint64 done, qint64 total)
{
    return u"正在导入检查记录，已完成 %1 例，共 %2 例……"_s.arg(done).arg(total);
}
// Only inFile and onServer are compared; added is shown for information. With 120, 118 and 5, the
// three numbers are followed by a second line advising another import, because 120 differs from
// 118.
inline QString importCounts(qint64 inFile, qint64 onServer, qint64 added)
{
    QString text =
        u"数据库文件中有 %1 例检查，科室数据库服务器上来自此文件的有 %2 例（本次新增 %3 例）。"_s.arg(inFile)
            .arg(onServer)
            .arg(added);
    if (inFile != onServer)
        text += u"\n两边数目不一致：请再导入一次；若仍不一致，可能是服务器上已删除了其中的检查。"_s;
    return text;
}

inline const QString importNeedsServer =
    u"请先在数据库框中填写科室数据库服务器的地址（postgresql://服务器:端口/数据库名 或 service=服务名），"
    "再导入数据库文件。"_s;
inline QString importFinished(bool completed, bool stopped, const QString &error, qint64 inFile,
                              qint64 onServer, qint64 added)
{
    // A completed import wins over a stopped one, and error is used only when neither flag is set.
    // The stopped and failed endings both say that what was imported stays and that a new import
    // continues from there.
    const QString how =
        completed ? u"导入完成。"_s
        : stopped ? u"导入已停止，已导入的检查保留在服务器上，再次导入会接着完成。"_s
                  : u"导入未完成："_s + error + u"\n已导入的检查保留在服务器上，再次导入会接着完成。"_s;
    // A failure with both counts at 0 has no numbers worth showing, so the reason stands alone. A
    // completed or stopped import shows its counts even when they are 0.
    if (!completed && !stopped && inFile == 0 && onServer == 0)
        return how;
    return how + u'\n' + importCounts(inFile, onServer, added);
}

// This follows an operation that did succeed, so the wording must not suggest that it should be
// repeated.
inline const QString auditNotWritten =
    u"操作已完成，但无法在数据库中写入审计日志（数据库文件可能不可写入或已在本程序之外被改动）。"_s;

inline const QString binUnreadable = u"无法读取回收站。"_s;
inline const QString binNotRestored = u"无法从回收站恢复，数据库保持原样。"_s;

inline QString binRestored(int count)
{
    return u"已从回收站恢复 %1 例检查记录。"_s.arg(count);
}

inline QString dayCountMessage(int count)
{
    return u"此日人数为："_s + QString::number(count);
}

inline QString monthCountMessage(int count)
{
    return u"此月人数为："_s + QString::number(count);
}

inline QString yearCountMessage(int count)
{
    return u"此年人数为："_s + QString::number(count);
}

} // namespace StoreTexts
