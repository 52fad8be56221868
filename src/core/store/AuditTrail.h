#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class ExaminationDatabase;
class SqliteConnection;
struct sqlite3;

// Which examination an audited action was about: its serial number (项目编号; 0 when it has
// none, as an unsaved form or a whole file) and the patient's name, or what names the file.
struct AuditSubject {
    int number = 0;
    QString name;

    bool operator==(const AuditSubject &) const = default;
};

// One row of the audit table as it is stored.
struct AuditRow {
    qint64 row = 0;
    QString time; // yyyy-MM-dd HH:mm:ss
    QString station;
    QString database;
    QString physician;
    QString action;
    int number = 0;
    QString name;
    QString chain;
};

// Where the audit chain was broken outside the program: the first row changed, or the row
// that is missing.
struct AuditBreak {
    enum Kind { Changed, Removed };
    Kind kind = Changed;
    qint64 row = 0;

    bool operator==(const AuditBreak &) const = default;
};

// The audit table of the examination database: who did what to which examination, and when.
// Rows are only appended, never updated or deleted by the program. Each row carries a SHA-256
// chain value over the previous row's chain value and its own fields, so that a row changed or
// removed with another tool is found by checking the chain.
namespace AuditTrail
{
using namespace Qt::StringLiterals;

inline const QString table = u"审计日志"_s;

// The actions the program audits, as the rows name them.
namespace Action
{
inline const QString save = u"保存"_s;
inline const QString remove = u"删除"_s;
inline const QString restoreFromBin = u"从回收站恢复"_s;
inline const QString purge = u"清除"_s;
inline const QString print = u"打印"_s;
inline const QString pdf = u"PDF"_s;
inline const QString exportRecords = u"导出"_s;
inline const QString pacsSend = u"PACS发送"_s;
inline const QString restoreFromBackup = u"从备份恢复"_s;
} // namespace Action

void createTable(SqliteConnection &connection);
void createTableIn(sqlite3 *db);

// The name of this machine, as the rows name the station.
QString station();

// Appends one row per subject inside the caller's transaction, at the time of Clock::now().
void append(sqlite3 *db, const QString &database, const QString &physician, const QString &action,
            const QList<AuditSubject> &subjects);

// Appends the rows in a transaction of their own, as the actions outside the store (print, PDF,
// export, PACS send) do. False when the file could not take them; nothing is then written.
bool record(ExaminationDatabase &database, const QString &action, const QList<AuditSubject> &subjects);

// The rows of the days from `from` to `to` (an invalid date leaves that end open), newest first.
std::optional<QList<AuditRow>> rows(const ExaminationDatabase &database, const QDate &from = {},
                                    const QDate &to = {});

// The first row that was changed or removed outside the program; nothing when the chain holds.
// Empty optional-in-optional: the table could not be read.
std::optional<std::optional<AuditBreak>> check(const ExaminationDatabase &database);

// The first break of rows read in their order (see check); nothing when the chain holds.
std::optional<AuditBreak> firstBreak(const QList<AuditRow> &inOrder);

// The chain value of a row after a row whose chain value is `previous`.
QString chainValue(const QString &previous, const AuditRow &row);
} // namespace AuditTrail
