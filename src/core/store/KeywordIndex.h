#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

class SqliteConnection;
struct sqlite3;

// The keyword index: which records hold a character, and which hold two characters side by
// side, in any of the texts the keyword search reads (see RecordSearch). One FTS5 table without
// content of its own; each record is one row under its record id, whose words are made here:
// "c" and the code point in hex for a character, "p", the first, "x" and the second for a pair,
// every letter taken in its case folding.
//
// A keyword of one or two characters is then answered by the index alone; a longer one by the
// records holding all its pairs, which the search tests further. The index answers exactly as
// the texts do only while it holds every record as stored: the store keeps it in step inside
// each change's transaction, and a file written by a program without it is indexed again at
// the next login (see isComplete and rebuild).
//
// A record leaves the index when its texts are gone for good: a year or month when it is
// deleted, an examination when it is purged from the recycle bin. Until then a binned
// examination keeps its words under its record id, which no other record takes; the search
// reaches records through the tree, so it never finds one in the bin.
namespace KeywordIndex
{
using namespace Qt::StringLiterals;

inline const QString table = u"检索词"_s;

// How a keyword is looked up.
struct Match {
    QString query;      // the FTS5 query: every word the keyword's texts must hold
    bool exact = false; // the records found are exactly those holding the keyword
};

// Nothing when the index cannot tell (a keyword holding half a surrogate pair).
std::optional<Match> matchFor(const QString &keyword);

bool exists(sqlite3 *db);
// The index of a file with no records: the table and the index of records in the tree.
void create(SqliteConnection &connection);
// Whether the index holds as many records as the file: false when it is missing or a program
// without it has saved or deleted since.
bool isComplete(sqlite3 *db);
// Makes the index again from every record and every binned examination, inside the caller's
// transaction. `progress` is told the records done and the total now and then; it returns
// false to stop, which throws SqliteError so that the caller's transaction is undone.
using Progress = std::function<bool(qint64 done, qint64 total)>;
void rebuild(SqliteConnection &connection, const Progress &progress);

// FTS5's own check of the index's structure, which needs a write transaction (undone at once)
// that holds back other writers for its length, about a second at a career's size. True only
// when SQLite finds the index damaged; a file without it, or one busy, is not.
bool isDamaged(SqliteConnection &connection);

// Each of these does nothing in a file without the index.
// Adds the item the tree holds with that record id.
void addRecord(sqlite3 *db, qint64 record);
// Removes the year and month items stored under the keys first … last (examinations there go
// to the bin and keep their words).
void removeGroupingItems(sqlite3 *db, int firstKey, int lastKey);
// Removes the binned examinations deleted before `before`, which are about to be purged.
void removeBinned(sqlite3 *db, const QDateTime &before);
} // namespace KeywordIndex
