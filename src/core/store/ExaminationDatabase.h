#pragma once

#include "core/platform/DatabaseLock.h"
#include "core/store/FileIdentity.h"
#include "core/store/SqliteConnection.h"

#include <QString>

#include <functional>
#include <optional>

// The examination database file: create, open after checking that it is one, the field
// operations and the upgrade from the older layout. At most one file is open at a time;
// the item operations on it are those of ExaminationStore.
class ExaminationDatabase final
{
public:
    // The scratch database of the upgrade, in the run directory; removed at shutdown.
    static const QString sortDatabaseName;

    enum class OpenResult {
        Opened,
        Missing,
        NotADatabase,
        InUse,      // another program has it open
        Unlockable, // the lock file cannot be made beside it
    };

    ExaminationDatabase() = default;
    ExaminationDatabase(const ExaminationDatabase &) = delete;
    ExaminationDatabase &operator=(const ExaminationDatabase &) = delete;

    // A new, empty database of the current layout at path, replacing a file that is there
    // unless another program has that one open. The file appears whole or not at all. Does
    // not open it.
    static bool create(const QString &path);
    // Whether another program has the database at path open.
    static bool isInUse(const QString &path);
    // Removes a database file with the companion files SQLite keeps beside it.
    static void removeFiles(const QString &path);

    // Opens a file only when it is a whole examination database of the current or the
    // older layout and no other program has it open; the database stays locked for this
    // program until it is closed. Any other file is refused and left exactly as it was,
    // with nothing left beside it.
    OpenResult open(const QString &path);
    void close();
    bool isOpen() const { return m_connection.isOpen(); }
    QString path() const { return m_path; }

    bool fieldExists(const QString &name) const;
    // Renames a field, keeping its values. False when there is no such field or the new
    // name is taken.
    bool renameField(const QString &oldName, const QString &newName);

    // Whether the open file is of the older layout.
    bool needsUpgrade() const;
    // Brings an older-layout file to the current layout, keeping every value. When the
    // address kind is missing the records are rebuilt in the sort database at
    // sortDatabasePath (which stays there) and copied back over the file in one
    // transaction: a crash leaves the old or the upgraded file, never a mixture.
    bool upgrade(const QString &sortDatabasePath);
    // Why the last upgrade failed, in words for the user; the file is then as it was.
    QString upgradeError() const { return m_upgradeError; }
    // The sort database this object made, or empty: only its maker removes it.
    QString madeSortDatabase() const { return m_madeSortDatabase; }

    // Where a file whose write-ahead log holds changes is copied to be checked before
    // it is opened (the temporary folder of the machine).
    void setScratchFolder(const QString &folder) { m_scratchFolder = folder; }

    // Whether the file is still the one this connection last wrote (see FileIdentity). A file
    // changed outside the program marks the database so: from then on every change is refused
    // until the database is opened again. Asked before every change.
    bool isAsLastWritten();
    // After every commit: the file as it now is is the one this connection wrote.
    void noteWritten();
    bool changedOutside() const { return m_changedOutside; }

    // Adds the tables of later versions that the open file lacks (see SchemaAdditions); a file
    // that has them is not written. False when they could not be added.
    bool completeSchema();
    // After a reader of another connection (a backup, a check) let go of the file: the changes
    // that stayed in the write-ahead log meanwhile are copied into the file.
    void settle();

    // Who acts, for the audit rows: the examining physician named on the form.
    QString physician() const { return m_physician; }
    void setPhysician(const QString &name) { m_physician = name; }

    // Whether the keyword index holds every record of the open file (see KeywordIndex); the
    // search reads it only then. An older file gets it at login through buildKeywordIndex.
    bool keywordIndexReady() const { return m_keywordIndexReady; }
    // Makes the keyword index again in one transaction; false, with the file as it was, when it
    // cannot be written or `progress` stops it.
    bool buildKeywordIndex(const std::function<bool(qint64 done, qint64 total)> &progress);

    SqliteConnection &connection() { return m_connection; }
    const SqliteConnection &connection() const { return m_connection; }

private:
    // The tables kept beside the records (see SchemaAdditions), when the file lacks them.
    void addLaterTables();
    void checkKeywordIndex();
    bool renameFieldsInPlace();
    void rebuildInto(const QString &sortDatabasePath);
    void copyFrom(SqliteConnection &source);

    DatabaseLock m_lock;
    SqliteConnection m_connection;
    QString m_path;
    std::optional<FileIdentity> m_written;
    bool m_changedOutside = false;
    QString m_upgradeError;
    QString m_madeSortDatabase;
    QString m_scratchFolder;
    QString m_physician;
    bool m_keywordIndexReady = false;
};
