#include "core/store/postgres/PostgresSearch.h"

#include "core/search/KeywordCase.h"
#include "core/search/LikePattern.h"
#include "core/store/ItemNames.h"
#include "core/store/postgres/FoldedSearchText.h"
#include "core/store/postgres/PgConnection.h"

#include <QDate>
#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace
{

struct Found {
    qint64 id;
    QDate date;
    QString name;
    int sex;
};

bool onlyCharactersOf(const QString &text, const QString &allowed)
{
    for (QChar c : text) {
        if (!allowed.contains(c))
            return false;
    }
    return true;
}

int sexOfKeyword(const QString &keyword)
{
    if (keyword == u"男"_s || keyword == u"男性"_s)
        return 1;
    if (keyword == u"女"_s || keyword == u"女性"_s)
        return 2;
    return 0;
}

// The share of the examinations likely to hold a keyword, from the server's statistics of the
// words column: the product of the shares of its pairs (of its one character when it has no pair),
// a word too rare to be counted there counting 0. Words that go together (胆, 囊 and 胆囊) make it
// too low, never too high for a keyword most examinations hold.
double estimatedShare(PgConnection &connection, const QString &words)
{
    constexpr qint64 pairBit = qint64(1) << 62;
    QList<qint64> wanted;
    for (const QStringView word : QStringView(words).mid(1, words.size() - 2).split(u','))
        wanted.append(word.toLongLong());
    const bool pairs = std::any_of(wanted.cbegin(), wanted.cend(), [](qint64 w) { return w & pairBit; });
    PgParams params;
    params.add(words);
    const PgResult rows = connection.exec(
        "SELECT m.word, m.share FROM pg_stats s, "
        "unnest(s.most_common_elems::text::bigint[], s.most_common_elem_freqs) AS m(word, share) "
        "WHERE s.schemaname = current_schema() AND s.tablename = 'examination' AND s.attname = 'words' "
        "AND m.word = ANY ($1::bigint[])",
        params);
    QHash<qint64, double> shares;
    for (int row = 0; row < rows.rows(); ++row)
        shares.insert(rows.integer64(row, 0), rows.text(row, 1).toDouble());
    double share = 1.0;
    for (const qint64 word : wanted) {
        if (!pairs || (word & pairBit))
            share *= shares.value(word, 0.0);
    }
    return share;
}

// Above this share the index of words costs more than reading every text: each row it names is
// fetched and its words compared again.
constexpr double commonShare = 0.5;

QList<Found> examinations(PgConnection &connection, const SearchCriteria &c)
{
    QByteArray sql = "SELECT id, to_char(exam_time, 'YYYY-MM-DD'), name, sex FROM examination "
                     "WHERE deleted_at IS NULL";
    PgParams params;
    const auto require = [&](const char *column, const QString &pattern) {
        params.add(pattern);
        // A backslash is LIKE's escape character here as in LikePattern.
        sql += " AND " + QByteArray(column) + " LIKE $" + QByteArray::number(params.size());
    };
    // Case matters in these, as in the file's search.
    if (!c.name.isEmpty()) {
        params.add(FoldedSearchText::words(c.name));
        sql += " AND name_words @> $" + QByteArray::number(params.size()) + "::bigint[]";
        require("name", LikePattern::containing(c.name));
    }
    if (!c.referringPhysician.isEmpty())
        require("referring_physician", LikePattern::containing(c.referringPhysician));
    if (!c.examiningPhysician.isEmpty())
        require("examining_physician", LikePattern::containing(c.examiningPhysician));
    if (const int sex = sexOfKeyword(c.keyword)) {
        params.add(sex);
        sql += " AND sex = $" + QByteArray::number(params.size());
    } else if (!c.keyword.isEmpty()) {
        const QString folded = FoldedSearchText::folded(c.keyword);
        const QString words = FoldedSearchText::words(folded);
        // The examinations holding every character and pair of the keyword, from the index, unless
        // most examinations hold them; the text itself then tells.
        if (words == u"{}"_s || estimatedShare(connection, words) <= commonShare) {
            params.add(words);
            sql += " AND words @> $" + QByteArray::number(params.size()) + "::bigint[]";
        }
        require("search_text", LikePattern::containing(folded));
    }
    sql += " ORDER BY exam_time, id";
    const PgResult rows = connection.exec(sql.constData(), params);
    QList<Found> found;
    found.reserve(rows.rows());
    for (int row = 0; row < rows.rows(); ++row)
        found.append({rows.integer64(row, 0), QDate::fromString(rows.text(row, 1), Qt::ISODate),
                      rows.text(row, 2), rows.integer(row, 3)});
    return found;
}

// Every year and month that has an examination, in order, as (year, month).
QList<std::pair<int, int>> months(PgConnection &connection)
{
    const PgResult rows = connection.exec(
        "SELECT DISTINCT date_part('year', exam_time)::int AS y, date_part('month', exam_time)::int AS m "
        "FROM examination WHERE deleted_at IS NULL ORDER BY y, m");
    QList<std::pair<int, int>> found;
    for (int row = 0; row < rows.rows(); ++row)
        found.append({rows.integer(row, 0), rows.integer(row, 1)});
    return found;
}

bool folderMatches(const QString &name, const QString &keyword)
{
    return keyword == u"0"_s || KeywordCase::contains(name, keyword);
}

class Results
{
public:
    void addFolder(const QString &path, const QString &name, const ItemKey &key)
    {
        SearchResult r;
        r.caption = name;
        r.path = path;
        r.key = key;
        add(r);
    }

    void addExamination(const QString &monthPath, const Found &e)
    {
        SearchResult r;
        const QString itemName = ItemNames::examination(e.date, e.name);
        const bool known = e.sex == 1 || e.sex == 2;
        r.caption = known ? e.name : itemName;
        r.icon = e.sex == 1 ? 0 : e.sex == 2 ? 2 : 4;
        r.sexText = e.sex == 1 ? u"男"_s : e.sex == 2 ? u"女"_s : QString();
        r.path = monthPath + u'\\' + itemName;
        r.key = ItemKey::ofExamination(e.id);
        add(r);
    }

    QList<SearchResult> list;

private:
    void add(SearchResult r)
    {
        r.selectedIcon = r.icon + 1;
        r.number = int(list.size()) + 1;
        list.append(r);
    }
};

} // namespace

QList<SearchResult> PostgresSearch::find(PgConnection &connection, const SearchCriteria &c)
{
    const QList<Found> found = examinations(connection, c);
    // A year's or month's item holds its name ("2018年", "6月") and, in the file, 0 in each number
    // field: only a keyword alone, of digits, 年 and 月, can find one.
    const bool foldersCanMatch = c.name.isEmpty() && c.referringPhysician.isEmpty() &&
                                 c.examiningPhysician.isEmpty() && !c.keyword.isEmpty() &&
                                 onlyCharactersOf(c.keyword, u"0123456789年月"_s);
    QList<std::pair<int, int>> groups;
    if (foldersCanMatch) {
        groups = months(connection);
    } else {
        for (const Found &e : found) {
            const std::pair<int, int> group{e.date.year(), e.date.month()};
            if (groups.isEmpty() || groups.last() != group)
                groups.append(group);
        }
    }
    Results results;
    qsizetype next = 0;
    int lastYear = -1;
    for (const auto &[year, month] : groups) {
        const QString yearName = ItemNames::yearName(year);
        const QString monthPath = yearName + u'\\' + ItemNames::monthName(month);
        if (foldersCanMatch && year != lastYear && folderMatches(yearName, c.keyword))
            results.addFolder(yearName, yearName, ItemKey::ofYear(year));
        lastYear = year;
        if (foldersCanMatch && folderMatches(ItemNames::monthName(month), c.keyword))
            results.addFolder(monthPath, ItemNames::monthName(month), ItemKey::ofMonth(year, month));
        for (; next < found.size() && found.at(next).date.year() == year &&
               found.at(next).date.month() == month;
             ++next)
            results.addExamination(monthPath, found.at(next));
    }
    return results.list;
}
