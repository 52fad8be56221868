#include "core/store/SqliteConnection.h"

#include "core/store/SqliteError.h"
#include "core/store/SqliteStatement.h"

#include <QStringList>
#include <QUrl>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace
{
constexpr int busyTimeoutMs = 5000;
} // namespace

SqliteConnection::~SqliteConnection()
{
    close();
}

bool SqliteConnection::open(const QString &path, Mode mode)
{
    close();
    int flags = SQLITE_OPEN_READONLY;
    QByteArray name = path.toUtf8();
    if (mode == Mode::Immutable) {
        // Only a URI can say "immutable"; the path is percent-encoded so that "?" and "#"
        // in a file name stay part of the name.
        flags |= SQLITE_OPEN_URI;
        name = QUrl::fromLocalFile(path).toEncoded() + QByteArrayLiteral("?immutable=1");
    } else if (mode == Mode::ReadWrite)
        flags = SQLITE_OPEN_READWRITE;
    else if (mode == Mode::Create)
        flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    // Other modes open by plain path: a URI would read "?" and "#" in a file name as its own syntax.
    if (sqlite3_open_v2(name.constData(), &m_db, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        close();
        return false;
    }
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, busyTimeoutMs);
    return true;
}

void SqliteConnection::close()
{
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
}

void SqliteConnection::execute(const QString &sql)
{
    char *message = nullptr;
    const int code = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    if (code != SQLITE_OK) {
        const QString text = QString::fromUtf8(message ? message : sqlite3_errmsg(m_db));
        sqlite3_free(message);
        throw SqliteError(code, text);
    }
}

namespace
{
// A checkpoint never waits for a reader of another connection (a backup or a check running
// beside the window): what it cannot copy now stays safe in the log, and the next commit, the
// settling after the reader or the close copies it.
int checkpointNow(sqlite3 *db, const char *schema)
{
    sqlite3_busy_timeout(db, 0);
    const int code = sqlite3_wal_checkpoint_v2(db, schema, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    sqlite3_busy_timeout(db, busyTimeoutMs);
    return code;
}

int settle(void *, sqlite3 *db, const char *schema, int)
{
    checkpointNow(db, schema);
    return SQLITE_OK;
}
} // namespace

bool SqliteConnection::checkpoint()
{
    return checkpointNow(m_db, nullptr) == SQLITE_OK;
}

void SqliteConnection::settleEveryCommit()
{
    sqlite3_wal_hook(m_db, &settle, nullptr);
}

bool SqliteConnection::tableExists(const QString &name) const
{
    SqliteStatement query(m_db, u"SELECT 1 FROM sqlite_master WHERE name = ?1"_s);
    query.bind(1, name);
    return query.step();
}

QStringList SqliteConnection::columns(const QString &tableOrView) const
{
    SqliteStatement query(m_db, u"SELECT name FROM pragma_table_info(?1) ORDER BY cid"_s);
    query.bind(1, tableOrView);
    QStringList names;
    while (query.step())
        names.append(query.text(0));
    return names;
}
