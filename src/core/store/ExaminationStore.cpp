/*
 * Reads and changes the items of the open database: files an examination under its year and month,
 * deletes blocks of items, and looks up and counts items by identity. Most reads go through
 * reading, which turns an SQLite error into a fallback, and changes go through inTransaction,
 * which commits only when the change returns a value. Inside, items are found by stored keys that
 * stay fixed, and a PositionMap turns these into positions. Years, months and examinations share
 * one table in file order, an item after its parent, and the subtree and count rules rest on that
 * order.
 */
#include "core/store/ExaminationStore.h"

#include "core/platform/Clock.h"
#include "core/store/ExaminationDatabase.h"
#include "core/store/ItemNames.h"
#include "core/store/KeywordIndex.h"
#include "core/store/PositionMap.h"
#include "core/store/SqliteError.h"
#include "core/store/SqliteStatement.h"
#include "core/store/SqliteTransaction.h"
#include "core/text/TextNormalise.h"

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace
{

// Whole seconds without a zone, used for writing and reading alike; a change here would make times
// already stored unreadable.
const QString timeFormat = u"yyyy-MM-ddTHH:mm:ss"_s;

const QString treeQuery = u"SELECT 项目索引, 父项索引, 项目名称, 图片索引, 选中图片索引, 展开项目, 记录 "
                          "FROM 项目树 ORDER BY 项目索引"_s;

// recordFrom reads these columns by number: a column added before 记录 moves the record id away from
// 26. The closing space lets callers append their WHERE clause.
const QString recordQuery =
    u"SELECT c.项目编号, t.项目索引, t.父项索引, t.项目名称, t.图片索引, t.选中图片索引, t.展开项目, "
    "c.姓名, c.性别, c.年龄单位, c.年龄, c.地址标识, c.地址, c.送检科室, c.描述, c.诊断, c.备注, "
    "c.送检医师, c.检查医师, c.时间, p.图象, c.患者编号, c.出生日期, c.检查号, c.检查实例号, c.原始姓名, "
    "t.记录 "
    "FROM 项目树 t JOIN 检查内容 c ON c.记录 = t.记录 LEFT JOIN 检查图象 p ON p.记录 = t.记录 "_s;

ItemRow itemFrom(const SqliteStatement &row, int first, int recordColumn)
{
    return ItemRow{row.integer(first),         row.integer(first + 1), row.text(first + 2),
                   row.integer(first + 3),     row.integer(first + 4), row.integer(first + 5) != 0,
                   row.integer64(recordColumn)};
}

ExaminationRecord recordFrom(const SqliteStatement &row)
{
    ExaminationRecord record;
    record.number = row.integer(0);
    record.item = itemFrom(row, 1, 26);
    Examination &e = record.examination;
    e.name = row.text(7);
    e.sex = row.integer(8);
    e.ageUnit = row.integer(9);
    e.age = row.text(10);
    e.addressKind = row.integer(11);
    e.address = row.text(12);
    e.department = row.text(13);
    e.findings = row.text(14);
    e.impression = row.text(15);
    e.remarks = row.text(16);
    e.referringPhysician = row.text(17);
    e.examiningPhysician = row.text(18);
    // Year and month items, and examinations saved without a valid time, have a null here and keep
    // an invalid time.
    if (!row.isNull(19))
        e.time = QDateTime::fromString(row.text(19), timeFormat);
    e.picture = row.blob(20);
    e.worklist.patientId = row.text(21);
    e.worklist.birthDate = QDate::fromString(row.text(22), Qt::ISODate);
    e.worklist.accessionNumber = row.text(23);
    e.worklist.studyInstanceUid = row.text(24);
    e.worklist.personName = row.text(25);
    return record;
}

int singleInteger(sqlite3 *db, const QString &sql, int a = 0, int b = 0, int fallback = -1)
{
    SqliteStatement query(db, sql);
    query.bind(1, a).bind(2, b);
    // max() over an empty table still returns a row, holding null, so the null test is what brings
    // in the fallback.
    return query.step() && !query.isNull(0) ? query.integer(0) : fallback;
}

// Inside this file items are addressed by their stored keys (see PositionMap); the interface
// names them by identity, and the rows it returns carry positions, converted at its edge.
ItemRow withPositions(ItemRow stored, const PositionMap &map)
{
    stored.position = map.positionOf(stored.position);
    stored.parent = map.parentPositionOf(stored.parent);
    return stored;
}

// The record that meets the condition on its one bound value.
std::optional<ExaminationRecord> readRecord(sqlite3 *db, const QString &condition, qint64 value)
{
    SqliteStatement query(db, recordQuery + condition);
    query.bind(1, value);
    if (!query.step())
        return std::nullopt;
    ExaminationRecord record = recordFrom(query);
    record.item = withPositions(record.item, PositionMap::load(db));
    return record;
}

int lastNumber(sqlite3 *db)
{
    return singleInteger(db, u"SELECT max(项目编号) FROM 检查内容"_s, 0, 0, 0);
}

int lastKey(sqlite3 *db)
{
    // An empty tree gives -1, so the first item appended gets key 0.
    return singleInteger(db, u"SELECT max(项目索引) FROM 项目树"_s);
}

struct NamedItem {
    int key = -1;
    QString name;
};

std::optional<NamedItem> lastItemUnder(sqlite3 *db, int parentKey)
{
    // The scan runs backwards from the end and stops at the first hit: the last year, or
    // the last month of the last year, lies near the end of the file.
    SqliteStatement query(db, u"SELECT 项目索引, 项目名称 FROM 项目树 WHERE 父项索引 = ?1 "
                              "AND 项目索引 > ?1 ORDER BY 项目索引 DESC LIMIT 1"_s);
    // The bound 项目索引 > ?1 ends the backward scan at the parent when it has no children; for years
    // the parent is -1, which lies below the first key.
    query.bind(1, parentKey);
    if (!query.step())
        return std::nullopt;
    return NamedItem{query.integer(0), query.text(1)};
}

// Fills parameters 2 to 19 of the long INSERT in insertItem, which binds 1 and 20 itself; the
// numbers must stay in step with its column list. Spaces are removed here as well, so what is
// stored does not depend on the caller having done it.
void writeExamination(SqliteStatement &insert, const Examination &e)
{
    insert.bind(2, withoutSpaces(e.name))
        .bind(3, e.sex)
        .bind(4, e.ageUnit)
        .bind(5, withoutSpaces(e.age))
        .bind(6, e.addressKind)
        .bind(7, withoutSpaces(e.address))
        .bind(8, withoutSpaces(e.department))
        .bind(9, e.findings)
        .bind(10, e.impression)
        .bind(11, e.remarks)
        .bind(12, withoutSpaces(e.referringPhysician))
        .bind(13, withoutSpaces(e.examiningPhysician));
    if (e.time.isValid())
        insert.bind(14, e.time.toString(timeFormat));
    else
        insert.bindNull(14);
    insert.bind(15, e.worklist.patientId)
        .bind(16, e.worklist.birthDate.isValid() ? e.worklist.birthDate.toString(Qt::ISODate) : QString())
        .bind(17, e.worklist.accessionNumber)
        .bind(18, e.worklist.studyInstanceUid)
        .bind(19, e.worklist.personName);
}

// Appends one item inside the caller's transaction and returns its key: the content row
// first, whose id the tree row and the picture row then carry.
int insertItem(sqlite3 *db, int parentKey, const QString &name, int image, const Examination *examination)
{
    // Highest number plus one: after the last item is deleted its number can be given out again,
    // so a number alone does not name an item for good.
    const int number = singleInteger(db, u"SELECT max(项目编号) FROM 检查内容"_s, 0, 0, 0) + 1;
    const int key = lastKey(db) + 1;
    // The picture of a deleted examination stays in 检查图象 under its record id, which is the primary
    // key there, so a new id must not meet one the bin still holds.
    const qint64 id = RecycleBin::nextRecordId(db);
    SqliteStatement content(
        db, examination
                ? u"INSERT INTO 检查内容 (项目编号, 姓名, 性别, 年龄单位, 年龄, 地址标识, 地址, "
                  "送检科室, 描述, 诊断, 备注, 送检医师, 检查医师, 时间, 患者编号, 出生日期, 检查号, "
                  "检查实例号, 原始姓名, 记录) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, "
                  "?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20)"_s
                : u"INSERT INTO 检查内容 (项目编号, 记录) VALUES (?1, ?20)"_s);
    // Both statements use ?20 for the record id, so this line serves either; the short one leaves
    // the other columns to their defaults.
    content.bind(1, number).bind(20, id);
    if (examination)
        writeExamination(content, *examination);
    content.run();

    SqliteStatement tree(db, u"INSERT INTO 项目树 (项目索引, 父项索引, 图片索引, 选中图片索引, 展开项目, "
                             "项目名称, 记录) VALUES (?1, ?2, ?3, ?4, 0, ?5, ?6)"_s);
    tree.bind(1, key).bind(2, parentKey).bind(3, image).bind(4, image + 1).bind(5, name).bind(6, id).run();
    if (examination) {
        SqliteStatement picture(db, u"INSERT INTO 检查图象 (记录, 图象) VALUES (?1, ?2)"_s);
        picture.bind(1, id).bindBlob(2, examination->picture).run();
    }
    KeywordIndex::addRecord(db, id);
    return key;
}

// Files an examination under the last year and month, or new ones; returns the keys of the
// items it appended, the examination last.
QList<int> fileExamination(sqlite3 *db, const Examination &examination)
{
    // Only the last year, and the last month in it, are compared. If the file ends with 2024 and
    // an examination of 2023 is filed, a new 2023 item is appended, and the next one of 2024
    // starts another 2024. Years and months of one value can therefore occur more than once.
    const QDate date = examination.time.date();
    const QString yearName = ItemNames::year(date);
    const QString monthName = ItemNames::month(date);
    int yearKey = -1;
    int monthKey = -1;
    if (const auto year = lastItemUnder(db, -1); year && year->name == yearName) {
        yearKey = year->key;
        if (const auto month = lastItemUnder(db, year->key); month && month->name == monthName)
            monthKey = month->key;
    }
    QList<int> added;
    if (yearKey < 0) {
        yearKey = insertItem(db, -1, yearName, ItemImage::closedFolder, nullptr);
        added.append(yearKey);
    }
    if (monthKey < 0) {
        monthKey = insertItem(db, yearKey, monthName, ItemImage::closedFolder, nullptr);
        added.append(monthKey);
    }
    const int image = examination.sex == Examination::Male ? ItemImage::male : ItemImage::female;
    added.append(insertItem(db, monthKey, ItemNames::examination(date, withoutSpaces(examination.name)),
                            image, &examination));
    return added;
}

// The item under that key, with keys for its position and parent.
std::optional<ItemRow> readItem(sqlite3 *db, int key)
{
    SqliteStatement query(db, u"SELECT 项目索引, 父项索引, 项目名称, 图片索引, 选中图片索引, 展开项目, 记录 "
                              "FROM 项目树 WHERE 项目索引 = ?1"_s);
    query.bind(1, key);
    if (!query.step())
        return std::nullopt;
    return itemFrom(query, 0, 6);
}

std::optional<ItemIdentity> identityOf(sqlite3 *db, int key)
{
    // Read back from the stored rows, so that the time is the one in the file, in whole seconds.
    SqliteStatement query(db, u"SELECT c.项目编号, t.项目名称, c.时间 FROM 项目树 t "
                              "JOIN 检查内容 c ON c.记录 = t.记录 WHERE t.项目索引 = ?1"_s);
    query.bind(1, key);
    if (!query.step())
        return std::nullopt;
    ItemIdentity identity{query.integer(0), query.text(1), {}};
    if (!query.isNull(2))
        identity.time = QDateTime::fromString(query.text(2), timeFormat);
    return identity;
}

// The key of the last record of the item's subtree. Keys rise with positions, so the
// rule reads the same on keys: the first later record at the item's level or above ends
// the subtree.
int subtreeEndKey(sqlite3 *db, const ItemRow &stored)
{
    // Take year 0, month 1 below it, examinations 2 and 3 in the month, and a second year 4. The
    // month has parent 0: the first later item with a parent of 0 or less is 4, so its subtree
    // ends at 3. For examination 2 the search stops at 3 and the end is 2 itself.
    SqliteStatement next(db, u"SELECT 项目索引 FROM 项目树 WHERE 项目索引 > ?1 AND 父项索引 <= ?2 "
                             "ORDER BY 项目索引 LIMIT 1"_s);
    next.bind(1, stored.position).bind(2, stored.parent);
    if (!next.step())
        return lastKey(db);
    // Not simply the found key less one, as that key may lie in a gap.
    return singleInteger(db, u"SELECT max(项目索引) FROM 项目树 WHERE 项目索引 < ?1"_s, next.integer(0));
}

QList<int> keyList(SqliteStatement &query)
{
    QList<int> keys;
    while (query.step())
        keys.append(query.integer(0));
    return keys;
}

// The stored keys of the items of that identity, in file order: one examination, or every year
// or month of that value.
QList<int> keysOf(sqlite3 *db, const ItemKey &key)
{
    switch (key.kind) {
    case ItemKey::Kind::Examination: {
        // Images below 4 belong to examinations and those from 4 up to folders, so the record id
        // of a year or month finds nothing.
        SqliteStatement query(db, u"SELECT 项目索引 FROM 项目树 WHERE 记录 = ?1 AND 图片索引 < 4"_s);
        query.bind(1, key.record);
        return keyList(query);
    }
    case ItemKey::Kind::Year: {
        SqliteStatement query(db, u"SELECT 项目索引 FROM 项目树 WHERE 父项索引 = -1 AND 图片索引 >= 4 "
                                  "AND 项目名称 = ?1 ORDER BY 项目索引"_s);
        query.bind(1, ItemNames::yearName(key.year));
        return keyList(query);
    }
    case ItemKey::Kind::Month: {
        QList<int> months;
        // A year can occur several times, and the months are collected from each occurrence; the
        // subtree end keeps the scan inside that year.
        for (const int year : keysOf(db, ItemKey::ofYear(key.year))) {
            const auto stored = readItem(db, year);
            SqliteStatement query(
                db, u"SELECT 项目索引 FROM 项目树 WHERE 项目索引 > ?1 AND 项目索引 <= ?2 "
                    "AND 父项索引 = ?1 AND 图片索引 >= 4 AND 项目名称 = ?3 ORDER BY 项目索引"_s);
            query.bind(1, year).bind(2, subtreeEndKey(db, *stored)).bind(3, ItemNames::monthName(key.month));
            months.append(keyList(query));
        }
        return months;
    }
    case ItemKey::Kind::None:
        break;
    }
    return {};
}

// Removes the block's items; their pictures stay for the recycle bin (see RecycleBin).
void removeBlock(sqlite3 *db, int firstKey, int lastKeyOfBlock)
{
    KeywordIndex::removeGroupingItems(db, firstKey, lastKeyOfBlock);
    // The tree rows go last, because this delete and the next find their record ids through the
    // tree.
    SqliteStatement content(db, u"DELETE FROM 检查内容 WHERE 记录 IN (SELECT 记录 FROM 项目树 "
                                "WHERE 项目索引 BETWEEN ?1 AND ?2)"_s);
    content.bind(1, firstKey).bind(2, lastKeyOfBlock).run();
    SqliteStatement folders(db, u"DELETE FROM 检查图象 WHERE 记录 IN (SELECT 记录 FROM 项目树 "
                                "WHERE 项目索引 BETWEEN ?1 AND ?2 AND 图片索引 >= 4)"_s);
    folders.bind(1, firstKey).bind(2, lastKeyOfBlock).run();
    SqliteStatement remove(db, u"DELETE FROM 项目树 WHERE 项目索引 BETWEEN ?1 AND ?2"_s);
    remove.bind(1, firstKey).bind(2, lastKeyOfBlock).run();
}

// Records the removed keys as one gap, swallowing the gaps inside them. Where no item
// follows, no gap is kept: the next key appended takes up where the file now ends.
void recordGap(sqlite3 *db, int firstKey, int lastKeyOfBlock)
{
    // Must run after removeBlock, since lastKey has to see the shortened tree. Deleting keys 3 to
    // 9 over an older gap 5 to 6 leaves the single gap 3 to 9, so no removed key is counted twice.
    SqliteStatement inside(db, u"DELETE FROM 空位 WHERE 起 BETWEEN ?1 AND ?2"_s);
    inside.bind(1, firstKey).bind(2, lastKeyOfBlock).run();
    const int end = lastKey(db);
    if (end < lastKeyOfBlock) {
        // An older gap just before the deleted tail would now lie behind the last item. With keys
        // 0 to 2 and 5 and a gap 3 to 4, deleting 5 drops that gap too, and the next item takes
        // key 3.
        SqliteStatement tail(db, u"DELETE FROM 空位 WHERE 起 > ?1"_s);
        tail.bind(1, end).run();
        return;
    }
    SqliteStatement gap(db, u"INSERT INTO 空位 (起, 止) VALUES (?1, ?2)"_s);
    gap.bind(1, firstKey).bind(2, lastKeyOfBlock).run();
}

// Runs change in one transaction and returns its optional. An empty optional, like an SqliteError,
// means that nothing is committed; it is also the answer when the database is closed or the file
// was changed outside. change(nullptr) stands in decltype only and is not run.
template <typename Change>
auto inTransaction(ExaminationDatabase &database, Change change) -> decltype(change(nullptr))
{
    // A file put in place of the one this connection wrote would take the cached pages of
    // this connection into it: nothing is written there.
    if (!database.isOpen() || !database.isAsLastWritten())
        return std::nullopt;
    try {
        SqliteTransaction transaction(database.connection());
        auto result = change(database.connection().handle());
        if (result) {
            transaction.commit();
            // Without this the next isAsLastWritten would take this program's own commit for a
            // change from outside.
            database.noteWritten();
        }
        return result;
    } catch (const SqliteError &) {
        return std::nullopt;
    }
}

// Runs a read; a failure reads as the fallback.
template <typename Read, typename Result>
Result reading(const ExaminationDatabase &database, Result fallback, Read read)
{
    // Reads ask only whether a file is open; one changed outside is still read here, while changes
    // to it are refused.
    if (!database.isOpen())
        return fallback;
    try {
        return read(database.connection().handle());
    } catch (const SqliteError &) {
        return fallback;
    }
}

} // namespace

// Keeps a reference, so the database object must outlive the store.
ExaminationStore::ExaminationStore(ExaminationDatabase &database) : m_database(database) {}

QList<ItemRow> ExaminationStore::treeRows() const
{
    return reading(m_database, QList<ItemRow>(), [](sqlite3 *db) {
        const PositionMap map = PositionMap::load(db);
        QList<ItemRow> rows;
        SqliteStatement query(db, treeQuery);
        while (query.step())
            rows.append(withPositions(itemFrom(query, 0, 6), map));
        return rows;
    });
}

std::optional<TreeRows> ExaminationStore::readTree() const
{
    return reading(m_database, std::optional<TreeRows>(), [](sqlite3 *db) -> std::optional<TreeRows> {
        const PositionMap map = PositionMap::load(db);
        TreeRows rows;
        SqliteStatement query(db, treeQuery);
        while (query.step()) {
            // TreeRows is given no position, so a row's place in it has to be its position. A key
            // that maps elsewhere makes the whole read fail rather than shift the rows.
            if (map.positionOf(query.integer(0)) != rows.size())
                return std::nullopt;
            rows.append(map.parentPositionOf(query.integer(1)), query.utf8(2), query.integer(3),
                        query.integer(4), query.integer(5) != 0, query.integer64(6));
        }
        return rows;
    });
}

int ExaminationStore::recordCount() const
{
    // The position of the last item plus one: with last key 10 and keys 3 to 5 removed it is 8.
    // Years and months are counted too.
    return reading(m_database, 0,
                   [](sqlite3 *db) { return PositionMap::load(db).positionOf(lastKey(db)) + 1; });
}

std::optional<ItemRow> ExaminationStore::item(const ItemKey &key) const
{
    return reading(m_database, std::optional<ItemRow>(), [&key](sqlite3 *db) -> std::optional<ItemRow> {
        const QList<int> keys = keysOf(db, key);
        // Where a year or month occurs more than once, the last one in the file is returned.
        const auto stored = keys.isEmpty() ? std::nullopt : readItem(db, keys.last());
        if (!stored)
            return std::nullopt;
        return withPositions(*stored, PositionMap::load(db));
    });
}

std::optional<ExaminationRecord> ExaminationStore::record(const ItemKey &key) const
{
    if (!key.isExamination())
        return std::nullopt;
    return reading(m_database, std::optional<ExaminationRecord>(), [&key](sqlite3 *db) {
        return readRecord(db, u"WHERE t.记录 = ?1 AND t.图片索引 < 4"_s, key.record);
    });
}

bool ExaminationStore::readExaminations(int batch, const TakeExaminations &take) const
{
    // Hands the records over in file order in groups of batch, so that the pictures of the whole
    // file are not held at once. A false from take ends the read with false; an SQLite error gives
    // false as well.
    try {
        SqliteStatement query(m_database.connection().handle(),
                              recordQuery + u"WHERE t.图片索引 < 4 ORDER BY t.项目索引"_s);
        QList<ExaminationRecord> records;
        while (query.step()) {
            records.append(recordFrom(query));
            if (records.size() < batch)
                continue;
            if (!take(records))
                return false;
            records.clear();
        }
        // The rest that did not fill a batch; with no examinations at all, take is not called and
        // the result is true.
        return records.isEmpty() || take(records);
    } catch (const SqliteError &) {
        return false;
    }
}

int ExaminationStore::examinationCount() const
{
    try {
        return singleInteger(
            m_database.connection().handle(),
            u"SELECT count(*) FROM 项目树 t JOIN 检查内容 c ON c.记录 = t.记录 WHERE t.图片索引 < 4"_s);
    } catch (const SqliteError &) {
        return -1;
    }
}

std::optional<ExaminationRecord> ExaminationStore::lastRecord() const
{
    // The last item may be a year or month, for instance when its only examination was deleted.
    return reading(m_database, std::optional<ExaminationRecord>(),
                   [](sqlite3 *db) { return readRecord(db, u"WHERE t.项目索引 = ?1"_s, lastKey(db)); });
}

std::optional<SaveResult> ExaminationStore::save(const Examination &examination)
{
    return save(examination, {});
}

std::optional<SaveResult> ExaminationStore::save(const Examination &examination,
                                                 const AlongWithSave &alongWith)
{
    return inTransaction(m_database, [&](sqlite3 *db) -> std::optional<SaveResult> {
        const QList<int> added = fileExamination(db, examination);
        // The callback works in the same transaction, after the examination is filed: an
        // SqliteError thrown in it takes the save back too.
        if (alongWith) {
            const auto saved = identityOf(db, added.last());
            if (!saved)
                return std::nullopt;
            alongWith(db, *saved);
        }
        // The examination was appended last with the highest number, so lastNumber is its number.
        AuditTrail::append(db, m_database.path(), withoutSpaces(examination.examiningPhysician),
                           AuditTrail::Action::save, {{lastNumber(db), withoutSpaces(examination.name)}});
        const PositionMap map = PositionMap::load(db);
        SaveResult result;
        for (const int key : added) {
            const auto stored = readItem(db, key);
            if (!stored)
                return std::nullopt;
            result.added.append(withPositions(*stored, map));
        }
        result.examination = ItemKey::ofExamination(result.added.last().record);
        return result;
    });
}

std::optional<QList<BinEntry>> ExaminationStore::binEntries() const
{
    return reading(m_database, std::optional<QList<BinEntry>>(),
                   [this](sqlite3 *) { return std::optional(RecycleBin::entries(m_database.connection())); });
}

std::optional<int> ExaminationStore::restoreFromBin(const QList<qint64> &entries)
{
    // The move and its audit entry are committed together or not at all; the result is the number
    // of entries restored.
    return inTransaction(m_database, [&](sqlite3 *db) -> std::optional<int> {
        const QList<AuditSubject> restored = RecycleBin::moveOutOfBin(m_database.connection(), entries);
        AuditTrail::append(db, m_database.path(), m_database.physician(), AuditTrail::Action::restoreFromBin,
                           restored);
        return int(restored.size());
    });
}

std::optional<int> ExaminationStore::purgeBin(const QDateTime &before)
{
    return inTransaction(m_database, [&](sqlite3 *db) -> std::optional<int> {
        const QList<AuditSubject> purged = RecycleBin::purge(m_database.connection(), before);
        AuditTrail::append(db, m_database.path(), m_database.physician(), AuditTrail::Action::purge, purged);
        return int(purged.size());
    });
}

bool ExaminationStore::saveAll(const QList<Examination> &examinations)
{
    // All examinations are filed or none. They are appended in list order, so a list that jumps
    // between years or months makes repeated year and month items.
    const auto saved = inTransaction(m_database, [&](sqlite3 *db) -> std::optional<bool> {
        for (const Examination &examination : examinations)
            fileExamination(db, examination);
        return true;
    });
    return saved.has_value();
}

std::optional<DeleteResult> ExaminationStore::deleteItem(const ItemKey &key)
{
    return inTransaction(m_database, [&](sqlite3 *db) -> std::optional<DeleteResult> {
        const QList<int> keys = keysOf(db, key);
        DeleteResult result;
        // Nothing of that identity is left: still a success, told by gone, and no audit entry is
        // written.
        result.gone = keys.isEmpty();
        QList<AuditSubject> binned;
        // The keys can be collected once up front, because deleting one block does not change the
        // keys of the others.
        for (const int firstKey : keys) {
            const auto removed = readItem(db, firstKey);
            if (!removed)
                return std::nullopt;
            const int endKey = subtreeEndKey(db, *removed);
            // The order counts: the bin takes the items while their rows exist, then the rows are
            // removed, then the gap is recorded from the shortened tree.
            binned.append(RecycleBin::moveIntoBin(m_database.connection(), firstKey, endKey, Clock::now()));
            removeBlock(db, firstKey, endKey);
            recordGap(db, firstKey, endKey);
            // The folder the item lay in is closed if it was open. A year has parent -1, which
            // matches no row.
            SqliteStatement closeFolder(db, u"UPDATE 项目树 SET 图片索引 = 4, 选中图片索引 = 5, 展开项目 = 0 "
                                            "WHERE 项目索引 = ?1 AND 图片索引 = 6"_s);
            closeFolder.bind(1, removed->parent).run();
        }
        if (!result.gone)
            AuditTrail::append(db, m_database.path(), m_database.physician(), AuditTrail::Action::remove,
                               binned);
        result.examinations = int(binned.size());
        return result;
    });
}

std::optional<ItemRow> ExaminationStore::setExpanded(const ItemKey &key, bool expanded)
{
    return inTransaction(m_database, [&](sqlite3 *db) -> std::optional<ItemRow> {
        // An examination cannot be expanded: with no keys the answer is empty and nothing is
        // committed.
        const QList<int> keys = key.isExamination() ? QList<int>() : keysOf(db, key);
        const int from = expanded ? ItemImage::closedFolder : ItemImage::openFolder;
        const int to = expanded ? ItemImage::openFolder : ItemImage::closedFolder;
        // SQLite works out the CASE expressions from the row's old values, so both test the image
        // before the change: expanding 4 and 5 gives 6 and 7. An image that is not the expected
        // one stays as it is.
        SqliteStatement update(db, u"UPDATE 项目树 SET 展开项目 = ?2, "
                                   "图片索引 = CASE WHEN 图片索引 = ?3 THEN ?4 ELSE 图片索引 END, "
                                   "选中图片索引 = CASE WHEN 图片索引 = ?3 THEN ?4 + 1 ELSE 选中图片索引 END "
                                   "WHERE 项目索引 = ?1"_s);
        for (const int stored : keys) {
            update.reset();
            update.bind(1, stored).bind(2, expanded ? 1 : 0).bind(3, from).bind(4, to).run();
        }
        const auto stored = keys.isEmpty() ? std::nullopt : readItem(db, keys.last());
        if (!stored)
            return std::nullopt;
        return withPositions(*stored, PositionMap::load(db));
    });
}

int ExaminationStore::dayCount(const ItemKey &examination) const
{
    return reading(m_database, countFailed, [&examination](sqlite3 *db) {
        const QList<int> keys = examination.isExamination() ? keysOf(db, examination) : QList<int>();
        const auto item = keys.isEmpty() ? std::nullopt : readItem(db, keys.first());
        const auto month = item ? readItem(db, item->parent) : std::nullopt;
        if (!month)
            return countFailed;
        // The day is the part of the item name before the separator, or the whole name without
        // one; instr counts from 1, hence the - 1. dayOf has to cut the name in the same way, or
        // the examination would not even match itself, and it is included in the count.
        SqliteStatement query(db, u"SELECT count(*) FROM 项目树 WHERE 项目索引 > ?1 AND 项目索引 <= ?2 "
                                  "AND 父项索引 = ?1 AND CASE WHEN instr(项目名称, ?4) > 0 "
                                  "THEN substr(项目名称, 1, instr(项目名称, ?4) - 1) "
                                  "ELSE 项目名称 END = ?3"_s);
        query.bind(1, month->position)
            .bind(2, subtreeEndKey(db, *month))
            .bind(3, ItemNames::dayOf(item->name))
            .bind(4, QString(QChar(ItemNames::daySeparator)));
        return query.step() ? query.integer(0) : countFailed;
    });
}

int ExaminationStore::monthCount(const ItemKey &month) const
{
    return reading(m_database, countFailed, [&month](sqlite3 *db) {
        const QList<int> keys = month.kind == ItemKey::Kind::Month ? keysOf(db, month) : QList<int>();
        if (keys.isEmpty())
            return countFailed;
        const PositionMap map = PositionMap::load(db);
        int count = 0;
        // Below a month lie only its examinations, so the distance to the last item of its subtree
        // is their number: month at position 1, end at 5, gives 4. An empty month gives 0.
        for (const int key : keys)
            count += map.positionOf(subtreeEndKey(db, *readItem(db, key))) - map.positionOf(key);
        return count;
    });
}

int ExaminationStore::yearCount(const ItemKey &year) const
{
    return reading(m_database, countFailed, [&year](sqlite3 *db) {
        const QList<int> keys = year.kind == ItemKey::Kind::Year ? keysOf(db, year) : QList<int>();
        if (keys.isEmpty())
            return countFailed;
        const PositionMap map = PositionMap::load(db);
        int count = 0;
        for (const int key : keys) {
            const int endKey = subtreeEndKey(db, *readItem(db, key));
            // The months lie in the year's subtree as well and are taken off: year at position 0,
            // end at 7, two months, gives 5 examinations.
            const int months = singleInteger(db,
                                             u"SELECT count(*) FROM 项目树 WHERE 项目索引 > ?1 "
                                             "AND 项目索引 <= ?2 AND 父项索引 = ?1"_s,
                                             key, endKey, 0);
            count += map.positionOf(endKey) - map.positionOf(key) - months;
        }
        return count;
    });
}

std::optional<ExaminationRecord> ExaminationStore::record(const ItemIdentity &identity) const
{
    return reading(m_database, std::optional<ExaminationRecord>(),
                   [&identity](sqlite3 *db) -> std::optional<ExaminationRecord> {
                       // The index on the number is not unique, so the rows that carry it are gone
                       // through until name and time agree as well.
                       SqliteStatement query(db, recordQuery + u"WHERE c.项目编号 = ?1"_s);
                       query.bind(1, identity.number);
                       while (query.step()) {
                           ExaminationRecord record = recordFrom(query);
                           if (record.identity() == identity && record.item.isExamination()) {
                               record.item = withPositions(record.item, PositionMap::load(db));
                               return record;
                           }
                       }
                       return std::nullopt;
                   });
}
