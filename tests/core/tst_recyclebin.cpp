/*
 * Checks deleting into the recycle bin, restoring, purging and the audit trail on a scratch
 * database. The tests fill the store with saved examinations, find an item by name among the tree
 * rows, delete it by its key and give the bin's entry ids back to be restored. A snapshot of the
 * records before a delete is compared with one after the restore, so a pass means the same values
 * in the same order. The clock is shared by the whole program: the purge test replaces it, and it
 * is reset after each test.
 */
#include "StoreTestSupport.h"

#include "core/platform/Clock.h"
#include "core/store/AuditTrail.h"
#include "core/store/FieldDefinition.h"

using namespace Qt::StringLiterals;

namespace
{

// Every record of the file as the 25 fields read through the records view, in file order.
QList<QStringList> everyRecord(const ExaminationDatabase &database)
{
    QStringList names;
    for (const FieldDefinition &field : ExaminationSchema::fields())
        names.append(ExaminationSchema::quoted(field.name));
    SqliteStatement query(database.connection().handle(),
                          u"SELECT "_s + names.join(u',') + u" FROM 超声记录 ORDER BY 项目索引"_s);
    QList<QStringList> records;
    while (query.step()) {
        QStringList values;
        // Values are compared as the hex of their raw bytes. NULL has its own marker because an
        // empty value also gives an empty string, and the two must not look alike.
        for (int column = 0; column < names.size(); ++column)
            values.append(query.isNull(column) ? u"<null>"_s
                                               : QString::fromLatin1(query.blob(column).toHex()));
        records.append(values);
    }
    return records;
}

// Three years of three months of four examinations each, in date order.
QList<Examination> threeYears()
{
    // The serial runs from 1 to 12 in 2016, 13 to 24 in 2017 and 25 to 36 in 2018, four to a
    // month. So 病人7 is the third examination of April 2016, on the 15th. The names and counts
    // expected by the tests rest on this numbering.
    QList<Examination> examinations;
    int serial = 0;
    for (int year = 2016; year <= 2018; ++year) {
        for (int month = 3; month <= 5; ++month) {
            for (int day = 1; day <= 4; ++day) {
                ++serial;
                Examination e = examinationOn(QDate(year, month, day * 5), u"病人%1"_s.arg(serial),
                                              serial % 2 ? Examination::Male : Examination::Female);
                // Length and fill byte both follow the serial, so no two examinations have the
                // same picture.
                e.picture = QByteArray(300 + serial, char(serial));
                examinations.append(e);
            }
        }
    }
    return examinations;
}

// A month name such as 3月 occurs under every year, so the caller narrows the search with the
// parent's position. A parent of -1 means the top level, where the years are, and the default of
// -2 accepts any parent. The first match wins, and -1 is returned when there is none.
int positionNamed(const ExaminationStore &store, const QString &name, int parent = -2)
{
    for (const ItemRow &row : store.treeRows()) {
        if (row.name == name && (parent == -2 || row.parent == parent))
            return row.position;
    }
    return -1;
}

// How many items the item at that position holds with itself: every later item deeper than it.
int subtreeSize(const ExaminationStore &store, int position)
{
    // Relies on the rows being in depth-first order with parents given as positions. A
    // descendant's parent is the item itself or something after it, while the next sibling has the
    // same parent as the item and ends the run. For a year of threeYears() this gives 1 + 3 + 12 =
    // 16.
    const QList<ItemRow> rows = store.treeRows();
    int end = position + 1;
    while (end < rows.size() && rows.at(end).parent > rows.at(position).parent)
        ++end;
    return end - position;
}

QList<qint64> allEntries(const ExaminationStore &store)
{
    QList<qint64> ids;
    const QList<BinEntry> entries = store.binEntries().value();
    for (const BinEntry &entry : entries)
        ids.append(entry.id);
    return ids;
}

QStringList actions(const ExaminationDatabase &database)
{
    QStringList found;
    const QList<AuditRow> rows = AuditTrail::rows(database).value();
    // The audit rows come newest first, so prepending turns them into the order in which things
    // happened.
    for (const AuditRow &row : rows)
        found.prepend(row.action + u':' + row.name);
    return found;
}

} // namespace

class TestRecycleBin : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test and each data row, even when a check has failed. Without it the clock
    // would keep calling a lambda that refers to a local variable of a finished test.
    void cleanup() { Clock::setTestClock({}); }

    void deletedAndRestoredEqualsTheOriginal_data();
    void deletedAndRestoredEqualsTheOriginal();
    void restoredAfterNewSavesTookTheKeys();
    void binnedExaminationsAreNotCounted();
    void purgeAfterThirtyDays();
    void auditChainFindsChangedAndRemovedRows();
};

void TestRecycleBin::deletedAndRestoredEqualsTheOriginal_data()
{
    // An empty month or examination stops the descent one level higher, so the same test can
    // delete a year, a month or a single examination.
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("examination");
    // What is deleted: a whole year, a month, one examination; in the middle and at the end.
    QTest::newRow("middle year") << u"2017年"_s << QString() << QString();
    QTest::newRow("last year") << u"2018年"_s << QString() << QString();
    QTest::newRow("first month of a year") << u"2017年"_s << u"3月"_s << QString();
    QTest::newRow("last month") << u"2018年"_s << u"5月"_s << QString();
    QTest::newRow("an examination") << u"2016年"_s << u"4月"_s << u"15—病人7"_s;
    QTest::newRow("the last examination") << u"2018年"_s << u"5月"_s << u"20—病人36"_s;
}

void TestRecycleBin::deletedAndRestoredEqualsTheOriginal()
{
    QFETCH(QString, year);
    QFETCH(QString, month);
    QFETCH(QString, examination);
    ScratchDatabase scratch;
    QVERIFY(scratch.store.saveAll(threeYears()));
    const QList<QStringList> original = everyRecord(scratch.database);

    int position = positionNamed(scratch.store, year, -1);
    if (!month.isEmpty())
        position = positionNamed(scratch.store, month, position);
    if (!examination.isEmpty())
        position = positionNamed(scratch.store, examination, position);
    QVERIFY(position >= 0);
    // The size has to be taken before the delete, while the item is still in the tree. It counts
    // the year and month rows too, because they are records of their own.
    const int removed = subtreeSize(scratch.store, position);
    QVERIFY(scratch.store.deleteItem(keyAt(scratch.store, position)));
    QCOMPARE(scratch.store.recordCount(), original.size() - removed);
    QVERIFY(treeViolations(scratch.store).isEmpty());
    const QList<qint64> entries = allEntries(scratch.store);
    // The bin lists examinations only: a year gives 12 entries although 16 records went, and a
    // month gives 4 although 5 went.
    QCOMPARE(entries.size(), year.isEmpty() ? 0 : (examination.isEmpty() ? (month.isEmpty() ? 12 : 4) : 1));

    // The year and month rows have no entries in the bin, so the restore has to bring them back
    // from the examinations alone for the snapshots to match.
    QCOMPARE(scratch.store.restoreFromBin(entries), std::optional<int>(int(entries.size())));
    QVERIFY(treeViolations(scratch.store).isEmpty());
    QCOMPARE(everyRecord(scratch.database), original);
    QVERIFY(scratch.store.binEntries()->isEmpty());
    // The file still passes the checks of an open.
    scratch.database.close();
    QCOMPARE(scratch.database.open(scratch.path()), ExaminationDatabase::OpenResult::Opened);
}

void TestRecycleBin::restoredAfterNewSavesTookTheKeys()
{
    ScratchDatabase scratch;
    QVERIFY(scratch.store.saveAll(threeYears()));
    // The last month goes, and new saves of that month take its place at the end.
    const int year = positionNamed(scratch.store, u"2018年"_s, -1);
    QVERIFY(scratch.store.deleteItem(keyAt(scratch.store, positionNamed(scratch.store, u"5月"_s, year))));
    QVERIFY(scratch.store.save(examinationOn(QDate(2018, 5, 12), u"新病人"_s)));
    QVERIFY(scratch.store.save(examinationOn(QDate(2018, 5, 30), u"后病人"_s)));
    // And a middle month is deleted with nothing taking its keys.
    const int middle = positionNamed(scratch.store, u"4月"_s, positionNamed(scratch.store, u"2017年"_s, -1));
    QVERIFY(scratch.store.deleteItem(keyAt(scratch.store, middle)));

    // Four examinations of May 2018 and four of April 2017 return in one call: the first four into
    // a month that exists again, the others into one that has to be made anew.
    QCOMPARE(scratch.store.restoreFromBin(allEntries(scratch.store)), std::optional<int>(8));
    QVERIFY(treeViolations(scratch.store).isEmpty());
    // The examinations of May 2018 are back under the month of that name, in the order of
    // their dates among the new ones.
    const int may = positionNamed(scratch.store, u"5月"_s, positionNamed(scratch.store, u"2018年"_s, -1));
    QStringList children;
    for (const ItemRow &row : scratch.store.treeRows()) {
        if (row.parent == may)
            children.append(row.name);
    }
    QCOMPARE(children, (QStringList{u"5—病人33"_s, u"10—病人34"_s, u"12—新病人"_s, u"15—病人35"_s,
                                    u"20—病人36"_s, u"30—后病人"_s}));
    // April 2017 had no new saves, so it holds just its own four again.
    QCOMPARE(scratch.store.monthCount(ItemKey::ofMonth(2017, 4)), 4);
    scratch.database.close();
    QCOMPARE(scratch.database.open(scratch.path()), ExaminationDatabase::OpenResult::Opened);
}

void TestRecycleBin::binnedExaminationsAreNotCounted()
{
    ScratchDatabase scratch;
    QVERIFY(scratch.store.saveAll(threeYears()));
    const int year = positionNamed(scratch.store, u"2017年"_s, -1);
    const int month = positionNamed(scratch.store, u"4月"_s, year);
    QVERIFY(scratch.store.deleteItem(keyAt(scratch.store, month)));
    // The year's count drops from 12 to 8 while the four examinations of April are in the bin.
    QCOMPARE(scratch.store.yearCount(keyAt(scratch.store, year)), 8);
    SqliteStatement content(scratch.database.connection().handle(),
                            u"SELECT count(*) FROM 检查内容 WHERE 姓名 LIKE '病人%'"_s);
    content.step();
    // 36 examinations less the 4 in the bin.
    QCOMPARE(content.integer(0), 32);
    const QList<BinEntry> binned = scratch.store.binEntries().value();
    QCOMPARE(binned.size(), 4);
    // Twelve examinations of 2016 and four of March 2017 come before it, so the first one of April
    // 2017 is number 17.
    QCOMPARE(binned.first().name, u"病人17"_s);
    QCOMPARE(binned.first().time.date(), QDate(2017, 4, 5));
}

void TestRecycleBin::purgeAfterThirtyDays()
{
    ScratchDatabase scratch;
    QDateTime now(QDate(2020, 1, 1), QTime(8, 0));
    // The lambda holds a reference, so assigning to now moves the clock for the store as well.
    Clock::setTestClock([&now] { return now; });
    QVERIFY(scratch.store.saveAll(threeYears()));
    QVERIFY(scratch.store.deleteItem(ItemKey::ofYear(2016)));
    now = now.addDays(10);
    QVERIFY(scratch.store.deleteItem(ItemKey::ofYear(2017)));

    now = now.addDays(25); // the first delete is 35 days old, the second 25
    // The limit is now day 5. The delete of day 0 is before it and is purged, the delete of day 10
    // is not.
    QCOMPARE(scratch.store.purgeBin(now.addDays(-30)), std::optional<int>(12));
    const QList<BinEntry> kept = scratch.store.binEntries().value();
    QCOMPARE(kept.size(), 12);
    QCOMPARE(kept.first().name, u"病人13"_s);
    now = now.addDays(6);
    // On day 41 the limit is day 11, which has passed the second delete.
    QCOMPARE(scratch.store.purgeBin(now.addDays(-30)), std::optional<int>(12));
    QVERIFY(scratch.store.binEntries()->isEmpty());
    // The match is on the whole text, so 病人10 to 病人12 do not count. A single row shows that the
    // second purge did not log the first one's examinations again.
    QCOMPARE(actions(scratch.database).count(u"清除:病人1"_s), 1);
    // The pictures went with them: only those of 2018 are left. (The emptied rows keep the
    // record ids, which no new record takes.)
    SqliteStatement pictures(scratch.database.connection().handle(), u"SELECT count(图象) FROM 检查图象"_s);
    pictures.step();
    // count() of a column skips NULL, so the emptied rows add nothing.
    QCOMPARE(pictures.integer(0), 12);
}

void TestRecycleBin::auditChainFindsChangedAndRemovedRows()
{
    ScratchDatabase scratch;
    scratch.database.setPhysician(u"赵医生"_s);
    QVERIFY(scratch.store.save(examinationOn(QDate(2020, 3, 1), u"张三"_s)));
    QVERIFY(scratch.store.save(examinationOn(QDate(2020, 3, 2), u"李四"_s)));
    QVERIFY(scratch.store.deleteItem(keyAt(scratch.store, positionNamed(scratch.store, u"1—张三"_s))));
    QVERIFY(scratch.store.restoreFromBin(allEntries(scratch.store)));
    QVERIFY(AuditTrail::record(scratch.database, AuditTrail::Action::print, {{2, u"李四"_s}}));
    QVERIFY(AuditTrail::record(scratch.database, AuditTrail::Action::pdf, {{2, u"李四"_s}}));
    QCOMPARE(actions(scratch.database), (QStringList{u"保存:张三"_s, u"保存:李四"_s, u"删除:张三"_s,
                                                     u"从回收站恢复:张三"_s, u"打印:李四"_s, u"PDF:李四"_s}));
    const QList<AuditRow> rows = AuditTrail::rows(scratch.database).value();
    QCOMPARE(rows.last().physician, u"王五"_s); // a save names the physician of its form
    QCOMPARE(rows.first().physician, u"赵医生"_s);
    QCOMPARE(rows.first().database, scratch.path());
    QCOMPARE(rows.first().station, AuditTrail::station());
    // The outer optional tells whether the check could be made, the inner one holds the first
    // break. An intact chain is therefore a filled outer optional with an empty inner one.
    const auto intact = AuditTrail::check(scratch.database);
    QVERIFY(intact.has_value());
    QVERIFY2(!intact->has_value(), qPrintable(QString::number(intact->value_or(AuditBreak{}).row)));

    // Another program changes row 3, then removes row 5.
    SqliteConnection other;
    QVERIFY(other.open(scratch.path(), SqliteConnection::Mode::ReadWrite));
    // Plain SQL on a second connection goes round AuditTrail, so nothing brings the chain up to
    // date with the new physician.
    other.execute(u"UPDATE 审计日志 SET 检查医师 = '钱医生' WHERE 序号 = 3"_s);
    QCOMPARE(AuditTrail::check(scratch.database),
             std::optional(std::optional(AuditBreak{AuditBreak::Changed, 3})));
    // Row 3 is still changed at this point. The check reports row 2 because it is the earlier of
    // the two breaks.
    other.execute(u"DELETE FROM 审计日志 WHERE 序号 = 2"_s);
    QCOMPARE(AuditTrail::check(scratch.database),
             std::optional(std::optional(AuditBreak{AuditBreak::Removed, 2})));
}

QTEST_GUILESS_MAIN(TestRecycleBin)
#include "tst_recyclebin.moc"
