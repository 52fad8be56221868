#pragma once

#include <QString>

// What the first 100 bytes of a file say about it, read without SQLite so that a file
// is judged before anything opens it.
class SqliteFileHeader final
{
public:
    // True for a file that starts as a SQLite file does and is as long as its header says:
    // an empty, foreign or truncated file is false.
    static bool looksWhole(const QString &path);
    static int pageSize(const QString &path);
    // True when the file is in write-ahead-log mode (its read and write versions are 2).
    static bool usesWriteAheadLog(const QString &path);
};
