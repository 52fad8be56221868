/*
 * Holds the fixed sentences as constants and builds the others from values the caller passes in.
 * Times go through one function, so they look alike in every message, and full paths are turned to
 * the platform's separators. Nothing here reads a file or decides which message applies.
 */
#pragma once

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QString>

// What the program says about backups, checks and restores.
namespace BackupTexts
{
using namespace Qt::StringLiterals;

inline const QString title = u"提示"_s;
// Minutes are enough for reading; the stamps in the file names also carry seconds.
inline const QString timeShown = u"yyyy-MM-dd HH:mm"_s;

inline QString shownTime(const QDateTime &time)
{
    return time.toString(timeShown);
}

inline const QString backingUp = u"正在备份数据库……"_s;
inline const QString backingUpBeforeClose = u"正在备份数据库，备份完成后程序自动关闭，请稍候……"_s;
inline const QString notLoggedIn = u"请先登录数据库，再进行备份。"_s;
inline const QString onServer =
    u"科室数据库服务器上的检查由服务器的管理员备份和恢复；备份和从备份恢复只用于本机的数据库文件。"_s;
inline const QString damagedHint = u"数据库文件已损坏，今天不会用它覆盖完好的备份。请从备份恢复。"_s;
inline const QString damagedNoBackup = u"数据库文件已损坏，不能用它做备份。请从备份恢复。"_s;
inline const QString purgeFailed = u"无法清理回收站中超过30天的记录（数据库可能不可写入）。"_s;

// The number is filled in first and the path last, so a "%1" inside a path is not taken for a
// placeholder.
inline QString backedUp(int examinations, const QString &path)
{
    return u"数据库已备份（%1 例检查）：%2"_s.arg(examinations).arg(QDir::toNativeSeparators(path));
}

inline QString failure(const QDateTime &time, const QString &reason)
{
    return shownTime(time) + u"　"_s + reason;
}

// `reason` comes without a full stop, since the sentence adds its own.
inline QString failedHint(const QString &reason)
{
    return u"数据库备份失败：%1。"_s.arg(reason);
}

// `failure` goes into the brackets whole, so it can carry the time as well as the reason, in the
// form failure() builds.
inline QString failedBefore(const QString &failure)
{
    return u"上次数据库备份没有成功（%1）。请检查备份文件夹和磁盘空间，然后在设置页点击“立即备份”。"_s.arg(
        failure);
}

// A negative `examinations` means the number is not known and is shown as "?". All four values are
// filled in by one arg() call, so a percent sign in the finding or file name is not replaced
// again.
inline QString damagedOfferRestore(const QString &finding, const QString &backup, const QDateTime &time,
                                   int examinations)
{
    return u"数据库文件已损坏（%1）。为保护已有的备份，今天不会用它备份。\n\n最新的完好备份是“%2”（%3，%4 "
           u"例检查）。"
           "\n\n是否现在从该备份恢复？当前文件将保留在原处，名称后加“.恢复前”和时间。"_s.arg(
               finding, QFileInfo(backup).fileName(), shownTime(time),
               examinations < 0 ? u"?"_s : QString::number(examinations));
}

inline QString damagedWithoutBackup(const QString &finding, const QString &folder)
{
    return u"数据库文件已损坏（%1），备份文件夹“%2”中没有完好的备份。请勿再向此数据库保存记录，并请联系信息科。"_s
        .arg(finding, QDir::toNativeSeparators(folder));
}

// The backup is named by its file name only, the database by its full path, so the user sees which
// file will be replaced.
inline QString restoreQuestion(const QString &backup, const QDateTime &time, const QString &databasePath)
{
    return u"用备份“%1”（%2）替换数据库“%3”并登录？\n当前文件将保留在原处，名称后加“.恢复前”和时间。"_s.arg(
        QFileInfo(backup).fileName(), shownTime(time), QDir::toNativeSeparators(databasePath));
}

inline QString restoreFailed(const QString &reason)
{
    return u"恢复没有完成，数据库文件保持原样：%1。"_s.arg(reason);
}

// An empty `kept` means there was no file to replace, so none is mentioned.
inline QString restored(const QString &kept)
{
    return kept.isEmpty() ? u"已从备份恢复数据库。"_s
                          : u"已从备份恢复数据库，原文件保留为“%1”。"_s.arg(QDir::toNativeSeparators(kept));
}
} // namespace BackupTexts
