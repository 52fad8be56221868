/*
 * Drives two RecordStore implementations, SQLite and PostgreSQL, through one set of expectations
 * chosen by a global data row. init puts two stores on one fresh database, and tests start from
 * saveFour, whose keys then go into the reads, counts, deletes, searches and exports made through
 * m_store. m_other changes the same data behind its back. The row positions and totals written as
 * plain numbers rest on those four examinations and nothing else, which is why cleanup drops the
 * stores after every run.
 */
#include "PostgresTestServer.h"
#include "StoreTestSupport.h"

#include "core/platform/Clock.h"
#include "core/store/postgres/PostgresRecordStore.h"
#include "core/store/sqlite/SqliteRecordStore.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace
{

// The default department matters to the search and export tests: an examination saved without
// naming one falls under 内科.
Examination at(const QDateTime &time, const QString &name, int sex, const QString &department = u"内科"_s)
{
    // The helper takes only a date, so the full time is set afterwards; the stores order and
    // return examinations by that time.
    Examination e = examinationOn(time.date(), name, sex);
    e.time = time;
    e.department = department;
    return e;
}

// The tree as (parent, name, image), what both stores must agree on.
using Shape = QList<std::tuple<int, QString, int>>;

// Parents are positions in the same list, with -1 for a root entry. Expanded flags, selected
// images and record identities are left out, so tests that care about those compare them
// separately.
Shape shapeOf(const TreeRows &rows)
{
    Shape shape;
    for (const ItemRow &row : rows.toList())
        shape.append({row.parent, row.name, row.image});
    return shape;
}

} // namespace

// The interface's promises, held by the room's file and by the department server alike: each test
// runs once on each store.
class TestRecordStore : public QObject
{
    Q_OBJECT

private:
    // The store under test and a second writer on the same examinations: for the file another
    // store on the same database, for the server another station's connection.
    std::unique_ptr<ScratchDatabase> m_file;
    // Holds one folder per station, so the two server connections share a database but no local
    // files.
    std::unique_ptr<QTemporaryDir> m_stations;
    std::unique_ptr<RecordStore> m_store;
    std::unique_ptr<RecordStore> m_other;
    QString m_address;

    // Returns the store even when opening failed. QVERIFY cannot be used here because it returns
    // without a value, so the reason is printed and init checks isOpen.
    std::unique_ptr<PostgresRecordStore> station(const QString &folder)
    {
        auto store = std::make_unique<PostgresRecordStore>(m_stations->filePath(folder));
        QDir().mkpath(m_stations->filePath(folder));
        if (!store->open(m_address, {}))
            qWarning() << store->lastError();
        return store;
    }

    // Set by init for the current run; a test reads it where the two stores are meant to differ,
    // as in where a save lands in the tree.
    bool m_isServer = false;

    // 2018年 6月: 张三 (16th, male), 李梅 (16th, female); 7月: 王五 (sex unknown); 2019年 1月: 赵六.
    QList<ItemKey> saveFour()
    {
        // Keys keep the order of the saves: 0 is 张三, 1 李梅, 2 王五, 3 赵六. Tests index into this list
        // by number.
        QList<ItemKey> keys;
        for (const Examination &e :
             {at(QDateTime({2018, 6, 16}, {9, 30}), u"张三"_s, Examination::Male),
              at(QDateTime({2018, 6, 16}, {14, 0}), u"李 梅"_s, Examination::Female, u"外科"_s),
              at(QDateTime({2018, 7, 1}, {8, 0}), u"王五"_s, Examination::NoSex),
              at(QDateTime({2019, 1, 2}, {8, 5, 3}), u"赵六"_s, Examination::Female)}) {
            const auto saved = m_store->save(e);
            if (!saved)
                qWarning() << m_store->lastError();
            // A failed save still adds an empty key, so the later keys keep their index and the
            // failure shows up in the test that uses it.
            keys.append(saved ? saved->examination : ItemKey());
        }
        return keys;
    }

private slots:
    void initTestCase_data()
    {
        // Global data multiplies with a test's own data: the six rows of searchFindsByIdentity
        // give twelve runs.
        QTest::addColumn<bool>("server");
        QTest::newRow("sqlite") << false;
        QTest::newRow("postgres") << true;
    }

    void init()
    {
        QFETCH_GLOBAL(bool, server);
        m_isServer = server;
        m_stations = std::make_unique<QTemporaryDir>();
        if (m_isServer) {
            // The macro declares address itself. It is kept in m_address because station reads it
            // there for both connections.
            FRESH_POSTGRES_DATABASE(address);
            m_address = address;
            m_store = station(u"room1"_s);
            m_other = station(u"room2"_s);
            // The cast holds only in this branch, where station made the store. Stopping here
            // keeps a failed connection from appearing as many unrelated failures.
            QVERIFY(static_cast<PostgresRecordStore &>(*m_store).isOpen());
        } else {
            m_file = std::make_unique<ScratchDatabase>();
            m_store = std::make_unique<SqliteRecordStore>(m_file->database);
            m_other = std::make_unique<SqliteRecordStore>(m_file->database);
        }
    }

    void cleanup()
    {
        // Done here rather than at the end of the test that sets the clock, because a failed check
        // leaves that test early and the fixed time would carry over to the next one.
        Clock::setTestClock({});
        // Both stores go before m_file, since the SQLite ones were built on the database it owns.
        m_store.reset();
        m_other.reset();
        m_file.reset();
    }

    // Runs once after both passes, when cleanup has already closed the last connections.
    void cleanupTestCase() { PostgresTestServer::shutDown(); }

    void savesIntoTheTreeByTime()
    {
        const QList<ItemKey> keys = saveFour();
        const auto tree = m_store->readTree();
        QVERIFY(tree);
        // Every folder comes directly before its contents, so a row's index is also its position:
        // 王五 is row 5 and hangs under row 4, 7月. An unknown sex gets the same image, 2, as a
        // female one.
        const Shape expected{{-1, u"2018年"_s, 4}, {0, u"6月"_s, 4}, {1, u"16—张三"_s, 0},
                             {1, u"16—李梅"_s, 2}, {0, u"7月"_s, 4}, {4, u"1—王五"_s, 2},
                             {-1, u"2019年"_s, 4}, {6, u"1月"_s, 4}, {7, u"2—赵六"_s, 2}};
        QCOMPARE(shapeOf(*tree), expected);
        // Folders count as records too: four examinations, three months and two years make nine.
        QCOMPARE(m_store->recordCount(), 9);
        QCOMPARE(tree->key(2), keys.at(0));
        QCOMPARE(tree->key(8), keys.at(3));
        QCOMPARE(tree->key(4), ItemKey::ofMonth(2018, 7));
        QCOMPARE(m_store->appendsSavesAtEnd(), !m_isServer);

        // Every field comes back, the worklist link and the picture too; the item is the tree's row.
        Examination full = at(QDateTime({2019, 1, 2}, {8, 5, 3}), u"赵六"_s, Examination::Female);
        full.worklist = {u"P123"_s, QDate(1980, 2, 29), u"A9"_s, u"1.2.3"_s, u"Zhao^Liu=赵^六"_s};
        // Same name and time as the fourth examination, yet it is saved as an entry of its own.
        // Rows 0 to 8 are taken, so it lands at 9 on both stores.
        const auto saved = m_store->save(full);
        QVERIFY(saved);
        const auto record = m_store->record(saved->examination);
        QVERIFY(record);
        QCOMPARE(record->examination, full);
        const auto again = m_store->readTree();
        QCOMPARE(record->item, again->at(9));
        QCOMPARE(m_store->item(saved->examination), again->at(9));
        QCOMPARE(m_store->item(ItemKey::ofMonth(2018, 7)), again->at(4));
        QCOMPARE(m_store->item(ItemKey::ofYear(2019)), again->at(6));
        // Names are taken without spaces.
        QCOMPARE(m_store->record(keys.at(1))->examination.name, u"李梅"_s);
    }

    void counts()
    {
        const QList<ItemKey> keys = saveFour();
        // A day is named by any examination on it: 张三's key counts 李梅 of the same 16th as well.
        QCOMPARE(m_store->dayCount(keys.at(0)), 2);
        QCOMPARE(m_store->dayCount(keys.at(2)), 1);
        QCOMPARE(m_store->monthCount(ItemKey::ofMonth(2018, 6)), 2);
        QCOMPARE(m_store->yearCount(ItemKey::ofYear(2018)), 3);
        QCOMPARE(m_store->yearCount(ItemKey::ofYear(2019)), 1);
        // What is not there cannot be counted.
        QCOMPARE(m_store->yearCount(ItemKey::ofYear(2017)), RecordStore::countFailed);
        QCOMPARE(m_store->monthCount(ItemKey::ofMonth(2018, 8)), RecordStore::countFailed);
        QCOMPARE(m_store->dayCount(ItemKey::ofExamination(keys.last().record + 1000)),
                 RecordStore::countFailed);
        // A key of the wrong kind fails like a missing one, rather than counting the year it
        // names.
        QCOMPARE(m_store->monthCount(ItemKey::ofYear(2018)), RecordStore::countFailed);
    }

    void deletesIntoTheBinAndBack()
    {
        const QList<ItemKey> keys = saveFour();
        // Fixed times a day apart give the bin a known order and give the purge below exact limits
        // to fall between.
        Clock::setTestClock([] { return QDateTime({2020, 3, 1}, {10, 0}); });
        const auto one = m_store->deleteItem(keys.at(0));
        QVERIFY(one);
        QCOMPARE(one->examinations, 1);
        QVERIFY(!one->gone);
        QVERIFY(!m_store->record(keys.at(0)));
        QCOMPARE(m_store->readTree()->find(keys.at(0)), -1);

        Clock::setTestClock([] { return QDateTime({2020, 3, 2}, {10, 0}); });
        const auto year = m_store->deleteItem(ItemKey::ofYear(2018));
        QVERIFY(year);
        // 张三 is already in the bin, so the year takes only 李梅 and 王五 with it.
        QCOMPARE(year->examinations, 2);
        QCOMPARE(m_store->yearCount(ItemKey::ofYear(2018)), RecordStore::countFailed);
        QVERIFY(!m_store->record(keys.at(2)));
        QCOMPARE(m_store->yearCount(ItemKey::ofYear(2019)), 1);

        const auto bin = m_store->binEntries();
        QVERIFY(bin);
        QCOMPARE(bin->size(), 3);
        // The last deleted first.
        QCOMPARE(bin->last().itemName, u"16—张三"_s);
        QCOMPARE(bin->last().name, u"张三"_s);
        QCOMPARE(bin->last().time, QDateTime({2018, 6, 16}, {9, 30}));
        QCOMPARE(bin->last().deletedAt, QDateTime({2020, 3, 1}, {10, 0}));

        // Back under the same identity, with every field.
        const qint64 first = bin->last().id;
        QCOMPARE(m_store->restoreFromBin({first}), 1);
        const auto back = m_store->record(keys.at(0));
        QVERIFY(back);
        QCOMPARE(back->examination.name, u"张三"_s);
        // One, not two: 李梅 of the same day is still in the bin.
        QCOMPARE(m_store->dayCount(keys.at(0)), 1);
        QCOMPARE(m_store->binEntries()->size(), 2);

        // A purge removes what was deleted before the time it is given, for good.
        QCOMPARE(m_store->purgeBin(QDateTime({2020, 3, 2}, {9, 0})), 0);
        // The two entries left were deleted at 10:00 on 2 March, so a limit of 9:00 spares them
        // and one of 11:00 removes both.
        QCOMPARE(m_store->purgeBin(QDateTime({2020, 3, 2}, {11, 0})), 2);
        QVERIFY(m_store->binEntries()->isEmpty());
        QVERIFY(!m_store->record(keys.at(1)));
    }

    void deletingAMonthTakesItsExaminations()
    {
        const QList<ItemKey> keys = saveFour();
        const auto month = m_store->deleteItem(ItemKey::ofMonth(2018, 6));
        QVERIFY(month);
        QCOMPARE(month->examinations, 2);
        QCOMPARE(m_store->yearCount(ItemKey::ofYear(2018)), 1);
        // Both went in one deletion, so the test restores the pair without relying on which is
        // listed first.
        QCOMPARE(m_store->restoreFromBin({m_store->binEntries()->at(0).id, m_store->binEntries()->at(1).id}),
                 2);
        QCOMPARE(m_store->monthCount(ItemKey::ofMonth(2018, 6)), 2);
        // Row 3 under row 1 means 6月 is back ahead of 7月, with 李梅 (14:00) after 张三 (9:30), not
        // added at the end.
        QCOMPARE(shapeOf(*m_store->readTree()).at(3), (std::tuple(1, u"16—李梅"_s, 2)));
    }

    void expandFlags()
    {
        saveFour();
        const auto year = m_store->setExpanded(ItemKey::ofYear(2018), true);
        QVERIFY(year);
        QCOMPARE(year->image, ItemImage::openFolder);
        QCOMPARE(year->selectedImage, ItemImage::openFolder + 1);
        QVERIFY(year->expanded);
        const auto month = m_store->setExpanded(ItemKey::ofMonth(2018, 7), true);
        QVERIFY(month);
        QCOMPARE(month->position, 4);
        // Reads the tree anew to see that the change was stored, not merely returned.
        QCOMPARE(m_store->readTree()->image(4), ItemImage::openFolder);
        QCOMPARE(m_store->setExpanded(ItemKey::ofYear(2018), false)->image, ItemImage::closedFolder);
        QCOMPARE(m_store->readTree()->at(0).expanded, false);
        // An unknown item gives an empty result and leaves its reason in lastError.
        QVERIFY(!m_store->setExpanded(ItemKey::ofYear(2030), true));
        QVERIFY(!m_store->lastError().isEmpty());
    }

    void searchFindsByIdentity_data()
    {
        QTest::addColumn<SearchCriteria>("criteria");
        QTest::addColumn<QStringList>("paths");
        QTest::newRow("name") << SearchCriteria{u"张"_s, {}, {}, {}}
                              << QStringList{u"2018年\\6月\\16—张三"_s};
        QTest::newRow("male") << SearchCriteria{{}, {}, {}, u"男"_s}
                              << QStringList{u"2018年\\6月\\16—张三"_s};
        // The text is matched against an entry's own name and fields, not its path: 2019年 and 赵六
        // are found, but the folder 1月 between them is not.
        QTest::newRow("year and dates")
            << SearchCriteria{{}, {}, {}, u"2019"_s} << QStringList{u"2019年"_s, u"2019年\\1月\\2—赵六"_s};
        // "7月" is in 王五's date text too.
        QTest::newRow("month") << SearchCriteria{{}, {}, {}, u"7月"_s}
                               << QStringList{u"2018年\\7月"_s, u"2018年\\7月\\1—王五"_s};
        // Both criteria must hold. 李梅 alone was saved under 外科; the patient 王五 belongs to 内科 and
        // stays out.
        QTest::newRow("department and examiner")
            << SearchCriteria{{}, {}, u"王五"_s, u"外科"_s} << QStringList{u"2018年\\6月\\16—李梅"_s};
        QTest::newRow("nothing") << SearchCriteria{u"钱"_s, {}, {}, {}} << QStringList{};
    }

    void searchFindsByIdentity()
    {
        QFETCH(SearchCriteria, criteria);
        QFETCH(QStringList, paths);
        const QList<ItemKey> keys = saveFour();
        const auto found = m_store->search(criteria);
        QVERIFY(found);
        QStringList foundPaths;
        for (const SearchResult &r : *found)
            foundPaths.append(r.path);
        // Order counts too: results come in tree order, a folder before the examinations in it.
        QCOMPARE(foundPaths, paths);
        for (const SearchResult &r : *found) {
            QCOMPARE(m_store->readTree()->find(r.key), m_store->item(r.key)->position);
            QCOMPARE(r.number, found->indexOf(r) + 1);
        }
    }

    void exportsTheRange()
    {
        saveFour();
        QList<AuditSubject> exported;
        // Both end dates are included: 张三 is on the first day and 王五 on the last. 李梅 is within the
        // range but drops out by department, which leaves two rows.
        const auto rows =
            m_store->exportRows({QDate(2018, 6, 16), QDate(2018, 7, 1), u"内科"_s, std::nullopt}, &exported);
        QVERIFY(rows);
        QCOMPARE(rows->size(), 2);
        QCOMPARE(rows->at(0).at(0).toDateTime(), QDateTime({2018, 6, 16}, {9, 30}));
        // Column 0 is the time, checked above; mid(1, 8) takes the eight columns after it.
        QCOMPARE(rows->at(0).mid(1, 8),
                 (QVariantList{u"张三"_s, u"男"_s, u"35月"_s, QString(), u"住院部三楼"_s, QString(),
                               QString(), u"1、肝胆未见明显异常"_s}));
        QCOMPARE(rows->at(1).at(2).toString(), u"未知"_s);
        QCOMPARE(exported.size(), 2);
        QCOMPARE(exported.at(1).name, u"王五"_s);
        const auto patient = m_store->exportRows(
            {QDate(2000, 1, 1), QDate(2030, 1, 1), {}, ExportFilter::Patient{u"赵六"_s, 2}}, nullptr);
        QCOMPARE(patient->size(), 1);
        // An invalid start date is refused with an empty result, not read as an open range.
        QVERIFY(!m_store->exportRows({QDate(), QDate(2030, 1, 1), {}, std::nullopt}, nullptr));
    }

    // Another writer deletes or inserts: an identity still names its own item, or is gone.
    void identityOutlivesOtherWriters()
    {
        const QList<ItemKey> keys = saveFour();
        QVERIFY(m_other->deleteItem(keys.at(0)));
        // Deleting what another writer already removed is no error: the call succeeds, sets gone
        // and reports zero examinations.
        const auto gone = m_store->deleteItem(keys.at(0));
        QVERIFY(gone);
        QVERIFY(gone->gone);
        QCOMPARE(gone->examinations, 0);
        QVERIFY(!m_store->record(keys.at(0)));
        QVERIFY(!m_store->item(keys.at(0)));
        QCOMPARE(m_store->dayCount(keys.at(0)), RecordStore::countFailed);

        QVERIFY(m_other->save(at(QDateTime({2018, 6, 20}, {9, 0}), u"钱七"_s, Examination::Male)));
        // 张三's removal moved 李梅 from row 3 to row 2, so a remembered position would now name
        // something else, while the key still finds her.
        const auto record = m_store->record(keys.at(1));
        QVERIFY(record);
        QCOMPARE(record->examination.name, u"李梅"_s);
        const auto tree = m_store->readTree();
        QCOMPARE(tree->key(record->item.position), keys.at(1));
        QVERIFY(m_store->deleteItem(keys.at(1)));
        QVERIFY(!m_store->record(keys.at(1)));
        // 赵六 was touched by neither writer and must survive both deletions.
        QVERIFY(m_store->record(keys.at(3)));
    }
};

QTEST_GUILESS_MAIN(TestRecordStore)
#include "tst_recordstore.moc"
