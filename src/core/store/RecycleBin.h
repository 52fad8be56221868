#pragma once

#include "core/store/AuditTrail.h"

#include <QDateTime>
#include <QList>
#include <QString>

class SqliteConnection;
struct sqlite3;

// One examination in the recycle bin, as its list shows it.
struct BinEntry {
    qint64 id = 0;       // the bin's own number of the entry
    QDateTime deletedAt; // when it was deleted
    int number = 0;      // 项目编号
    QString itemName;    // 项目名称, e.g. 16—张三
    QString name;        // 姓名
    QDateTime time;      // 时间, the examination's date

    bool operator==(const BinEntry &) const = default;
};

// The recycle bin inside the examination database. A deleted examination leaves the tree and the
// content table for the bin's two tables, with everything needed to put it back where it was: its
// stored key, its record id, its tree fields, and those of its month and year. Its picture stays
// in the picture table under the record id, where nothing that reads the tree finds it. The bin's
// tables are outside the records, so the counts and the search never see what is in it.
//
// The functions run inside the caller's transaction (see ExaminationStore) and work on stored
// keys (see PositionMap).
namespace RecycleBin
{
using namespace Qt::StringLiterals;

inline const QString entryTable = u"回收站"_s;
inline const QString contentTable = u"回收站内容"_s;
// How long an examination stays in the bin before a login purges it.
constexpr int keptDays = 30;

void createTables(SqliteConnection &connection);

// The record id a new record takes: above every id of a record and of a picture. An examination
// keeps its picture row, and so its id, in the bin and, emptied, after the bin purged it: no
// id an examination ever had is given to another.
qint64 nextRecordId(sqlite3 *db);

// Moves the examinations stored under the keys first … last into the bin, deleted at `now`;
// the caller then removes the block from the tree. Returns the examinations moved.
QList<AuditSubject> moveIntoBin(SqliteConnection &connection, int firstKey, int lastKey,
                                const QDateTime &now);

// Puts the entries back into the tree at their own date: at the key they had when that place
// still lies in their month, otherwise in their month by time; a missing month or year is made
// again (at its old key where that place is free). The entries leave the bin. Returns the
// examinations put back, in tree order.
QList<AuditSubject> moveOutOfBin(SqliteConnection &connection, const QList<qint64> &entries);

// Removes for good the entries deleted before `before`, all but their record ids (see
// nextRecordId). Returns what was removed.
QList<AuditSubject> purge(SqliteConnection &connection, const QDateTime &before);

// Every entry, the last deleted first.
QList<BinEntry> entries(const SqliteConnection &connection);
} // namespace RecycleBin
