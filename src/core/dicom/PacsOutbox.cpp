/*
 * Keeps the send queue in two SQLite tables: PACS发送 has one row per examination with its state and
 * round, PACS发送对象 one row per picture or report with its UID and confirmation mark. An entry is
 * queued, offered by next(), has its objects confirmed one by one and is then finished or failed;
 * a failed one is offered again later. The writing members go through change(), which gives each
 * call its own transaction, while the static queue() relies on its caller's. The readers answer
 * with nothing, or zero, when the database is closed or a query throws SqliteError.
 */
#include "core/dicom/PacsOutbox.h"

#include "core/dicom/DicomUid.h"
#include "core/store/ExaminationDatabase.h"
#include "core/store/SqliteError.h"
#include "core/store/SqliteStatement.h"
#include "core/store/SqliteTransaction.h"

using namespace Qt::StringLiterals;

namespace
{

// The formatted time is part of an entry's key: the insert and both lookups use it, and next()
// parses it back. Fractions of a second are dropped. With another format, rows already stored
// would no longer be found.
const QString timeFormat = u"yyyy-MM-ddTHH:mm:ss"_s;

QString timeText(const QDateTime &time)
{
    return time.isValid() ? time.toString(timeFormat) : QString();
}

// Answers 0 when the examination has no entry; SQLite numbers these rows from 1, so 0 is free to
// mean that.
qint64 entryOf(sqlite3 *db, const ItemIdentity &examination)
{
    SqliteStatement query(db,
                          u"SELECT 编号 FROM PACS发送 WHERE 项目编号 = ?1 AND 项目名称 = ?2 AND 时间 = ?3"_s);
    query.bind(1, examination.number).bind(2, examination.name).bind(3, timeText(examination.time));
    return query.step() ? query.integer64(0) : 0;
}

// Entries tried later go to the end of the line: one examination that cannot be sent
// does not hold up the others.
qint64 nextRound(sqlite3 *db)
{
    // On an empty table max is NULL and coalesce makes the first round 1; after a highest round of
    // 4 the next is 5.
    SqliteStatement query(db, u"SELECT coalesce(max(轮次), 0) + 1 FROM PACS发送"_s);
    query.step();
    return query.integer64(0);
}

void addObject(sqlite3 *db, qint64 entry, int kind, int number)
{
    SqliteStatement insert(db,
                           u"INSERT INTO PACS发送对象 (发送, 种类, 序号, 实例UID) VALUES (?1, ?2, ?3, ?4)"_s);
    insert.bind(1, entry).bind(2, kind).bind(3, number).bind(4, DicomUid::create()).run();
}

} // namespace

void PacsOutbox::createTables(SqliteConnection &connection)
{
    connection.execute(u"CREATE TABLE IF NOT EXISTS PACS发送 (编号 INTEGER PRIMARY KEY, "
                       "项目编号 INTEGER NOT NULL, 项目名称 TEXT NOT NULL, 时间 TEXT NOT NULL, "
                       "检查UID TEXT NOT NULL, 图像系列UID TEXT NOT NULL, 报告系列UID TEXT NOT NULL, "
                       "状态 INTEGER NOT NULL DEFAULT 0, 原因 TEXT NOT NULL DEFAULT '', "
                       "轮次 INTEGER NOT NULL DEFAULT 0, UNIQUE (项目编号, 项目名称, 时间))"_s);
    connection.execute(u"CREATE TABLE IF NOT EXISTS PACS发送对象 (发送 INTEGER NOT NULL, "
                       "种类 INTEGER NOT NULL, 序号 INTEGER NOT NULL, 实例UID TEXT NOT NULL, "
                       "已确认 INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (发送, 种类, 序号))"_s);
}

void PacsOutbox::queue(sqlite3 *db, const ItemIdentity &examination, bool hasPicture)
{
    // An examination queued before keeps its row and all its UIDs; the state, reason, round and
    // confirmations start afresh. A second insert would break the UNIQUE constraint on the
    // identity.
    if (const qint64 entry = entryOf(db, examination)) {
        SqliteStatement again(db, u"UPDATE PACS发送 SET 状态 = 0, 原因 = '', 轮次 = ?2 WHERE 编号 = ?1"_s);
        again.bind(1, entry).bind(2, nextRound(db)).run();
        SqliteStatement objects(db, u"UPDATE PACS发送对象 SET 已确认 = 0 WHERE 发送 = ?1"_s);
        objects.bind(1, entry).run();
        return;
    }
    SqliteStatement insert(
        db, u"INSERT INTO PACS发送 (项目编号, 项目名称, 时间, 检查UID, 图像系列UID, 报告系列UID, "
            "轮次) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)"_s);
    insert.bind(1, examination.number)
        .bind(2, examination.name)
        .bind(3, timeText(examination.time))
        .bind(4, DicomUid::create())
        .bind(5, DicomUid::create())
        .bind(6, DicomUid::create())
        .bind(7, nextRound(db))
        .run();
    // This has to be read before addObject runs, because its inserts change last_insert_rowid()
    // too.
    SqliteStatement id(db, u"SELECT last_insert_rowid()"_s);
    id.step();
    const qint64 entry = id.integer64(0);
    if (hasPicture)
        addObject(db, entry, StudyToSend::Object::Picture, 1);
    addObject(db, entry, StudyToSend::Object::Report, 1);
}

PacsOutbox::PacsOutbox(ExaminationDatabase &database) : m_database(database) {}

// Runs one write in a transaction and reports whether it was committed, not how many rows it
// touched. Nothing is attempted when the database is closed or isAsLastWritten() answers false.
// noteWritten() follows the commit, so a write that throws is never noted.
template <typename Change> bool PacsOutbox::change(Change change)
{
    if (!m_database.isOpen() || !m_database.isAsLastWritten())
        return false;
    try {
        SqliteTransaction transaction(m_database.connection());
        change(m_database.connection().handle());
        transaction.commit();
        m_database.noteWritten();
        return true;
    } catch (const SqliteError &) {
        return false;
    }
}

bool PacsOutbox::queue(const ItemIdentity &examination, bool hasPicture)
{
    return change([&](sqlite3 *db) { queue(db, examination, hasPicture); });
}

bool PacsOutbox::confirm(qint64 entry, const QString &sopInstanceUid)
{
    return change([&](sqlite3 *db) {
        SqliteStatement update(db, u"UPDATE PACS发送对象 SET 已确认 = 1 WHERE 发送 = ?1 AND 实例UID = ?2"_s);
        update.bind(1, entry).bind(2, sopInstanceUid).run();
    });
}

bool PacsOutbox::finish(qint64 entry)
{
    return change([&](sqlite3 *db) {
        // The NOT EXISTS guard leaves the entry as it is while one of its objects is unconfirmed,
        // so next() still offers it.
        SqliteStatement update(db, u"UPDATE PACS发送 SET 状态 = 1, 原因 = '' WHERE 编号 = ?1 AND NOT EXISTS "
                                   "(SELECT 1 FROM PACS发送对象 WHERE 发送 = ?1 AND 已确认 = 0)"_s);
        update.bind(1, entry).run();
    });
}

bool PacsOutbox::fail(qint64 entry, const QString &reason)
{
    return change([&](sqlite3 *db) {
        // The new round moves the entry behind the others: with entries 1, 2 and 3 in rounds 1, 2
        // and 3, a failure of entry 1 gives it round 4, and the order becomes 2, 3, 1.
        SqliteStatement update(db, u"UPDATE PACS发送 SET 状态 = 2, 原因 = ?2, 轮次 = ?3 WHERE 编号 = ?1"_s);
        update.bind(1, entry).bind(2, reason).bind(3, nextRound(db)).run();
    });
}

bool PacsOutbox::remove(qint64 entry)
{
    return change([&](sqlite3 *db) {
        // The tables have no foreign key, so the object rows must be deleted explicitly. SQLite
        // may give a deleted entry's number to a new one, and object rows left behind would then
        // collide with the new entry's on the primary key.
        for (const QString &sql :
             {u"DELETE FROM PACS发送对象 WHERE 发送 = ?1"_s, u"DELETE FROM PACS发送 WHERE 编号 = ?1"_s}) {
            SqliteStatement remove(db, sql);
            remove.bind(1, entry).run();
        }
    });
}

std::optional<PacsOutbox::Entry> PacsOutbox::next() const
{
    if (!m_database.isOpen())
        return std::nullopt;
    try {
        sqlite3 *db = m_database.connection().handle();
        // Failed entries (2) are picked as well as waiting ones (0); the lowest round goes first,
        // and the entry number settles ties.
        SqliteStatement query(db, u"SELECT 编号, 项目编号, 项目名称, 时间, 检查UID, 图像系列UID, 报告系列UID "
                                  "FROM PACS发送 WHERE 状态 <> 1 ORDER BY 轮次, 编号 LIMIT 1"_s);
        if (!query.step())
            return std::nullopt;
        Entry entry;
        entry.id = query.integer64(0);
        entry.examination = {query.integer(1), query.text(2),
                             QDateTime::fromString(query.text(3), timeFormat)};
        entry.studyInstanceUid = query.text(4);
        entry.pictureSeriesUid = query.text(5);
        entry.reportSeriesUid = query.text(6);
        // Confirmed objects are listed too, with their mark; ExaminationStudy::make leaves them
        // out.
        SqliteStatement objects(db, u"SELECT 种类, 序号, 实例UID, 已确认 FROM PACS发送对象 WHERE 发送 = ?1 "
                                    "ORDER BY 种类, 序号"_s);
        objects.bind(1, entry.id);
        while (objects.step())
            entry.objects.append({StudyToSend::Object::Kind(objects.integer(0)), objects.integer(1),
                                  objects.text(2), objects.integer(3) != 0});
        return entry;
    } catch (const SqliteError &) {
        return std::nullopt;
    }
}

std::optional<PacsOutbox::Status> PacsOutbox::status(const ItemIdentity &examination) const
{
    if (!m_database.isOpen())
        return std::nullopt;
    try {
        SqliteStatement query(
            m_database.connection().handle(),
            u"SELECT 状态, 原因 FROM PACS发送 WHERE 项目编号 = ?1 AND 项目名称 = ?2 AND 时间 = ?3"_s);
        query.bind(1, examination.number).bind(2, examination.name).bind(3, timeText(examination.time));
        if (!query.step())
            return std::nullopt;
        // The stored number is cast straight to State, so the enum must keep the order Waiting 0,
        // Sent 1, Failed 2 that the SQL here writes.
        return Status{State(query.integer(0)), query.text(1)};
    } catch (const SqliteError &) {
        return std::nullopt;
    }
}

int PacsOutbox::waitingCount() const
{
    if (!m_database.isOpen())
        return 0;
    try {
        // Failed entries count as waiting, since they will be tried again.
        SqliteStatement query(m_database.connection().handle(),
                              u"SELECT count(*) FROM PACS发送 WHERE 状态 <> 1"_s);
        query.step();
        return query.integer(0);
    } catch (const SqliteError &) {
        return 0;
    }
}
