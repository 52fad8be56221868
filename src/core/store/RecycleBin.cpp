#include "core/store/RecycleBin.h"

#include "core/store/ExaminationSchema.h"
#include "core/store/ItemRow.h"
#include "core/store/KeywordIndex.h"
#include "core/store/SqliteConnection.h"
#include "core/store/SqliteError.h"
#include "core/store/SqliteStatement.h"

#include <sqlite3.h>

#include <QSet>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace
{

const QString timeFormat = u"yyyy-MM-ddTHH:mm:ss"_s;
const QString recordId = u"记录"_s;

QString quotedList(const QStringList &names, const QString &prefix = {})
{
    QStringList quoted;
    for (const QString &name : names)
        quoted.append(prefix + ExaminationSchema::quoted(name));
    return quoted.join(u", "_s);
}

// The bin keeps every column the live table has, whatever version added it: a column the bin
// lacks is added before rows move. Returns the columns that move, without the record id.
QStringList mirroredColumns(SqliteConnection &connection, const QString &live, const QString &bin)
{
    QStringList moved = connection.columns(live);
    moved.removeAll(recordId);
    const QStringList kept = connection.columns(bin);
    for (const QString &column : moved) {
        if (!kept.contains(column))
            connection.execute(u"ALTER TABLE "_s + ExaminationSchema::quoted(bin) + u" ADD COLUMN "_s +
                               ExaminationSchema::quoted(column));
    }
    return moved;
}

// The columns both tables have: what a restore can put back.
QStringList sharedColumns(const SqliteConnection &connection, const QString &live, const QString &bin)
{
    QStringList shared;
    const QStringList kept = connection.columns(bin);
    for (const QString &column : connection.columns(live)) {
        if (column != recordId && kept.contains(column))
            shared.append(column);
    }
    return shared;
}

// A grouping item or an examination as it stood when it was deleted.
struct StoredItem {
    bool present = false;
    int key = -1;
    int number = 0;
    QString name;
    int image = ItemImage::closedFolder;
    bool expanded = false;
};

struct Entry {
    qint64 id = 0;
    StoredItem item;
    qint64 record = 0;
    StoredItem month;
    StoredItem year;
    QString time;
    QString name;
};

StoredItem storedAt(const SqliteStatement &row, int first)
{
    StoredItem item;
    item.present = !row.isNull(first);
    if (!item.present)
        return item;
    item.key = row.integer(first);
    item.number = row.integer(first + 1);
    item.name = row.text(first + 2);
    item.image = row.integer(first + 3);
    item.expanded = row.integer(first + 4) != 0;
    return item;
}

// Puts entries back one by one, keeping the tree in depth-first order and its positions
// without gaps: a key taken from a gap splits the gap, and where two items follow each other
// with no free key between them the later keys move up to make room.
class Restorer final
{
public:
    explicit Restorer(SqliteConnection &connection)
        : m_connection(connection), m_db(connection.handle()),
          m_contentColumns(
              sharedColumns(connection, ExaminationSchema::contentTable, RecycleBin::contentTable))
    {
    }

    AuditSubject restore(const Entry &entry, int room)
    {
        m_room = room;
        // The year and month found for the entry before stay its place while it is of the same
        // ones: nothing but this restore changes the file meanwhile, and it moves their keys itself.
        if (!m_group || m_group->year.key != entry.year.key || m_group->year.number != entry.year.number ||
            m_group->month.key != entry.month.key || m_group->month.number != entry.month.number) {
            const int yearKey = findYear(entry.year);
            m_group = Group{entry.year, entry.month, yearKey, findMonth(yearKey, entry.month)};
        }
        const int key = placeExamination(m_group->monthKey, entry);
        const int number = insertContent(entry);
        insertTreeRow(key, m_group->monthKey, entry.item, entry.record);
        return {number, entry.name};
    }

private:
    struct Group {
        StoredItem year;
        StoredItem month;
        int yearKey;
        int monthKey;
    };

    // One prepared statement per text, reset for each use.
    SqliteStatement &statement(const QString &sql)
    {
        auto &kept = m_statements[sql];
        if (!kept)
            kept = std::make_unique<SqliteStatement>(m_db, sql);
        else
            kept->reset();
        return *kept;
    }

    std::optional<int> optionalInteger(const QString &sql, int a, int b = 0)
    {
        SqliteStatement &query = statement(sql);
        query.bind(1, a).bind(2, b);
        if (!query.step() || query.isNull(0))
            return std::nullopt;
        return query.integer(0);
    }

    std::optional<int> previousKey(int key)
    {
        return optionalInteger(u"SELECT max(项目索引) FROM 项目树 WHERE 项目索引 < ?1"_s, key);
    }
    std::optional<int> nextKey(int key)
    {
        return optionalInteger(u"SELECT min(项目索引) FROM 项目树 WHERE 项目索引 > ?1"_s, key);
    }
    int lastKey() { return optionalInteger(u"SELECT max(项目索引) FROM 项目树"_s, 0).value_or(-1); }
    std::optional<int> parentOf(int key)
    {
        return optionalInteger(u"SELECT 父项索引 FROM 项目树 WHERE 项目索引 = ?1"_s, key);
    }
    bool isFree(int key) { return key >= 0 && !parentOf(key); }

    QString timeOf(int key)
    {
        SqliteStatement &query = statement(
            u"SELECT c.时间 FROM 项目树 t JOIN 检查内容 c ON c.记录 = t.记录 WHERE t.项目索引 = ?1"_s);
        query.bind(1, key);
        return query.step() ? query.text(0) : QString();
    }

    int subtreeEnd(int key)
    {
        const int parent = parentOf(key).value_or(-1);
        const auto next =
            optionalInteger(u"SELECT 项目索引 FROM 项目树 WHERE 项目索引 > ?1 AND 父项索引 <= ?2 "
                            "ORDER BY 项目索引 LIMIT 1"_s,
                            key, parent);
        if (!next)
            return lastKey();
        return previousKey(*next).value_or(key);
    }

    // Whether the item at `key` is the stored one, under that parent.
    bool stillHolds(int key, int parent, const StoredItem &stored)
    {
        SqliteStatement &query = statement(u"SELECT t.父项索引, t.项目名称, c.项目编号 FROM 项目树 t "
                                           "JOIN 检查内容 c ON c.记录 = t.记录 WHERE t.项目索引 = ?1"_s);
        query.bind(1, key);
        return query.step() && query.integer(0) == parent && query.text(1) == stored.name &&
               query.integer(2) == stored.number;
    }

    int findYear(const StoredItem &year)
    {
        if (year.present && stillHolds(year.key, -1, year))
            return year.key;
        // Otherwise the year of that name that saving would use: the last one.
        QList<std::pair<int, QString>> years;
        SqliteStatement &query =
            statement(u"SELECT 项目索引, 项目名称 FROM 项目树 WHERE 父项索引 = -1 ORDER BY 项目索引"_s);
        while (query.step())
            years.append({query.integer(0), query.text(1)});
        for (auto it = years.crbegin(); it != years.crend(); ++it) {
            if (it->second == year.name)
                return it->first;
        }
        return makeYear(year, years);
    }

    int findMonth(int yearKey, const StoredItem &month)
    {
        if (month.present && stillHolds(month.key, yearKey, month))
            return month.key;
        QList<std::pair<int, QString>> months;
        SqliteStatement &query = statement(u"SELECT 项目索引, 项目名称 FROM 项目树 WHERE 项目索引 > ?1 "
                                           "AND 项目索引 <= ?2 AND 父项索引 = ?1 ORDER BY 项目索引"_s);
        query.bind(1, yearKey).bind(2, subtreeEnd(yearKey));
        while (query.step())
            months.append({query.integer(0), query.text(1)});
        for (auto it = months.crbegin(); it != months.crend(); ++it) {
            if (it->second == month.name)
                return it->first;
        }
        return makeMonth(yearKey, month, months);
    }

    static int numberIn(const QString &name) { return name.chopped(1).toInt(); }

    int makeYear(const StoredItem &year, const QList<std::pair<int, QString>> &years)
    {
        int key = -1;
        if (year.present && isFree(year.key)) {
            const auto next = nextKey(year.key);
            if (!next || parentOf(*next) == -1)
                key = year.key;
        }
        if (key < 0) {
            // After the last year of an earlier number, or first of all.
            int after = -1;
            for (const auto &[yearKey, name] : years) {
                if (numberIn(name) < numberIn(year.name))
                    after = subtreeEnd(yearKey);
            }
            key = freeKeyAfter(after);
        }
        insertGroupingItem(key, -1, year);
        return key;
    }

    int makeMonth(int yearKey, const StoredItem &month, const QList<std::pair<int, QString>> &months)
    {
        int key = -1;
        if (month.present && month.key > yearKey && isFree(month.key)) {
            const int previous = previousKey(month.key).value_or(-1);
            const auto next = nextKey(month.key);
            const bool afterYearItems = previous == yearKey || parentOf(previous) == yearKey ||
                                        parentOf(parentOf(previous).value_or(-2)) == yearKey;
            const auto nextParent = next ? parentOf(*next) : std::nullopt;
            if (afterYearItems && (!next || nextParent == -1 || nextParent == yearKey))
                key = month.key;
        }
        if (key < 0) {
            int after = yearKey;
            for (const auto &[monthKey, name] : months) {
                if (numberIn(name) < numberIn(month.name))
                    after = subtreeEnd(monthKey);
            }
            key = freeKeyAfter(after);
        }
        insertGroupingItem(key, yearKey, month);
        return key;
    }

    int placeExamination(int monthKey, const Entry &entry)
    {
        // Back at its old key while that lies in the month, beside what was deleted with it or
        // between examinations saved since of earlier and later dates.
        const int old = entry.item.key;
        if (old > monthKey && isFree(old)) {
            const int previous = previousKey(old).value_or(-1);
            const auto next = nextKey(old);
            const bool afterEarlier =
                previous == monthKey || (parentOf(previous) == monthKey &&
                                         (m_placed.contains(previous) || timeOf(previous) <= entry.time));
            const bool beforeLater = !next || parentOf(*next) != monthKey || m_placed.contains(*next) ||
                                     timeOf(*next) >= entry.time;
            if (afterEarlier && beforeLater) {
                take(old);
                m_placed.insert(old);
                return old;
            }
        }
        // By its time among the month's examinations.
        SqliteStatement &query =
            statement(u"SELECT max(t.项目索引) FROM 项目树 t JOIN 检查内容 c ON c.记录 = t.记录 "
                      "WHERE t.项目索引 > ?1 AND t.项目索引 <= ?2 AND t.父项索引 = ?1 "
                      "AND c.时间 <= ?3"_s);
        query.bind(1, monthKey).bind(2, subtreeEnd(monthKey)).bind(3, entry.time);
        const int after = query.step() && !query.isNull(0) ? query.integer(0) : monthKey;
        const int key = freeKeyAfter(after);
        take(key);
        m_placed.insert(key);
        return key;
    }

    // The key right after `after`, made free when the next item holds it.
    int freeKeyAfter(int after)
    {
        const auto next = nextKey(after);
        if (next && *next == after + 1)
            makeRoom(*next, m_room);
        return after + 1;
    }

    // Moves every key from `first` on up by `room`; the keys left free become a gap.
    void makeRoom(int first, int room)
    {
        const auto run = [this](const QString &sql, int a, int b) {
            statement(sql).bind(1, a).bind(2, b).run();
        };
        // Through negative keys: a key moved up never meets one not yet moved.
        run(u"UPDATE 项目树 SET 项目索引 = -1 - 项目索引 WHERE 项目索引 >= ?1 AND ?2 = ?2"_s, first, room);
        run(u"UPDATE 项目树 SET 项目索引 = ?2 - 1 - 项目索引 WHERE 项目索引 < 0 AND ?1 = ?1"_s, first, room);
        run(u"UPDATE 项目树 SET 父项索引 = 父项索引 + ?2 WHERE 父项索引 >= ?1"_s, first, room);
        run(u"UPDATE 空位 SET 起 = -1 - 起, 止 = 止 + ?2 WHERE 起 >= ?1"_s, first, room);
        run(u"UPDATE 空位 SET 起 = ?2 - 1 - 起 WHERE 起 < 0 AND ?1 = ?1"_s, first, room);
        run(u"INSERT INTO 空位 (起, 止) VALUES (?1, ?1 + ?2 - 1)"_s, first, room);
        QSet<int> placed;
        for (const int key : std::as_const(m_placed))
            placed.insert(key >= first ? key + room : key);
        m_placed = placed;
        if (m_group && m_group->monthKey >= first)
            m_group->monthKey += room;
        if (m_group && m_group->yearKey >= first)
            m_group->yearKey += room;
    }

    // The free key is about to hold an item: it leaves its gap, or the keys skipped between the
    // end of the file and it become one.
    void take(int key)
    {
        SqliteStatement &gap =
            statement(u"SELECT 起, 止 FROM 空位 WHERE 起 <= ?1 ORDER BY 起 DESC LIMIT 1"_s);
        gap.bind(1, key);
        if (gap.step() && gap.integer(1) >= key) {
            const int first = gap.integer(0);
            const int last = gap.integer(1);
            statement(u"DELETE FROM 空位 WHERE 起 = ?1"_s).bind(1, first).run();
            SqliteStatement &insert = statement(u"INSERT INTO 空位 (起, 止) VALUES (?1, ?2)"_s);
            if (first < key)
                insert.bind(1, first).bind(2, key - 1).run();
            insert.reset();
            if (key < last)
                insert.bind(1, key + 1).bind(2, last).run();
            return;
        }
        const int end = lastKey();
        if (key > end + 1)
            statement(u"INSERT INTO 空位 (起, 止) VALUES (?1, ?2)"_s).bind(1, end + 1).bind(2, key - 1).run();
    }

    // The stored serial number while no record has it, else the next one.
    int freeNumber(int wanted)
    {
        if (wanted > 0 && !optionalInteger(u"SELECT 1 FROM 检查内容 WHERE 项目编号 = ?1"_s, wanted))
            return wanted;
        return optionalInteger(u"SELECT coalesce(max(项目编号), 0) + 1 FROM 检查内容"_s, 0).value_or(1);
    }

    void insertGroupingItem(int key, int parent, const StoredItem &stored)
    {
        take(key);
        const qint64 record = RecycleBin::nextRecordId(m_db);
        statement(u"INSERT INTO 检查内容 (记录, 项目编号) VALUES (?1, ?2)"_s)
            .bind(1, record)
            .bind(2, freeNumber(stored.number))
            .run();
        insertTreeRow(key, parent, stored, record);
        KeywordIndex::addRecord(m_db, record);
    }

    void insertTreeRow(int key, int parent, const StoredItem &stored, qint64 record)
    {
        statement(
            u"INSERT INTO 项目树 (项目索引, 父项索引, 图片索引, 选中图片索引, 展开项目, 项目名称, 记录) "
            "VALUES (?1, ?2, ?3, ?3 + 1, ?4, ?5, ?6)"_s)
            .bind(1, key)
            .bind(2, parent)
            .bind(3, stored.image)
            .bind(4, stored.expanded ? 1 : 0)
            .bind(5, stored.name)
            .bind(6, record)
            .run();
    }

    // The content under its old record id, which its picture kept in the picture table while
    // it was in the bin; no record takes an id a picture holds (see ExaminationStore).
    // Returns the serial number it has.
    int insertContent(const Entry &entry)
    {
        if (optionalInteger(u"SELECT 1 FROM 检查内容 WHERE 记录 = ?1"_s, int(entry.record)))
            throw SqliteError(SQLITE_CONSTRAINT, u"the record id of a binned examination is taken"_s);
        const int number = freeNumber(entry.item.number);
        statement(u"INSERT INTO 检查内容 (记录, "_s + quotedList(m_contentColumns) + u") SELECT ?2, "_s +
                  quotedList(m_contentColumns) + u" FROM 回收站内容 WHERE 序号 = ?1"_s)
            .bind(1, entry.id)
            .bind(2, entry.record)
            .run();
        if (number != entry.item.number)
            statement(u"UPDATE 检查内容 SET 项目编号 = ?2 WHERE 记录 = ?1"_s)
                .bind(1, entry.record)
                .bind(2, number)
                .run();
        return number;
    }

    SqliteConnection &m_connection;
    sqlite3 *m_db;
    QStringList m_contentColumns;
    std::map<QString, std::unique_ptr<SqliteStatement>> m_statements;
    std::optional<Group> m_group;
    // The examinations this restore put back, by key: the old order among them is kept.
    QSet<int> m_placed;
    int m_room = 1;
};

const QString entryColumns = u"b.序号, b.原索引, b.项目编号, b.项目名称, b.图片索引, b.展开项目, b.原记录, "
                             "b.月索引, b.月编号, b.月名称, b.月图片索引, b.月展开, b.年索引, b.年编号, "
                             "b.年名称, b.年图片索引, b.年展开, "
                             "c.时间, c.姓名"_s;

Entry entryFrom(const SqliteStatement &row)
{
    Entry entry;
    entry.id = row.integer64(0);
    entry.item = storedAt(row, 1);
    entry.record = row.integer64(6);
    entry.month = storedAt(row, 7);
    entry.year = storedAt(row, 12);
    entry.time = row.text(17);
    entry.name = row.text(18);
    return entry;
}

} // namespace

void RecycleBin::createTables(SqliteConnection &connection)
{
    connection.execute(
        u"CREATE TABLE IF NOT EXISTS 回收站 (序号 INTEGER PRIMARY KEY, 删除时间 TEXT NOT NULL, "
        "原索引 INTEGER NOT NULL, 项目编号 INTEGER NOT NULL, 项目名称 TEXT NOT NULL, "
        "图片索引 INTEGER NOT NULL, 展开项目 INTEGER NOT NULL, 原记录 INTEGER NOT NULL, "
        "月索引 INTEGER, 月编号 INTEGER, 月名称 TEXT, 月图片索引 INTEGER, 月展开 INTEGER, "
        "年索引 INTEGER, 年编号 INTEGER, 年名称 TEXT, 年图片索引 INTEGER, 年展开 INTEGER)"_s);
    connection.execute(u"CREATE TABLE IF NOT EXISTS 回收站内容 (序号 INTEGER PRIMARY KEY)"_s);
    mirroredColumns(connection, ExaminationSchema::contentTable, contentTable);
}

QList<AuditSubject> RecycleBin::moveIntoBin(SqliteConnection &connection, int firstKey, int lastKey,
                                            const QDateTime &now)
{
    createTables(connection);
    sqlite3 *db = connection.handle();
    SqliteStatement last(db, u"SELECT coalesce(max(序号), 0) FROM 回收站"_s);
    last.step();
    const qint64 before = last.integer64(0);

    SqliteStatement entries(
        db, u"INSERT INTO 回收站 (删除时间, 原索引, 项目编号, 项目名称, 图片索引, 展开项目, 原记录, "
            "月索引, 月编号, 月名称, 月图片索引, 月展开, 年索引, 年编号, 年名称, 年图片索引, 年展开) "
            "SELECT ?3, t.项目索引, c.项目编号, t.项目名称, t.图片索引, t.展开项目, t.记录, "
            "m.项目索引, mc.项目编号, m.项目名称, m.图片索引, m.展开项目, "
            "y.项目索引, yc.项目编号, y.项目名称, y.图片索引, y.展开项目 "
            "FROM 项目树 t JOIN 检查内容 c ON c.记录 = t.记录 "
            "LEFT JOIN 项目树 m ON m.项目索引 = t.父项索引 LEFT JOIN 检查内容 mc ON mc.记录 = m.记录 "
            "LEFT JOIN 项目树 y ON y.项目索引 = m.父项索引 LEFT JOIN 检查内容 yc ON yc.记录 = y.记录 "
            "WHERE t.项目索引 BETWEEN ?1 AND ?2 AND t.图片索引 < 4 ORDER BY t.项目索引"_s);
    entries.bind(1, firstKey).bind(2, lastKey).bind(3, now.toString(timeFormat)).run();

    // The texts move; the pictures, the bulk of the file, stay where they are under the record
    // id the entry keeps, out of sight of everything that reads the tree.
    const QStringList columns = mirroredColumns(connection, ExaminationSchema::contentTable, contentTable);
    SqliteStatement copy(db, u"INSERT INTO 回收站内容 (序号, "_s + quotedList(columns) +
                                 u") SELECT b.序号, "_s + quotedList(columns, u"x."_s) +
                                 u" FROM 回收站 b JOIN 检查内容 x ON x.记录 = b.原记录 WHERE b.序号 > ?1"_s);
    copy.bind(1, before).run();

    QList<AuditSubject> moved;
    SqliteStatement query(db, u"SELECT b.项目编号, c.姓名 FROM 回收站 b JOIN 回收站内容 c ON c.序号 = b.序号 "
                              "WHERE b.序号 > ?1 ORDER BY b.序号"_s);
    query.bind(1, before);
    while (query.step())
        moved.append({query.integer(0), query.text(1)});
    return moved;
}

QList<AuditSubject> RecycleBin::moveOutOfBin(SqliteConnection &connection, const QList<qint64> &ids)
{
    createTables(connection);
    // The entries named as one JSON array: one statement reads them, one removes them.
    QStringList numbers;
    for (const qint64 id : ids)
        numbers.append(QString::number(id));
    const QString chosenIds = u'[' + numbers.join(u',') + u']';
    QList<Entry> chosen;
    {
        SqliteStatement query(connection.handle(), u"SELECT "_s + entryColumns +
                                                       u" FROM 回收站 b JOIN 回收站内容 c ON c.序号 = b.序号 "
                                                       "WHERE b.序号 IN (SELECT value FROM json_each(?1))"_s);
        query.bind(1, chosenIds);
        while (query.step())
            chosen.append(entryFrom(query));
    }
    // In their old tree order, so that each finds the ones before it back in place.
    std::stable_sort(chosen.begin(), chosen.end(), [](const Entry &a, const Entry &b) {
        return std::pair(a.item.key, a.id) < std::pair(b.item.key, b.id);
    });
    Restorer restorer(connection);
    QList<AuditSubject> restored;
    for (qsizetype i = 0; i < chosen.size(); ++i)
        restored.append(restorer.restore(chosen.at(i), int(chosen.size() - i) + 2));
    for (const QString &table : {entryTable, contentTable}) {
        SqliteStatement remove(connection.handle(),
                               u"DELETE FROM "_s + ExaminationSchema::quoted(table) +
                                   u" WHERE 序号 IN (SELECT value FROM json_each(?1))"_s);
        remove.bind(1, chosenIds).run();
    }
    return restored;
}

QList<AuditSubject> RecycleBin::purge(SqliteConnection &connection, const QDateTime &before)
{
    if (!connection.tableExists(entryTable))
        return {};
    sqlite3 *db = connection.handle();
    const QString cutoff = before.toString(timeFormat);
    QList<AuditSubject> purged;
    SqliteStatement query(db, u"SELECT b.项目编号, c.姓名 FROM 回收站 b JOIN 回收站内容 c ON c.序号 = b.序号 "
                              "WHERE b.删除时间 < ?1 ORDER BY b.序号"_s);
    query.bind(1, cutoff);
    while (query.step())
        purged.append({query.integer(0), query.text(1)});
    KeywordIndex::removeBinned(db, before);
    // Each picture row stays, emptied, to hold its record id: nextRecordId never gives an id an
    // examination had to another, so an identity kept from before can only find that examination.
    SqliteStatement pictures(db, u"UPDATE 检查图象 SET 图象 = NULL WHERE 记录 IN "
                                 "(SELECT 原记录 FROM 回收站 WHERE 删除时间 < ?1)"_s);
    pictures.bind(1, cutoff).run();
    SqliteStatement contents(
        db, u"DELETE FROM 回收站内容 WHERE 序号 IN (SELECT 序号 FROM 回收站 WHERE 删除时间 < ?1)"_s);
    contents.bind(1, cutoff).run();
    SqliteStatement remove(db, u"DELETE FROM 回收站 WHERE 删除时间 < ?1"_s);
    remove.bind(1, cutoff).run();
    return purged;
}

QList<BinEntry> RecycleBin::entries(const SqliteConnection &connection)
{
    if (!connection.tableExists(entryTable))
        return {};
    SqliteStatement query(connection.handle(),
                          u"SELECT b.序号, b.删除时间, b.项目编号, b.项目名称, c.姓名, c.时间 FROM 回收站 b "
                          "JOIN 回收站内容 c ON c.序号 = b.序号 ORDER BY b.删除时间 DESC, b.序号"_s);
    QList<BinEntry> found;
    while (query.step()) {
        BinEntry entry;
        entry.id = query.integer64(0);
        entry.deletedAt = QDateTime::fromString(query.text(1), timeFormat);
        entry.number = query.integer(2);
        entry.itemName = query.text(3);
        entry.name = query.text(4);
        if (!query.isNull(5))
            entry.time = QDateTime::fromString(query.text(5), timeFormat);
        found.append(entry);
    }
    return found;
}

qint64 RecycleBin::nextRecordId(sqlite3 *db)
{
    // An examination in the bin keeps its words in the keyword index under its id, even one
    // whose picture row is missing.
    const bool binned = SqliteStatement(db, u"SELECT 1 FROM sqlite_master WHERE name = '回收站'"_s).step();
    SqliteStatement query(
        db, u"SELECT max(coalesce((SELECT max(记录) FROM 检查内容), 0), "
            "coalesce((SELECT max(记录) FROM 检查图象), 0)"_s +
                (binned ? u", coalesce((SELECT max(原记录) FROM 回收站), 0)"_s : QString()) + u") + 1"_s);
    query.step();
    return query.integer64(0);
}
