/*
 * Checks that two searches over the same examinations agree: RecordSearch on a database file and
 * PostgresRecordStore::search on a server. A seeded Generator invents the examinations,
 * initTestCase saves each one in both stores, and two maps lead from each store's record keys back
 * to the save order. both() runs one set of criteria on either side and turns every result into a
 * line of text, so a test compares two lists, order included. The slots only read the shared data,
 * and the server's session has to end before the server is shut down.
 */
#include "PostgresTestServer.h"
#include "StoreTestSupport.h"

#include "core/search/RecordSearch.h"
#include "core/store/postgres/PostgresRecordStore.h"

#include <QRandomGenerator>

#include <memory>

using namespace Qt::StringLiterals;

namespace
{

// Letters that fold in less obvious ways (the Kelvin sign as k, the long s as s, final sigma,
// a letter outside the BMP), the characters LIKE treats specially, Chinese words and digits.
const QStringList pieces{u"肝脏"_s, u"胆囊"_s, u"CDFI"_s, u"cdfi"_s, u"K"_s,    u"\u212A"_s, u"k"_s,
                         u"ſ"_s,    u"S"_s,    u"ß"_s,    u"ÄRZT"_s, u"ärzt"_s, u"Σ"_s,      u"ς"_s,
                         u"σ"_s,    u"%"_s,    u"_"_s,    u"\\"_s,   u"'"_s,    u"𐐀"_s,      u"𐐨"_s,
                         u"12"_s,   u"2018"_s, u"年"_s,   u"月"_s,   u"3"_s,    u"男"_s,     u"女方"_s};

// Draws come from one sequence fixed by the seed, so a failing keyword turns up again on the next
// run. Adding, removing or moving a draw changes everything generated after it.
class Generator
{
public:
    explicit Generator(quint32 seed) : m_random(seed) {}

    // The result runs from 0 to n - 1, so pick() needs a list with at least one entry.
    int below(int n) { return int(m_random.bounded(n)); }
    QString pick(const QStringList &from) { return from.at(below(int(from.size()))); }

    QString text(int maxPieces)
    {
        QString t;
        // The count is drawn once, in the loop's start: text(2) joins 0, 1 or 2 pieces, and an
        // empty text is a normal outcome.
        for (int i = below(maxPieces + 1); i > 0; --i)
            t += pick(pieces);
        return t;
    }

    Examination examination(const QDateTime &time)
    {
        Examination e;
        e.name = pick({u"张三"_s, u"李K"_s, u"王σ"_s, u"Anna"_s, u"ANNA"_s, u"赵%六"_s, u"钱_七"_s});
        // Mostly 0 to 3. One time in ten 2 is taken off, which gives -2 to 1, so negative codes
        // reach both stores too.
        e.sex = below(4) - (below(10) == 0 ? 2 : 0);
        e.ageUnit = below(3);
        e.age = QString::number(below(90));
        e.addressKind = below(4);
        e.address = text(2);
        e.department = pick({u"内科"_s, u"外科"_s, u"ICU"_s, u"icu"_s});
        e.findings = text(6);
        e.impression = text(3);
        e.remarks = text(1);
        e.referringPhysician = pick({u"李四"_s, u"Dr.K"_s, u"dr.k"_s});
        e.examiningPhysician = pick({u"王五"_s, u"赵六"_s});
        e.time = time;
        return e;
    }

    // A keyword cut from a stored text, its case changed at random, or one of the pieces.
    QString keyword(const QList<Examination> &saved)
    {
        // A third of the keywords are one or two pieces joined without regard to the stored data,
        // so searches that find little or nothing are covered as well.
        if (below(3) == 0)
            return pick(pieces) + (below(2) ? pick(pieces) : QString());
        const Examination &e = saved.at(below(int(saved.size())));
        const QString source = pick({e.name, e.findings, e.impression, e.department, e.address,
                                     e.time.toString(u"yyyy年M月d日"_s), e.age});
        // Findings, impression and address can be empty, and then there is no position to cut
        // from.
        if (source.isEmpty())
            return u"2"_s;
        const int from = below(int(source.size()));
        // One to four characters are asked for, and mid() stops at the end of the text: from the
        // last character of a name the cut is just that character.
        QString cut = source.mid(from, 1 + below(4));
        // Half of the cuts stay as stored, a quarter go to upper and a quarter to lower case.
        // Upper case can lengthen the text, as ß becomes SS.
        if (below(2))
            cut = below(2) ? cut.toUpper() : cut.toLower();
        return cut;
    }

private:
    QRandomGenerator m_random;
};

// A result with its item named in a way both stores share: an examination by the order it was
// saved in, a year or month by its key.
QString comparable(const SearchResult &r, const QHash<qint64, int> &savedAs)
{
    // A record the map does not know appears as "saved #-1", so a foreign key is visible in the
    // compared text.
    const QString item = r.key.isExamination() ? u"saved #%1"_s.arg(savedAs.value(r.key.record, -1))
                                               : u"%1/%2"_s.arg(r.key.year).arg(r.key.month);
    return u"%1 | %2 %3 | %4 | %5 | %6 | %7"_s.arg(r.caption)
        .arg(r.icon)
        .arg(r.selectedIcon)
        .arg(r.sexText, r.path)
        .arg(r.number)
        .arg(item);
}

} // namespace

// The server's search answers as the file's does: the same data saved in both, random keywords.
class TestPostgresSearch : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ScratchDatabase> m_file;
    std::unique_ptr<QTemporaryDir> m_station;
    std::unique_ptr<PostgresRecordStore> m_server;
    QList<Examination> m_saved;
    // From a store's record key to the index of the examination in m_saved. The stores' keys need
    // not agree, but the index is the same for both.
    QHash<qint64, int> m_fileKeys;
    QHash<qint64, int> m_serverKeys;
    QString m_address;

    // Returns the file's lines and appends the server's to fromServer, which must therefore be
    // empty when passed in.
    QStringList both(const SearchCriteria &criteria, QStringList *fromServer)
    {
        QStringList fromFile;
        for (const SearchResult &r : RecordSearch(m_file->database).run(criteria))
            fromFile.append(comparable(r, m_fileKeys));
        // A search that fails is logged with the server's error and then counts as a list without
        // results.
        const auto found = m_server->search(criteria);
        if (!found)
            qWarning() << m_server->lastError();
        for (const SearchResult &r : found.value_or(QList<SearchResult>()))
            fromServer->append(comparable(r, m_serverKeys));
        return fromFile;
    }

private slots:
    void initTestCase()
    {
        FRESH_POSTGRES_DATABASE(address);
        m_address = address;
        m_file = std::make_unique<ScratchDatabase>();
        m_station = std::make_unique<QTemporaryDir>();
        m_server = std::make_unique<PostgresRecordStore>(m_station->path());
        QVERIFY2(m_server->open(address, {}), qPrintable(m_server->lastError()));
        // In time order, so that the file's save order is the server's time order.
        Generator generate(20261215);
        QDateTime time({2017, 11, 28}, {8, 0});
        for (int i = 0; i < 400; ++i) {
            // A quarter of the steps jump 1 to 40 days and the rest stay below an hour, so the
            // data has crowded days as well as many months and years. A step can be 0 seconds,
            // which gives two examinations the same time.
            time = time.addSecs(generate.below(4) == 0 ? 86400 * (1 + generate.below(40))
                                                       : generate.below(3600));
            // Some at midnight (a date text without its time); never back in time.
            if (generate.below(5) == 0)
                time = QDateTime(time.date().addDays(1), QTime(0, 0));
            const Examination e = generate.examination(time);
            const auto inFile = m_file->store.save(e);
            const auto onServer = m_server->save(e);
            QVERIFY(inFile && onServer);
            // Both maps get the same i for this examination; comparable() relies on that to name
            // it alike.
            m_fileKeys.insert(inFile->examination.record, i);
            m_serverKeys.insert(onServer->examination.record, i);
            m_saved.append(e);
        }
    }

    void cleanupTestCase()
    {
        // The store goes first, so that its session is closed before the server stops.
        m_server.reset();
        PostgresTestServer::shutDown();
    }

    void chosenCases_data()
    {
        QTest::addColumn<SearchCriteria>("criteria");
        // The fields of SearchCriteria are, in order, name, referring physician, examining
        // physician and keyword. These rows fill the keyword alone.
        for (const QString &keyword :
             {u"k"_s,    u"K"_s,    u"\u212A"_s, u"s"_s,    u"ſ"_s,     u"SS"_s,    u"ß"_s,
              u"σ"_s,    u"ς"_s,    u"ärzt"_s,   u"𐐀"_s,    u"%"_s,     u"_"_s,     u"\\"_s,
              u"'"_s,    u"2018"_s, u"1"_s,      u"12月"_s, u"年1月"_s, u"日0时"_s, u"男"_s,
              u"女性"_s, u"女方"_s, u"—"_s,      u"icu"_s,  u"201"_s,   u"0"_s})
            QTest::newRow(qPrintable(u"keyword "_s + keyword)) << SearchCriteria{{}, {}, {}, keyword};
        QTest::newRow("name ANNA") << SearchCriteria{u"ANNA"_s, {}, {}, {}};
        QTest::newRow("name %") << SearchCriteria{u"%"_s, {}, {}, {}};
        QTest::newRow("name and keyword") << SearchCriteria{u"张"_s, {}, {}, u"2018"_s};
        QTest::newRow("referrer Dr.K") << SearchCriteria{{}, u"Dr.K"_s, {}, {}};
        QTest::newRow("examiner and sex") << SearchCriteria{{}, {}, u"赵六"_s, u"男"_s};
        // The name is an ordinary space and the keyword a full-width one; both sides have to treat
        // such input alike.
        QTest::newRow("spaces only") << SearchCriteria{u" "_s, {}, {}, u"　"_s};
    }

    void chosenCases()
    {
        QFETCH(SearchCriteria, criteria);
        QStringList fromServer;
        const QStringList fromFile = both(criteria, &fromServer);
        QCOMPARE(fromServer, fromFile);
    }

    void randomKeywords() { compareRandomKeywords(77); }

    // With the server's statistics made, the keywords most examinations hold are looked for without
    // the index of words: the results stay the same.
    void randomKeywordsWithTheServersStatistics()
    {
        PgConnection admin;
        QVERIFY(admin.connect(m_address, {}, 5));
        // Statistics belong to the database and not to the session, so making them over a second
        // connection also affects the searches of m_server.
        admin.execScript("ANALYZE examination");
        compareRandomKeywords(78);
    }

private:
    void compareRandomKeywords(quint32 seed)
    {
        Generator generate(seed);
        for (int i = 0; i < 300; ++i) {
            // Each round has a keyword; one in six also gets a name and one in eight a referring
            // physician, so combined conditions are tested too.
            SearchCriteria criteria{{}, {}, {}, generate.keyword(m_saved)};
            if (generate.below(6) == 0)
                criteria.name = generate.pick({u"张"_s, u"K"_s, u"A"_s, u"%"_s});
            if (generate.below(8) == 0)
                criteria.referringPhysician = generate.pick({u"李"_s, u"Dr"_s, u"k"_s});
            QStringList fromServer;
            const QStringList fromFile = both(criteria, &fromServer);
            // QCOMPARE leaves the method on a difference and shows only the lists, so the criteria
            // are printed before it.
            if (fromServer != fromFile)
                qWarning() << "keyword" << criteria.keyword << "name" << criteria.name;
            QCOMPARE(fromServer, fromFile);
        }
    }
};

QTEST_GUILESS_MAIN(TestPostgresSearch)
#include "tst_postgressearch.moc"
