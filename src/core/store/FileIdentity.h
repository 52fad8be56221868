#pragma once

#include <QString>

#include <optional>

struct sqlite3;

// What tells the database file this program last wrote from another file put in its place (a
// backup copied over it, a file of another machine moved there): the device and inode, the size,
// the modification time to the nanosecond, and SQLite's file change counter, header bytes 24–27.
// SQLite notices none of these while it holds the file open and would write its cached pages
// into the other file.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = -1;
    qint64 modifiedNs = 0;
    quint32 changeCounter = 0;

    bool operator==(const FileIdentity &) const = default;

    // The identity of the file at `path`, open in `db`; nothing when it cannot be read. The
    // counter is read through SQLite's own file handle: a second handle to the file, once closed,
    // would drop the locks SQLite holds on it.
    static std::optional<FileIdentity> of(const QString &path, sqlite3 *db);
};
