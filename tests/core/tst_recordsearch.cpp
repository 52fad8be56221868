/*
 * Runs searches against a scratch SQLite database and compares the hits with the rows of the tree
 * read from the same store. Four examinations are saved once before the first test and then
 * shared, so tests must leave them unchanged; the last step checks the item count again. Expected
 * hits are given as row positions, which hold only for this data and its order. Two tests need no
 * fixed answers: they compare the search's SQL date text and its case folding with the same rule
 * computed in C++.
 */
#include "StoreTestSupport.h"

#include "core/search/DateText.h"
#include "core/search/LikePattern.h"
#include "core/search/RecordSearch.h"

#include <QRandomGenerator>

#include <memory>

using namespace Qt::StringLiterals;

namespace
{

// Gives every record the same neutral texts, so that a keyword hits only what a test case sets on
// purpose. Adding a word here that some row searches for would change the hits of all four
// records.
Examination patient(const QDateTime &time, const QString &name, int sex, const QString &referring,
                    const QString &examining)
{
    Examination e = examinationOn(time.date(), name, sex);
    e.time = time;
    e.referringPhysician = referring;
    e.examiningPhysician = examining;
    e.findings = u"肝脏大小正常。"_s;
    e.impression = u"未见明显异常"_s;
    e.remarks = QString();
    e.address = u"人民路"_s;
    return e;
}

} // namespace

class TestRecordSearch : public QObject
{
    Q_OBJECT

private:
    // 0 2018年, 1 6月, 2 张三, 3 张小红, 4 7月, 5 王'五"\, 6 2019年, 7 1月, 8 李四
    std::unique_ptr<ScratchDatabase> m_scratch;

private slots:
    // Qt Test calls this once, before the other tests. Two of the patients share June 2018, so the
    // tree has 2 years, 3 months and 4 examinations: the 9 items that recordCount reports. Another
    // examination here would shift the positions used in the rows below.
    void initTestCase()
    {
        m_scratch = std::make_unique<ScratchDatabase>();
        Examination a = patient(QDateTime(QDate(2018, 6, 16), QTime(9, 30)), u"张三"_s, Examination::Male,
                                u"李四"_s, u"王五"_s);
        a.findings = u"肝脏大小正常。CDFI：未见异常血流信号。"_s;
        // Holds both LIKE wildcards, % and _, which the search must treat as ordinary characters.
        a.address = u"解放路100%_号"_s;
        // Female, yet her remarks contain 男. This tells a search by sex from a search in the text.
        Examination b = patient(QDateTime(QDate(2018, 6, 16), QTime(14, 0)), u"张小红"_s, Examination::Female,
                                u"李四"_s, u"赵六"_s);
        b.remarks = u"男方陪同"_s;
        // Midnight exactly, for the case in which the date text leaves out the time. The name
        // carries a single quote, a double quote and a backslash, each of which could upset an SQL
        // string or a LIKE pattern.
        Examination c = patient(QDateTime(QDate(2018, 7, 1), QTime(0, 0)), u"王'五\"\\"_s, Examination::Male,
                                u"钱七"_s, u"王五"_s);
        c.impression = u"ÄRZTLICHER Befund"_s;
        Examination d = patient(QDateTime(QDate(2019, 1, 2), QTime(8, 5, 3)), u"李四"_s, Examination::Female,
                                u"孙八"_s, u"赵六"_s);
        d.address = u"O'Brien\\路"_s;
        for (const Examination &e : {a, b, c, d})
            QVERIFY(m_scratch->store.save(e));
        QCOMPARE(m_scratch->store.recordCount(), 9);
    }

    void cleanupTestCase()
    {
        // The search only reads.
        QCOMPARE(m_scratch->store.recordCount(), 9);
        m_scratch.reset();
    }

    void finds_data()
    {
        QTest::addColumn<SearchCriteria>("criteria");
        QTest::addColumn<QList<int>>("positions");

        // The four members are filled by position: patient name, referring physician, examining
        // physician, keyword. Reordering them in SearchCriteria would silently change what these
        // rows search for.
        const auto name = [](const char16_t *text) {
            return SearchCriteria{QString::fromUtf16(text), {}, {}, {}};
        };
        const auto keyword = [](const char16_t *text) {
            return SearchCriteria{{}, {}, {}, QString::fromUtf16(text)};
        };

        QTest::newRow("name, one character") << name(u"张") << QList<int>{2, 3};
        QTest::newRow("name typed with a space") << name(u"张 三") << QList<int>{2};
        // 李四 is also the patient at position 8, who must not appear when the name is sought as a
        // referring physician.
        QTest::newRow("referring physician, not the patient of that name")
            << SearchCriteria{{}, u"李四"_s, {}, {}} << QList<int>{2, 3};
        QTest::newRow("examining physician") << SearchCriteria{{}, {}, u"王五"_s, {}} << QList<int>{2, 5};
        QTest::newRow("name and keyword together")
            << SearchCriteria{u"张"_s, {}, {}, u"女"_s} << QList<int>{3};
        // Taken alone, 男 asks for the sex: position 3 is missing although her remarks contain the
        // character. One character more, as in 男方 below, makes it an ordinary text search that
        // finds her.
        QTest::newRow("男") << keyword(u"男") << QList<int>{2, 5};
        QTest::newRow("男性") << keyword(u"男性") << QList<int>{2, 5};
        QTest::newRow("女") << keyword(u"女") << QList<int>{3, 8};
        QTest::newRow("女性") << keyword(u"女性") << QList<int>{3, 8};
        QTest::newRow("longer keyword beginning with 男: text") << keyword(u"男方") << QList<int>{3};
        // Year 0 matches by its own name and the examinations by their dates. The months at 1 and
        // 4 do not match, although they lie under 2018.
        QTest::newRow("year: the year item and the dates") << keyword(u"2018") << QList<int>{0, 2, 3, 5};
        QTest::newRow("date with hours and minutes") << keyword(u"2018年6月16日9时30分") << QList<int>{2};
        QTest::newRow("date with the hour only") << keyword(u"16日14时") << QList<int>{3};
        // The examination at position 5 took place at 0:00, and its date text ends with the day,
        // so a keyword naming hour 0 finds nothing.
        QTest::newRow("midnight has no time") << keyword(u"7月1日0时") << QList<int>{};
        QTest::newRow("date with seconds") << keyword(u"2019年1月2日8时5分3秒") << QList<int>{8};
        QTest::newRow("item name") << keyword(u"16—张") << QList<int>{2, 3};
        QTest::newRow("ASCII letters ignore case") << keyword(u"cdfi") << QList<int>{2};
        // SQLite's own LIKE ignores case for ASCII letters only, so Ä against ä needs more than
        // that operator.
        QTest::newRow("other letters ignore case") << keyword(u"ärztlicher") << QList<int>{5};
        QTest::newRow("percent matches itself") << keyword(u"%") << QList<int>{2};
        QTest::newRow("underscore matches itself") << keyword(u"_") << QList<int>{2};
        // Found in the name at 5 and the address at 8. Result paths contain backslashes as well,
        // yet no other item matches, so the path is not part of the searched text.
        QTest::newRow("backslash matches itself") << keyword(u"\\") << QList<int>{5, 8};
        QTest::newRow("quote matches itself") << keyword(u"'") << QList<int>{5, 8};
        QTest::newRow("double quote matches itself") << keyword(u"\"") << QList<int>{5};
        // The only % is in an address. A name search finding nothing shows that the sign is no
        // wildcard and that the address is not looked at.
        QTest::newRow("percent in a name") << name(u"%") << QList<int>{};
        QTest::newRow("quote in a name") << name(u"'") << QList<int>{5};
        // Read as SQL, the condition would be true for every row; an empty result shows that the
        // keyword stayed plain text.
        QTest::newRow("SQL in a keyword") << keyword(u"') OR 1=1 --") << QList<int>{};
        QTest::newRow("nothing matches") << keyword(u"无此内容") << QList<int>{};
    }

    // Positions are turned into keys through a freshly read tree, and the two lists are compared
    // in sequence, so hits must come in tree order as well as be the right ones. Result numbers
    // must run from 1 without gaps.
    void finds()
    {
        QFETCH(SearchCriteria, criteria);
        QFETCH(QList<int>, positions);
        const QList<SearchResult> results = RecordSearch(m_scratch->database).run(criteria);
        const TreeRows rows = *m_scratch->store.readTree();
        QList<ItemKey> expected;
        for (const int position : positions)
            expected.append(rows.key(position));
        QList<ItemKey> found;
        for (const SearchResult &result : results) {
            found.append(result.key);
            QCOMPARE(result.number, int(found.size()));
        }
        QVERIFY(found == expected);
    }

    // A result names its item by identity: a year or month by its numbers, an examination by
    // the record the store finds it by.
    void resultsNameTheirItems()
    {
        const QList<SearchResult> results =
            RecordSearch(m_scratch->database).run(SearchCriteria{{}, {}, {}, u"6月"_s});
        QStringList examinations;
        bool month = false;
        for (const SearchResult &result : results) {
            if (result.path == u"2018年\\6月"_s)
                month = result.key == ItemKey::ofMonth(2018, 6);
            else if (const auto record = m_scratch->store.record(result.key))
                examinations << record->examination.name;
        }
        QVERIFY(month);
        QVERIFY(!examinations.isEmpty());
        const QList<SearchResult> year =
            RecordSearch(m_scratch->database).run(SearchCriteria{{}, {}, {}, u"2018"_s});
        // The year stands above its examinations in the tree, so it must be the first hit.
        QVERIFY(year.first().key == ItemKey::ofYear(2018));
    }

    void resultRows()
    {
        const TreeRows rows = *m_scratch->store.readTree();
        const QList<SearchResult> examinations = RecordSearch(m_scratch->database).run({u"张"_s, {}, {}, {}});
        QCOMPARE(examinations.size(), 2);
        // The path joins the captions from the year down with backslashes, and its last part puts
        // the day before the name, while the caption is the name alone. In these rows the two
        // integers are 0 and 1 for the male patient, 2 and 3 for the female one, and 4 and 5 for a
        // year.
        QCOMPARE(examinations[0],
                 (SearchResult{u"张三"_s, 0, 1, u"男"_s, u"2018年\\6月\\16—张三"_s, 1, rows.key(2)}));
        QCOMPARE(examinations[1],
                 (SearchResult{u"张小红"_s, 2, 3, u"女"_s, u"2018年\\6月\\16—张小红"_s, 2, rows.key(3)}));

        const QList<SearchResult> year = RecordSearch(m_scratch->database).run({{}, {}, {}, u"2019年"_s});
        QCOMPARE(year.size(), 2);
        QCOMPARE(year[0],
                 (SearchResult{u"2019年"_s, 4, 5, QString(), u"2019年"_s, 1, ItemKey::ofYear(2019)}));
        QCOMPARE(year[1].path, u"2019年\\1月\\2—李四"_s);
    }

    // Blanks count as no input, the wide space U+3000 included. Without this check an empty
    // pattern would match every item instead of none.
    void emptyCriteriaAreRefused()
    {
        const SearchCriteria blank{u" "_s, u"\u3000"_s, {}, u"  "_s};
        QVERIFY(blank.isEmpty());
        QVERIFY(RecordSearch(m_scratch->database).run(blank).isEmpty());
        QCOMPARE(RecordSearch::nothingToSearch, u"您还没有输入要搜索的内容呢~"_s);
    }

    // 0:00 and 0:07 share hour 0 but differ in whether a time is shown, so a rule that looks at
    // the hour alone fails one of them. The seconds row has zero minutes in between, which catches
    // code that drops empty parts separately.
    void dateTextInSqlEqualsTheProgramsText_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::newRow("midnight") << QTime(0, 0);
        QTest::newRow("hour") << QTime(9, 0);
        QTest::newRow("minutes") << QTime(9, 30);
        QTest::newRow("seconds") << QTime(23, 0, 5);
        QTest::newRow("minutes after midnight") << QTime(0, 7);
    }

    void dateTextInSqlEqualsTheProgramsText()
    {
        QFETCH(QTime, time);
        // 6 June has one digit in both month and day, so the SQL must drop the leading zeros of
        // 2018-06-06 just as the C++ text does.
        const QDateTime when(QDate(2018, 6, 6), time);
        // The expression gets the parameter ?1 where a query would name a column. Because the
        // parameter is numbered, one bind serves however often the expression repeats it.
        SqliteStatement query(m_scratch->database.connection().handle(),
                              u"SELECT "_s + DateText::sqlExpression(u"?1"_s));
        query.bind(1, when.toString(u"yyyy-MM-ddTHH:mm:ss"_s));
        QVERIFY(query.step());
        QCOMPARE(query.text(0), DateText::of(when));
    }

    // The search agrees with Qt's case-insensitive substring test, letters whose folding is
    // special included: the Kelvin sign and the long s fold as ASCII letters, U+1E9E as ß, and
    // letters above U+FFFF take two UTF-16 units.
    void keywordCaseAgreesWithThePlainRule()
    {
        const QString alphabet = QString::fromUcs4(U"aAkKsSxß\u212A\u017F\u1E9E\u00E9\u00C9\u03A3\u03C3\u03C2"
                                                   U"\U00010400\U00010428\u80BFa");
        // Picks from code points, not UTF-16 units, so a letter above U+FFFF is never split into
        // half a surrogate pair.
        const QList<uint> letters = alphabet.toUcs4();
        // The fixed seed makes every run draw the same texts and keywords, so a failure can be
        // repeated. Adding or moving a draw changes all that follow it.
        QRandomGenerator random(19);
        const auto randomText = [&](int length) {
            QList<uint> text;
            for (int i = 0; i < length; ++i)
                text.append(letters.at(random.bounded(int(letters.size()))));
            return QString::fromUcs4(reinterpret_cast<const char32_t *>(text.constData()), text.size());
        };
        // The same text with each letter's case chosen by chance.
        const auto recased = [&](const QString &text) {
            QList<uint> out;
            for (char32_t c : text.toUcs4()) {
                const int choice = random.bounded(3);
                // QChar maps one code point to one code point, so ß stays ß instead of growing to
                // SS and the text keeps its number of letters.
                out.append(choice == 0 ? QChar::toUpper(c) : choice == 1 ? QChar::toLower(c) : c);
            }
            return QString::fromUcs4(reinterpret_cast<const char32_t *>(out.constData()), out.size());
        };

        // A separate database keeps these 60 records away from the nine items whose count and
        // positions the other tests rely on.
        ScratchDatabase scratch;
        QStringList texts;
        QList<Examination> examinations;
        for (int i = 0; i < 60; ++i) {
            Examination e = examinationOn(QDate(2020, 3, 1), u"病人%1"_s.arg(i));
            e.findings = randomText(1 + random.bounded(12));
            texts.append(e.findings);
            examinations.append(e);
        }
        QVERIFY(scratch.store.saveAll(examinations));

        // The letters named above first, then keywords by chance: pieces of the stored texts
        // recased, and short texts of the same letters.
        QStringList fixed =
            QString::fromUcs4(U"k K s S \u212A \u017F \u00DF \u1E9E \U00010400 \U00010428").split(u' ');
        // The first 10 rounds use up the fixed letters. The other 390 alternate between recased
        // pieces of stored texts, which are likely to match, and short random texts, which may
        // not.
        for (int round = 0; round < 400; ++round) {
            QString keyword;
            if (!fixed.isEmpty()) {
                keyword = fixed.takeFirst();
            } else if (round % 2 == 0) {
                const QString &text = texts.at(random.bounded(int(texts.size())));
                const QList<uint> units = text.toUcs4();
                const int from = random.bounded(int(units.size()));
                // Keeps the piece inside the text and never empty: with 5 letters and a start at
                // 3, the length is 1 or 2.
                const int length = 1 + random.bounded(int(units.size()) - from);
                keyword = recased(
                    QString::fromUcs4(reinterpret_cast<const char32_t *>(units.constData()) + from, length));
            } else {
                keyword = randomText(1 + random.bounded(3));
            }
            QStringList expected;
            for (int i = 0; i < texts.size(); ++i) {
                // Qt's own comparison is the reference. Names are collected in saving order, and
                // since all records share one day, the search must return them in that order too.
                if (texts.at(i).contains(keyword, Qt::CaseInsensitive))
                    expected.append(u"病人%1"_s.arg(i));
            }
            QStringList found;
            for (const SearchResult &result : RecordSearch(scratch.database).run({{}, {}, {}, keyword}))
                found.append(result.caption);
            QVERIFY2(found == expected, qPrintable(u"keyword "_s + keyword));
        }
    }

    // The outer percent signs are the wildcards that allow text on both sides. Inside them %, _
    // and the backslash each get a backslash in front, so 1%_\a becomes %1\%\_\\a%; leaving the
    // backslash itself bare would make it escape the letter after it.
    void likePatternEscapes() { QCOMPARE(LikePattern::containing(u"1%_\\a"_s), u"%1\\%\\_\\\\a%"_s); }
};

QTEST_GUILESS_MAIN(TestRecordSearch)
#include "tst_recordsearch.moc"
