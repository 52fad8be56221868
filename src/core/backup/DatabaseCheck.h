#pragma once

#include <QDate>
#include <QString>

#include <optional>

// Checks of an examination database file that only read it: SQLite's quick check (the b-tree
// structure, every page reached once) or its full integrity check (the indexes too).
namespace DatabaseCheck
{
struct Result {
    bool ok = false;
    // SQLite's first finding, or why the file could not be read.
    QString finding;
    qint64 milliseconds = 0;
    // Found by the full check of the live file: the keyword index is damaged. The records are
    // whole; the index is made again from them.
    bool keywordIndexDamaged = false;
};

// The database the program has open, read through a connection of its own (with what its
// write-ahead log holds); safe on a worker thread while the window writes. The full check also
// checks the keyword index, which holds back the window's saves for its length (see
// KeywordIndex::isDamaged).
Result live(const QString &path, bool full);
// A file at rest, as a backup copy: read alone, nothing made beside it.
Result atRest(const QString &path, bool full);

struct Contents {
    int examinations = 0;
    // The date of the examination saved last.
    QDate lastExamination;
};
// What a file at rest holds; nothing when it cannot be read.
std::optional<Contents> contentsOf(const QString &path);
} // namespace DatabaseCheck
