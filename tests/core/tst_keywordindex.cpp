/*
 * Checks the keyword index by comparing it with a plain scan of the stored texts on random data.
 * Fixture makes examinations and keywords from one seeded generator, a ScratchDatabase stores
 * them, and agreeWithTheScan runs the same criteria through both search methods and demands equal
 * results. The tests call it after each kind of change: saving, deleting, restoring, purging,
 * rebuilding and repairing. Further tests cover an index that is out of step, a damaged one, and
 * the exact query made for a keyword. The generator's state is shared along a test, so one more
 * draw anywhere changes all data after it.
 */
#include "StoreTestSupport.h"

#include "core/backup/DatabaseCheck.h"
#include "core/search/RecordSearch.h"
#include "core/store/KeywordIndex.h"
#include "core/store/SqliteError.h"
#include "core/store/TreeRows.h"

#include <QRandomGenerator>

#include <memory>

using namespace Qt::StringLiterals;

namespace
{

// Pieces the texts are made of: clinical phrases, Latin words in both cases, full-width and
// half-width forms, the characters LIKE and SQL treat specially, digits, and letters whose case
// folding is special.
const QStringList pieces{u"肝脏大小正常"_s,
                         u"胆囊结石"_s,
                         u"囊肿"_s,
                         u"肝内胆管未见扩张"_s,
                         u"CDFI"_s,
                         u"cdfi"_s,
                         u"Cm"_s,
                         u"mm"_s,
                         u"12×8mm"_s,
                         u"ＡＢ１"_s,
                         u"AB1"_s,
                         u"%"_s,
                         u"_"_s,
                         u"'"_s,
                         u"\""_s,
                         u"\\"_s,
                         u"，"_s,
                         u"\r\n"_s,
                         u"2018年"_s,
                         u"6月"_s,
                         u"男方"_s,
                         u"女性"_s,
                         u"\u212A"_s,
                         u"\u017F"_s,
                         u"\u1E9E"_s,
                         u"ß"_s,
                         u"ÄRZT"_s,
                         u"ärzt"_s,
                         u"𐐀𐐨"_s,
                         u"彧"_s,
                         u"（"_s,
                         u"("_s,
                         u"0"_s,
                         u"35"_s,
                         u"-1"_s,
                         u"a b"_s};

// Source of repeatable random data: a fixed seed gives the same sequence on each run, so a failing
// keyword can be reproduced. It is passed by reference, since a copy would repeat the same draws.
class Fixture
{
public:
    explicit Fixture(quint32 seed) : random(seed) {}

    // Joins pieces with no separator, so neighbours form character pairs that no single piece
    // holds, such as 石囊 from 胆囊结石 and 囊肿. A count of 0 gives an empty text, which examination()
    // relies on for blank fields.
    QString text(int pieceCount)
    {
        QString out;
        for (int i = 0; i < pieceCount; ++i)
            out += pieces.at(random.bounded(int(pieces.size())));
        return out;
    }

    Examination examination(const QDate &date)
    {
        static const QStringList names{u"张三"_s, u"李四"_s, u"王'五"_s, u"Smith"_s, u"赵%六"_s, u""_s};
        Examination e = examinationOn(date, names.at(random.bounded(int(names.size()))), random.bounded(3));
        // Minutes are 0, 15 or 30 and seconds 0 or 7, so examinations on one day can share the
        // same time.
        e.time = QDateTime(date, QTime(random.bounded(24), random.bounded(3) * 15, random.bounded(2) * 7));
        e.ageUnit = random.bounded(4);
        e.age = QString::number(random.bounded(100));
        e.addressKind = random.bounded(3);
        e.address = text(random.bounded(3));
        e.department = text(1);
        e.findings = text(random.bounded(12));
        e.impression = text(random.bounded(4));
        e.remarks = text(random.bounded(2));
        e.referringPhysician = names.at(random.bounded(int(names.size())));
        e.examiningPhysician = names.at(random.bounded(int(names.size())));
        return e;
    }

    // A keyword of 1 to 8 characters: a piece of a stored text recased, or made up.
    QString keyword(const QStringList &stored)
    {
        QList<uint> points;
        // Two draws in three cut the keyword from a stored text, so that it has something to find;
        // the rest are made up and often match nothing.
        if (random.bounded(3) > 0 && !stored.isEmpty()) {
            // Cutting is done on code points, not UTF-16 units, so a character above U+FFFF such
            // as 𐐀 is never split into half a surrogate pair.
            const QList<uint> text = stored.at(random.bounded(int(stored.size()))).toUcs4();
            if (!text.isEmpty()) {
                const int from = random.bounded(int(text.size()));
                // Keeps the cut inside the text: with 5 characters and from 3, min(8, 2) is 2 and
                // the length is 1 or 2. As from is below the size, the bound is at least 1.
                const int length = 1 + random.bounded(std::min(8, int(text.size()) - from));
                points = text.mid(from, length);
            }
        }
        // Also reached when the chosen stored text was empty. No piece is empty, so two pieces
        // always supply at least one character.
        if (points.isEmpty())
            points = this->text(2).toUcs4().mid(0, 1 + random.bounded(8));
        // Each character is raised, lowered or kept on its own, which mixes cases inside one
        // keyword. Letters with special folding take part: lowering U+212A gives a plain k, and
        // raising U+017F gives S.
        for (uint &c : points) {
            const int choice = random.bounded(3);
            c = choice == 0 ? QChar::toUpper(c) : choice == 1 ? QChar::toLower(c) : c;
        }
        QString keyword =
            QString::fromUcs4(reinterpret_cast<const char32_t *>(points.constData()), points.size());
        // The search takes criteria without spaces.
        keyword.remove(u' ');
        return keyword;
    }

    QRandomGenerator random;
};

// Gathers the texts keywords are cut from. Names of year and month rows are included, as a search
// can find those rows too; the other fields are read just for examinations whose record loads.
QStringList storedTexts(const ExaminationStore &store)
{
    QStringList texts;
    for (const ItemRow &row : store.treeRows()) {
        texts.append(row.name);
        if (!row.isExamination())
            continue;
        if (const auto record = store.record(ItemKey::ofExamination(row.record))) {
            const Examination &e = record->examination;
            texts << e.name << e.findings << e.impression << e.address << e.department << e.remarks;
        }
    }
    return texts;
}

// Runs the FTS5 integrity check, which is written as an insert into the table's own name column
// but adds no row. SQLite reports a mismatch as an error, so the exception is the negative answer.
bool indexIsSound(ExaminationDatabase &database)
{
    try {
        database.connection().execute(u"INSERT INTO 检索词 (检索词) VALUES ('integrity-check')"_s);
        return true;
    } catch (const SqliteError &) {
        return false;
    }
}

} // namespace

class TestKeywordIndex : public QObject
{
    Q_OBJECT

    // Random keywords and criteria: the search through the index returns exactly the rows the
    // scan of every text returns.
    void agreeWithTheScan(ScratchDatabase &scratch, Fixture &fixture, int rounds)
    {
        // Without a ready index the default search reads the texts itself; both sides would then
        // be scans and their agreement would prove nothing about the index.
        QVERIFY(scratch.database.keywordIndexReady());
        QVERIFY(indexIsSound(scratch.database));
        const QStringList stored = storedTexts(scratch.store);
        const RecordSearch indexed(scratch.database);
        const RecordSearch scan(scratch.database, RecordSearch::Method::Scan);
        int found = 0;
        for (int round = 0; round < rounds; ++round) {
            SearchCriteria criteria{{}, {}, {}, fixture.keyword(stored)};
            // About one round in five adds a name and one in eight a physician, so the keyword is
            // also tested together with other criteria. The lone quote checks that criteria are
            // not taken as SQL.
            if (fixture.random.bounded(5) == 0)
                criteria.name = fixture.random.bounded(2) ? u"张"_s : u"'"_s;
            if (fixture.random.bounded(8) == 0)
                criteria.examiningPhysician = u"李四"_s;
            const auto expected = scan.find(criteria);
            const auto actual = indexed.find(criteria);
            QVERIFY(expected && actual);
            QVERIFY2(*actual == *expected,
                     qPrintable(u"keyword «%1»: %2 found, the scan %3"_s.arg(criteria.keyword)
                                    .arg(actual->size())
                                    .arg(expected->size())));
            // Hits are summed so that the check after the loop can tell real agreement from two
            // searches that both find nothing.
            found += int(actual->size());
        }
        // Keywords were drawn from the texts: most rounds find something.
        QVERIFY(found > rounds);
    }

    enum class Kind { Examination, Month, Year };
    // Returns the key of the first row of that kind in tree order, or an empty key when there is
    // none. A row that is neither an examination nor a year counts as a month.
    static ItemKey firstOf(const ExaminationStore &store, Kind kind)
    {
        const QList<ItemRow> rows = store.treeRows();
        for (const ItemRow &row : rows) {
            const Kind rowKind = row.isExamination() ? Kind::Examination
                                 : row.isYear()      ? Kind::Year
                                                     : Kind::Month;
            if (rowKind == kind)
                return TreeRows::fromList(rows).key(row.position);
        }
        return {};
    }

private slots:
    void agreesWithTheScanThroughEveryChange()
    {
        ScratchDatabase scratch;
        Fixture fixture(2026);
        QList<Examination> examinations;
        // Gives 80 examinations a year from 2017 to 2019, eight in a row to a month, with days up
        // to 28 so that each date exists. For i = 100: 100 / 80 is 1, 12 % 12 is 0 and 100 % 28 is
        // 16, which makes 17 January 2018.
        for (int i = 0; i < 240; ++i)
            examinations.append(fixture.examination(QDate(2017 + i / 80, 1 + (i / 8) % 12, 1 + i % 28)));
        QVERIFY(scratch.store.saveAll(examinations));
        agreeWithTheScan(scratch, fixture, 400);

        QVERIFY(scratch.store.save(fixture.examination(QDate(2020, 5, 6))));
        QVERIFY(scratch.store.save(fixture.examination(QDate(2020, 5, 6))));
        agreeWithTheScan(scratch, fixture, 150);

        // An examination, a month and a year into the bin.
        QVERIFY(scratch.store.deleteItem(firstOf(scratch.store, Kind::Examination)));
        QVERIFY(scratch.store.deleteItem(firstOf(scratch.store, Kind::Month)));
        agreeWithTheScan(scratch, fixture, 150);
        QVERIFY(scratch.store.deleteItem(firstOf(scratch.store, Kind::Year)));
        agreeWithTheScan(scratch, fixture, 150);

        // Some back from the bin (their year and month made again), the rest purged for good.
        const auto binned = scratch.store.binEntries();
        QVERIFY(binned && binned->size() > 20);
        QList<qint64> back;
        // Takes every other entry, so that restored and purged records come from the same
        // deletions.
        for (qsizetype i = 0; i < binned->size(); i += 2)
            back.append(binned->at(i).id);
        QCOMPARE(scratch.store.restoreFromBin(back), int(back.size()));
        agreeWithTheScan(scratch, fixture, 150);
        // The limit lies far in the future so that no entry left in the bin is too recent to be
        // purged.
        QVERIFY(scratch.store.purgeBin(QDateTime(QDate(2999, 1, 1), QTime(0, 0))));
        QCOMPARE(scratch.store.binEntries()->size(), 0);
        agreeWithTheScan(scratch, fixture, 150);

        // New records after the purge never meet the words of the purged ones.
        for (int i = 0; i < 10; ++i)
            QVERIFY(scratch.store.save(fixture.examination(QDate(2021, 1, 1 + i))));
        agreeWithTheScan(scratch, fixture, 150);
        QVERIFY(KeywordIndex::isComplete(scratch.database.connection().handle()));
    }

    // A file without the index (an older version's), or one a program without it has written
    // to since, is not searched through the index until it is built again; then it is.
    void anOutOfStepIndexIsNotUsedUntilBuilt()
    {
        ScratchDatabase scratch;
        Fixture fixture(7);
        for (int i = 0; i < 30; ++i)
            QVERIFY(scratch.store.save(fixture.examination(QDate(2019, 3, 1 + i % 28))));
        scratch.database.connection().execute(u"DROP TABLE 检索词"_s);
        scratch.database.noteWritten();
        // Saving has to work with the index table gone.
        QVERIFY(scratch.store.save(fixture.examination(QDate(2019, 3, 30))));
        // An empty index beside records: as if a program without it had saved meanwhile.
        KeywordIndex::create(scratch.database.connection());
        // The file is closed and opened again so that readiness is judged from what the file
        // holds, not from what the open database remembers.
        scratch.database.close();
        QCOMPARE(scratch.database.open(scratch.path()), ExaminationDatabase::OpenResult::Opened);
        QVERIFY(!scratch.database.keywordIndexReady());
        // Not ready: the search reads the texts and still finds everything.
        const SearchCriteria everyone{{}, {}, {}, u"2019"_s};
        const auto scanned = RecordSearch(scratch.database, RecordSearch::Method::Scan).find(everyone);
        QCOMPARE(RecordSearch(scratch.database).find(everyone), scanned);
        // Matches are counted, not examinations: 30 and 1 are saved, and 32 matches are expected.
        QCOMPARE(scanned->size(), 32);

        // A build stopped half way leaves the file as it was.
        QVERIFY(!scratch.database.buildKeywordIndex([](qint64, qint64) { return false; }));
        QVERIFY(!scratch.database.keywordIndexReady());
        {
            // FTS5 keeps one row per indexed document in this table, so 0 shows that the stopped
            // build left nothing behind. The inner block ends the statement's life before the next
            // build starts.
            SqliteStatement indexed(scratch.database.connection().handle(),
                                    u"SELECT count(*) FROM 检索词_docsize"_s);
            QVERIFY(indexed.step());
            QCOMPARE(indexed.integer(0), 0);
        }

        qint64 lastDone = 0, lastTotal = 0;
        // Returning true lets the build go on. The last report must have done equal to total, and
        // total equal to the number of records.
        QVERIFY(scratch.database.buildKeywordIndex([&](qint64 done, qint64 total) {
            lastDone = done;
            lastTotal = total;
            return true;
        }));
        QCOMPARE(lastDone, lastTotal);
        QCOMPARE(lastTotal, qint64(scratch.store.recordCount()));
        agreeWithTheScan(scratch, fixture, 200);
    }

    // The weekly full check finds a damaged index; made again, it answers as the texts do.
    void theFullCheckFindsADamagedIndex()
    {
        ScratchDatabase scratch;
        Fixture fixture(11);
        for (int i = 0; i < 40; ++i)
            QVERIFY(scratch.store.save(fixture.examination(QDate(2022, 8, 1 + i % 28))));
        QVERIFY(!DatabaseCheck::live(scratch.path(), true).keywordIndexDamaged);

        // The blocks are overwritten with zeros of the same length, so the table stays well formed
        // for SQLite and just the content of the index is lost. That is why ok stays true below
        // while keywordIndexDamaged is set.
        scratch.database.connection().execute(
            u"UPDATE 检索词_data SET block = zeroblob(length(block)) WHERE id > 10"_s);
        scratch.database.noteWritten();
        const DatabaseCheck::Result damaged = DatabaseCheck::live(scratch.path(), true);
        QVERIFY2(damaged.ok, qPrintable(damaged.finding)); // every b-tree of the file is whole
        QVERIFY(damaged.keywordIndexDamaged);
        // The quick check at other logins leaves the index alone.
        QVERIFY(!DatabaseCheck::live(scratch.path(), false).keywordIndexDamaged);

        // An empty callback is accepted: the build then runs to its end with no progress reports.
        // It also has to replace the damaged index that is still in place.
        QVERIFY(scratch.database.buildKeywordIndex({}));
        QVERIFY(!DatabaseCheck::live(scratch.path(), true).keywordIndexDamaged);
        agreeWithTheScan(scratch, fixture, 100);
    }

    // What decides whether the index alone answers: one or two characters, counted as code points.
    void lookUpsOfKeywords_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("exact");
        // A term is c and the code point in hex, or p and two code points joined by x, after case
        // folding. 肝 is U+809D, hence c809d; 囊肿 is U+56CA and U+80BF, hence p56cax80bf.
        QTest::newRow("one character") << u"肝"_s << u"\"c809d\""_s << true;
        QTest::newRow("a letter in its folding") << u"K"_s << u"\"c6b\""_s << true;
        QTest::newRow("the Kelvin sign folds as k") << u"\u212A"_s << u"\"c6b\""_s << true;
        QTest::newRow("above U+FFFF is one character") << u"𐐀"_s << u"\"c10428\""_s << true;
        QTest::newRow("two characters: their pair") << u"囊肿"_s << u"\"p56cax80bf\""_s << true;
        // The three pairs of mmmm are all mm, so one term remains. A text with a single mm holds
        // that term too, so the lookup cannot settle the match alone and exact is false.
        QTest::newRow("longer: every pair, once") << u"mmmm"_s << u"\"p6dx6d\""_s << false;
        QTest::newRow("quote and percent are characters") << u"'%"_s << u"\"p27x25\""_s << true;
    }

    void lookUpsOfKeywords()
    {
        QFETCH(QString, keyword);
        QFETCH(QString, query);
        QFETCH(bool, exact);
        const auto match = KeywordIndex::matchFor(keyword);
        QVERIFY(match);
        QCOMPARE(match->query, query);
        QCOMPARE(match->exact, exact);
        // Half a surrogate pair is no character, so no lookup is made for it. This does not depend
        // on the row and is repeated with each.
        QVERIFY(!KeywordIndex::matchFor(QString(QChar(0xD800))));
    }
};

QTEST_GUILESS_MAIN(TestKeywordIndex)
#include "tst_keywordindex.moc"
