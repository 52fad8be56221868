#include "core/store/ExaminationDatabase.h"

#include "core/store/ExaminationSchema.h"
#include "core/store/KeywordIndex.h"
#include "core/store/PositionMap.h"
#include "core/store/SchemaAdditions.h"
#include "core/store/SqliteError.h"
#include "core/store/SqliteFileHeader.h"
#include "core/store/SqliteStatement.h"
#include "core/store/SqliteTransaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QTemporaryDir>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

const QString ExaminationDatabase::sortDatabaseName = u"排序库.edb"_s;

namespace
{

const QString addressKind = u"地址标识"_s;
const QString oldDepartment = u"科别"_s;
const QString oldAddress = u"住址"_s;

// The stored keys with the recorded gaps must give positions 0, 1, 2, … without gaps
// (see PositionMap); a file where they do not is not one this system wrote.
bool positionsWithoutGaps(const SqliteConnection &connection)
{
    const PositionMap map = PositionMap::load(connection.handle());
    qint64 removed = 0;
    int previousLast = -1;
    for (const PositionMap::Gap &gap : map.gaps()) {
        if (gap.first <= previousLast || gap.last < gap.first)
            return false;
        removed += gap.last - gap.first + 1;
        previousLast = gap.last;
    }
    SqliteStatement keys(connection.handle(), u"SELECT count(*), min(项目索引), max(项目索引) FROM 项目树"_s);
    keys.step();
    const qint64 count = keys.integer64(0);
    if (count == 0)
        return map.gaps().isEmpty();
    SqliteStatement inGaps(connection.handle(), u"SELECT count(*) FROM 空位 h JOIN 项目树 t "
                                                "ON t.项目索引 BETWEEN h.起 AND h.止"_s);
    inGaps.step();
    return keys.integer64(1) >= 0 && count == keys.integer64(2) + 1 - removed && inGaps.integer64(0) == 0;
}

QString companion(const QString &path, const char16_t *suffix)
{
    return path + QString::fromUtf16(suffix);
}

bool hasContent(const QString &path)
{
    const QFileInfo file(path);
    return file.exists() && file.size() > 0;
}

// A field renamed in its own table; SQLite rewrites the view's reference to the column
// along with the table.
void renameColumn(SqliteConnection &connection, const QString &from, const QString &to)
{
    connection.execute(u"ALTER TABLE "_s + ExaminationSchema::quoted(ExaminationSchema::tableOf(from)) +
                       u" RENAME COLUMN "_s + ExaminationSchema::quoted(from) + u" TO "_s +
                       ExaminationSchema::quoted(to));
}

bool passesChecks(SqliteConnection &probe)
{
    try {
        return ExaminationSchema::hasExaminationShape(probe) && positionsWithoutGaps(probe);
    } catch (const SqliteError &) {
        return false;
    }
}

bool passesChecksAlone(const QString &path)
{
    SqliteConnection probe;
    return probe.open(path, SqliteConnection::Mode::Immutable) && passesChecks(probe);
}

// Checks the file and its log through a private copy in the scratch folder: the copy
// reads the log as SQLite would, and whatever SQLite makes beside a file it reads is
// made beside the copy, never beside the checked file. Without room for a copy, the
// file is checked alone, as it was at its last complete checkpoint.
bool passesChecksWithLog(const QString &path, const QString &scratchFolder)
{
    QTemporaryDir scratch(QDir(scratchFolder).filePath(u"检查-XXXXXX"_s));
    const QString copy = scratch.filePath(u"检查.edb"_s);
    if (!scratch.isValid() || !QFile::copy(path, copy) ||
        !QFile::copy(companion(path, u"-wal"), companion(copy, u"-wal")))
        return passesChecksAlone(path);
    SqliteConnection probe;
    return probe.open(copy, SqliteConnection::Mode::ReadOnly) && passesChecks(probe);
}

// Whether the file is a whole examination database. Nothing is created beside the file
// and nothing in it changes: a file without a pending log is read alone through an
// immutable connection; one whose write-ahead log holds changes is read through a copy.
bool isExaminationDatabase(const QString &path, const QString &scratchFolder)
{
    if (!SqliteFileHeader::looksWhole(path))
        return false;
    // A rollback journal left by a crash would have to be played back into the file first.
    if (hasContent(companion(path, u"-journal")))
        return false;
    if (SqliteFileHeader::usesWriteAheadLog(path) && hasContent(companion(path, u"-wal")))
        return passesChecksWithLog(path, scratchFolder);
    return passesChecksAlone(path);
}

// Columns added since the file was made arrive in place when it is opened, all or none: no
// question is asked, nothing is rewritten, and a file this program made stays one it reads.
void addMissingColumns(SqliteConnection &connection)
{
    SqliteTransaction transaction(connection);
    ExaminationSchema::addMissingColumns(connection);
    transaction.commit();
}

void useSafeWrites(SqliteConnection &connection)
{
    // WAL keeps every commit atomic and lets a reader see the last commit while a write
    // runs; FULL makes a committed save survive a power cut.
    connection.execute(u"PRAGMA journal_mode = WAL"_s);
    connection.execute(u"PRAGMA synchronous = FULL"_s);
    connection.execute(u"PRAGMA foreign_keys = OFF"_s);
    connection.execute(u"PRAGMA cache_size = -32768"_s);
    // Deleted texts are wiped where their pages are written anyway; wiping every freed
    // picture page too would double the cost of deleting a month.
    connection.execute(u"PRAGMA secure_delete = FAST"_s);
    // The file alone is the database: a copy of it taken while the program waits, or
    // after it ended, holds every saved examination.
    connection.settleEveryCommit();
}

QStringList columnsOfOld(const SqliteConnection &connection, const QString &table)
{
    SqliteStatement query(connection.handle(), u"SELECT name FROM pragma_table_info(?1, 'old')"_s);
    query.bind(1, table);
    QStringList names;
    while (query.step())
        names.append(query.text(0));
    return names;
}

// Which old column fills each new one: the same name, else the field's older name. A
// field the old file lacks is left out and keeps its empty value.
std::pair<QStringList, QStringList> contentMapping(const QStringList &newColumns,
                                                   const QStringList &oldColumns)
{
    static const QHash<QString, QString> olderNames{{u"送检科室"_s, oldDepartment}, {u"地址"_s, oldAddress}};
    QStringList targets;
    QStringList sources;
    for (const QString &column : newColumns) {
        const QString source = oldColumns.contains(column) ? column : olderNames.value(column);
        if (!oldColumns.contains(source))
            continue;
        targets.append(column);
        sources.append(source);
    }
    return {targets, sources};
}

// Appends every row of the attached old file's table, matching the columns as given.
void appendFromOld(SqliteConnection &connection, const QString &table, const QStringList &targets,
                   const QStringList &sources)
{
    const auto quotedList = [](const QStringList &names) {
        QStringList quoted;
        for (const QString &name : names)
            quoted.append(ExaminationSchema::quoted(name));
        return quoted.join(u',');
    };
    connection.execute(u"INSERT INTO main."_s + ExaminationSchema::quoted(table) + u" ("_s +
                       quotedList(targets) + u") SELECT "_s + quotedList(sources) + u" FROM old."_s +
                       ExaminationSchema::quoted(table));
}

} // namespace

bool ExaminationDatabase::isInUse(const QString &path)
{
    return DatabaseLock().acquire(path) == DatabaseLock::Result::HeldByAnother;
}

bool ExaminationDatabase::create(const QString &path)
{
    // Held while the new file is made: a database another program uses is never replaced.
    DatabaseLock lock;
    if (lock.acquire(path) == DatabaseLock::Result::HeldByAnother)
        return false;
    // Built beside the target and then moved over it, so the target is never half-made.
    const QString scratch = path + u".新建"_s;
    removeFiles(scratch);
    try {
        SqliteConnection connection;
        if (!connection.open(scratch, SqliteConnection::Mode::Create))
            return false;
        // The file is copied as bytes below, so it must not leave content in a log.
        connection.execute(u"PRAGMA journal_mode = DELETE"_s);
        SqliteTransaction transaction(connection);
        ExaminationSchema::create(connection, ExaminationSchema::fields());
        transaction.commit();
        connection.execute(u"PRAGMA journal_mode = WAL"_s);
        connection.close();
    } catch (const SqliteError &) {
        removeFiles(scratch);
        return false;
    }
    QFile made(scratch);
    QSaveFile target(path);
    const bool written = made.open(QIODevice::ReadOnly) && target.open(QIODevice::WriteOnly) &&
                         target.write(made.readAll()) >= 0;
    made.close();
    removeFiles(scratch);
    if (!written)
        return false;
    // A log left by a crash of the replaced file must never be replayed into the new one.
    QFile::remove(companion(path, u"-wal"));
    QFile::remove(companion(path, u"-shm"));
    return target.commit();
}

void ExaminationDatabase::removeFiles(const QString &path)
{
    QFile::remove(path);
    for (const char16_t *suffix : {u"-wal", u"-shm", u"-journal"})
        QFile::remove(companion(path, suffix));
}

ExaminationDatabase::OpenResult ExaminationDatabase::open(const QString &path)
{
    close();
    if (!QFileInfo(path).isFile())
        return OpenResult::Missing;
    // Locked before it is read: a file another program is writing is never judged half-written.
    switch (m_lock.acquire(path)) {
    case DatabaseLock::Result::Acquired:
        break;
    case DatabaseLock::Result::HeldByAnother:
        return OpenResult::InUse;
    case DatabaseLock::Result::Unavailable:
        return OpenResult::Unlockable;
    }
    if (!isExaminationDatabase(path, m_scratchFolder.isEmpty() ? QDir::tempPath() : m_scratchFolder)) {
        close();
        return OpenResult::NotADatabase;
    }
    try {
        if (!m_connection.open(path, SqliteConnection::Mode::ReadWrite))
            throw SqliteError(SQLITE_CANTOPEN, u"open"_s);
        useSafeWrites(m_connection);
        // A file of the older layout gets them with its upgrade, which the user agrees to first.
        if (!needsUpgrade())
            addMissingColumns(m_connection);
    } catch (const SqliteError &) {
        close();
        return OpenResult::NotADatabase;
    }
    m_path = path;
    noteWritten();
    if (!m_written) {
        close();
        return OpenResult::NotADatabase;
    }
    // An older layout gets them after its upgrade, which the physician may decline.
    if (!needsUpgrade())
        addLaterTables();
    checkKeywordIndex();
    return OpenResult::Opened;
}

void ExaminationDatabase::close()
{
    // The connection first: the lock is let go only when nothing of this program holds the file.
    m_connection.close();
    m_lock.release();
    m_path.clear();
    m_written.reset();
    m_changedOutside = false;
    m_keywordIndexReady = false;
}

void ExaminationDatabase::checkKeywordIndex()
{
    try {
        m_keywordIndexReady = KeywordIndex::isComplete(m_connection.handle());
    } catch (const SqliteError &) {
        m_keywordIndexReady = false;
    }
}

bool ExaminationDatabase::buildKeywordIndex(const std::function<bool(qint64, qint64)> &progress)
{
    if (!isOpen() || !isAsLastWritten())
        return false;
    try {
        SqliteTransaction transaction(m_connection);
        KeywordIndex::rebuild(m_connection, progress);
        transaction.commit();
        noteWritten();
    } catch (const SqliteError &) {
        return false;
    }
    checkKeywordIndex();
    return m_keywordIndexReady;
}

bool ExaminationDatabase::isAsLastWritten()
{
    if (!m_changedOutside)
        m_changedOutside = !m_written || FileIdentity::of(m_path, m_connection.handle()) != m_written;
    return !m_changedOutside;
}

void ExaminationDatabase::noteWritten()
{
    m_written = FileIdentity::of(m_path, m_connection.handle());
}

bool ExaminationDatabase::completeSchema()
{
    try {
        if (!isOpen() || !SchemaAdditions::missing(m_connection))
            return isOpen();
        if (!isAsLastWritten())
            return false;
        SqliteTransaction transaction(m_connection);
        SchemaAdditions::add(m_connection);
        transaction.commit();
        noteWritten();
        return true;
    } catch (const SqliteError &) {
        return false;
    }
}

void ExaminationDatabase::settle()
{
    if (!isOpen() || !isAsLastWritten())
        return;
    // What cannot be copied now stays safe in the log.
    m_connection.checkpoint();
    noteWritten();
}

bool ExaminationDatabase::fieldExists(const QString &name) const
{
    try {
        return m_connection.columns(ExaminationSchema::recordView).contains(name);
    } catch (const SqliteError &) {
        return false;
    }
}

bool ExaminationDatabase::renameField(const QString &oldName, const QString &newName)
{
    if (!fieldExists(oldName) || fieldExists(newName) || !isAsLastWritten())
        return false;
    try {
        SqliteTransaction transaction(m_connection);
        renameColumn(m_connection, oldName, newName);
        transaction.commit();
        noteWritten();
        return true;
    } catch (const SqliteError &) {
        return false;
    }
}

bool ExaminationDatabase::needsUpgrade() const
{
    return fieldExists(oldDepartment) || fieldExists(oldAddress) || !fieldExists(addressKind);
}

bool ExaminationDatabase::upgrade(const QString &sortDatabasePath)
{
    m_upgradeError.clear();
    if (!needsUpgrade())
        return true;
    if (!isAsLastWritten()) {
        m_upgradeError = u"数据库文件已在本程序之外被改动。"_s;
        return false;
    }
    if (fieldExists(addressKind)) {
        if (renameFieldsInPlace()) {
            addLaterTables();
            return true;
        }
        m_upgradeError = u"无法更改数据库中的字段名。"_s;
        return false;
    }
    try {
        rebuildInto(sortDatabasePath);
    } catch (const SqliteError &error) {
        m_upgradeError = u"无法在程序目录中建立排序库“%1”（%2）。"_s.arg(
            QDir::toNativeSeparators(sortDatabasePath), QString::fromStdString(error.what()));
        return false;
    }
    try {
        SqliteConnection sorted;
        if (!sorted.open(sortDatabasePath, SqliteConnection::Mode::ReadOnly))
            throw SqliteError(SQLITE_CANTOPEN, u"无法打开排序库"_s);
        copyFrom(sorted);
        // A backup's commit calls no commit hook: the copy is settled into the file here.
        m_connection.execute(u"PRAGMA wal_checkpoint(TRUNCATE)"_s);
        noteWritten();
    } catch (const SqliteError &error) {
        m_upgradeError = u"无法写回数据库文件（%1）。"_s.arg(QString::fromStdString(error.what()));
        return false;
    }
    if (needsUpgrade()) {
        m_upgradeError = u"升级后的数据库仍不是新版格式。"_s;
        return false;
    }
    addLaterTables();
    checkKeywordIndex();
    return true;
}

void ExaminationDatabase::addLaterTables()
{
    // A file that cannot take them (read-only, full disk) still opens: what needs them says so.
    completeSchema();
}

bool ExaminationDatabase::renameFieldsInPlace()
{
    try {
        SqliteTransaction transaction(m_connection);
        for (const auto &[from, to] :
             {std::pair{oldDepartment, u"送检科室"_s}, std::pair{oldAddress, u"地址"_s}}) {
            if (fieldExists(from))
                renameColumn(m_connection, from, to);
        }
        ExaminationSchema::addMissingColumns(m_connection);
        transaction.commit();
        noteWritten();
        return true;
    } catch (const SqliteError &) {
        return false;
    }
}

void ExaminationDatabase::rebuildInto(const QString &sortDatabasePath)
{
    removeFiles(sortDatabasePath);
    SqliteConnection sorted;
    if (QFileInfo::exists(sortDatabasePath) || !sorted.open(sortDatabasePath, SqliteConnection::Mode::Create))
        throw SqliteError(SQLITE_CANTOPEN, u"无法创建文件"_s);
    m_madeSortDatabase = sortDatabasePath;
    // Equal page sizes let the finished copy go back into the WAL-mode file as it is.
    sorted.execute(u"PRAGMA page_size = "_s + QString::number(SqliteFileHeader::pageSize(m_path)));
    SqliteStatement attach(sorted.handle(), u"ATTACH DATABASE ?1 AS old"_s);
    attach.bind(1, m_path).run();

    SqliteTransaction transaction(sorted);
    ExaminationSchema::create(sorted, ExaminationSchema::fields());
    const auto [targets, sources] = contentMapping(sorted.columns(ExaminationSchema::contentTable),
                                                   columnsOfOld(sorted, ExaminationSchema::contentTable));
    appendFromOld(sorted, ExaminationSchema::contentTable, targets, sources);
    const QStringList tree = sorted.columns(ExaminationSchema::treeTable);
    appendFromOld(sorted, ExaminationSchema::treeTable, tree, tree);
    const QStringList picture = sorted.columns(ExaminationSchema::pictureTable);
    appendFromOld(sorted, ExaminationSchema::pictureTable, picture, picture);
    const QStringList gaps = sorted.columns(ExaminationSchema::gapTable);
    appendFromOld(sorted, ExaminationSchema::gapTable, gaps, gaps);
    transaction.commit();
    sorted.execute(u"DETACH DATABASE old"_s);
}

void ExaminationDatabase::copyFrom(SqliteConnection &source)
{
    // The backup replaces every page of the file inside one write transaction.
    sqlite3_backup *backup = sqlite3_backup_init(m_connection.handle(), "main", source.handle(), "main");
    if (!backup)
        throw SqliteError(sqlite3_errcode(m_connection.handle()),
                          QString::fromUtf8(sqlite3_errmsg(m_connection.handle())));
    const int stepped = sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE || finished != SQLITE_OK)
        throw SqliteError(stepped != SQLITE_DONE ? stepped : finished, u"backup"_s);
}
