#include "core/search/RecordSearch.h"

#include "core/search/DateText.h"
#include "core/search/KeywordCase.h"
#include "core/search/LikePattern.h"
#include "core/store/ExaminationDatabase.h"
#include "core/store/ItemNames.h"
#include "core/store/ItemRow.h"
#include "core/store/KeywordIndex.h"
#include "core/store/SqliteError.h"
#include "core/store/SqliteStatement.h"

#include <QHash>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

const QString RecordSearch::nothingToSearch = u"您还没有输入要搜索的内容呢~"_s;

namespace
{

const QStringList textFields{u"t.项目名称"_s, u"c.姓名"_s, u"c.年龄"_s, u"c.地址"_s,     u"c.送检科室"_s,
                             u"c.描述"_s,     u"c.诊断"_s, u"c.备注"_s, u"c.送检医师"_s, u"c.检查医师"_s};
const QStringList numberFields{u"c.性别"_s, u"c.年龄单位"_s, u"c.地址标识"_s};

bool onlyCharactersOf(const QString &text, const QString &allowed)
{
    for (QChar c : text) {
        if (!allowed.contains(c))
            return false;
    }
    return true;
}

void foldedContains(sqlite3_context *context, int, sqlite3_value **values)
{
    const auto text = [](sqlite3_value *value) {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(value)),
                                 sqlite3_value_bytes(value));
    };
    sqlite3_result_int(context, KeywordCase::contains(text(values[0]), text(values[1])) ? 1 : 0);
}

// The SQL of the conditions and the values they are bound to, in parameter order.
class Query
{
public:
    // `condition` reads only the name: the small index of the results' fields can answer it.
    void require(const QString &condition, const QString &value, bool nameOnly = false)
    {
        m_readsTexts = m_readsTexts || !nameOnly;
        m_values.append(value);
        m_conditions.append(QString(condition).replace(u"?"_s, u"?%1"_s.arg(m_values.size())));
    }

    void requireKeyword(const QString &keyword, bool indexed)
    {
        m_keyword = true;
        m_resultIndex = indexed;
        if (keyword == u"男"_s || keyword == u"男性"_s) {
            m_conditions.append(u"c.性别 = 1"_s);
            return;
        }
        if (keyword == u"女"_s || keyword == u"女性"_s) {
            m_conditions.append(u"c.性别 = 2"_s);
            return;
        }
        if (const auto match = indexed ? KeywordIndex::matchFor(keyword) : std::nullopt) {
            m_indexQuery = bindValue(match->query);
            if (match->exact)
                return;
        }
        m_readsTexts = true;
        const QString exact = bindValue(keyword);
        const KeywordCase::Plan plan = KeywordCase::planFor(keyword);
        QString like;
        QStringList outsideAscii;
        if (plan.rule == KeywordCase::Rule::Ascii) {
            like = bindValue(LikePattern::containing(keyword));
            for (QChar c : plan.outsideAscii)
                outsideAscii.append(bindValue(QString(c)));
        }
        QStringList alternatives;
        for (const QString &field : textFields)
            alternatives.append(textTest(plan.rule, field, exact, like, outsideAscii));
        // A number's or a date's text holds only these characters; other keywords cannot
        // occur in them and are not tried.
        if (onlyCharactersOf(keyword, u"0123456789"_s)) {
            for (const QString &field : numberFields)
                alternatives.append(u"instr(CAST(%1 AS TEXT), %2) > 0"_s.arg(field, exact));
        }
        if (onlyCharactersOf(keyword, u"0123456789年月日时分秒"_s))
            alternatives.append(u"instr(%1, %2) > 0"_s.arg(DateText::sqlExpression(u"c.时间"_s), exact));
        m_conditions.append(u'(' + alternatives.join(u" OR "_s) + u')');
    }

    QString sql() const
    {
        const QString conditions = m_conditions.join(u" AND "_s);
        // The records the index names are few beside the file: they lead, and only their
        // texts are read; where no text is tested, not even those.
        if (!m_indexQuery.isEmpty())
            return u"SELECT t.项目索引, t.父项索引, t.项目名称, c.姓名, c.性别, t.记录, t.图片索引 "
                   "FROM (SELECT rowid AS 记录 FROM 检索词 WHERE 检索词 MATCH %1) f "
                   "CROSS JOIN 项目树 t ON t.记录 = f.记录 JOIN 检查内容 c %2 ON c.记录 = t.记录 WHERE "_s
                       .arg(m_indexQuery, m_readsTexts ? QString() : u"INDEXED BY 检查内容_结果"_s) +
                   (conditions.isEmpty() ? u"1"_s : conditions) + u" ORDER BY t.项目索引"_s;
        // Without a keyword only short fields are tested: the small index that holds them
        // is scanned instead of every findings text.
        // A keyword of sex (男, 女) reads the small index of the results' fields where the file
        // has it, not every record.
        const QString where =
            m_keyword ? conditions : u"t.记录 IN (SELECT c.记录 FROM 检查内容 c WHERE "_s + conditions + u')';
        const bool sexOnly = m_keyword && !m_readsTexts && m_resultIndex;
        return u"SELECT t.项目索引, t.父项索引, t.项目名称, c.姓名, c.性别, t.记录, t.图片索引 "
               "FROM 项目树 t JOIN 检查内容 c %1 ON c.记录 = t.记录 WHERE "_s.arg(
                   sexOnly ? u"INDEXED BY 检查内容_结果"_s : QString()) +
               where + u" ORDER BY t.项目索引"_s;
    }

    void bindTo(SqliteStatement &statement) const
    {
        for (qsizetype i = 0; i < m_values.size(); ++i)
            statement.bind(int(i + 1), m_values.at(i));
    }

private:
    QString bindValue(const QString &value)
    {
        m_values.append(value);
        return u"?%1"_s.arg(m_values.size());
    }

    // A field holding none of the characters outside ASCII that fold as the keyword's letters
    // is decided by LIKE alone; one holding such a character by Qt's folding.
    static QString textTest(KeywordCase::Rule rule, const QString &field, const QString &exact,
                            const QString &like, const QStringList &outsideAscii)
    {
        switch (rule) {
        case KeywordCase::Rule::None:
            return u"instr(%1, %2) > 0"_s.arg(field, exact);
        case KeywordCase::Rule::Ascii: {
            const QString byLike = u"%1 LIKE %2 ESCAPE '\\'"_s.arg(field, like);
            if (outsideAscii.isEmpty())
                return byLike;
            QStringList holds;
            for (const QString &c : outsideAscii)
                holds.append(u"instr(%1, %2) > 0"_s.arg(field, c));
            return u"(%1 OR ((%2) AND folded_contains(%3, %4)))"_s.arg(byLike, holds.join(u" OR "_s), field,
                                                                       exact);
        }
        case KeywordCase::Rule::Unicode:
            return u"folded_contains(%1, %2)"_s.arg(field, exact);
        }
        return {};
    }

    QStringList m_conditions;
    QStringList m_values;
    bool m_keyword = false;
    QString m_indexQuery;
    bool m_readsTexts = false;
    // The file has the keyword index, and with it the index of the results' fields.
    bool m_resultIndex = false;
};

// The names from the year down to the item, joined by "\". Parents are few (years and
// months), so each is read once.
class PathBuilder
{
public:
    explicit PathBuilder(sqlite3 *db)
        : m_lookup(db, u"SELECT 父项索引, 项目名称 FROM 项目树 WHERE 项目索引 = ?1"_s)
    {
    }

    QString pathOf(int parent, const QString &name)
    {
        const QString &above = pathAbove(parent);
        return above.isEmpty() ? name : above + u'\\' + name;
    }

private:
    struct Parent {
        int position = -1;
        int parent = -1;
        QString name;
    };

    // The path of the item at `position`, made once: a search may list every examination of a
    // month under it.
    const QString &pathAbove(int position)
    {
        const auto found = m_paths.constFind(position);
        if (found != m_paths.cend())
            return *found;
        QStringList names;
        int above = position;
        for (int depth = 0; above >= 0 && depth < 8; ++depth) {
            const Parent &p = parentAt(above);
            if (p.position < 0)
                break;
            names.prepend(p.name);
            above = p.parent;
        }
        return *m_paths.insert(position, names.join(u'\\'));
    }

    const Parent &parentAt(int position)
    {
        auto found = m_parents.find(position);
        if (found != m_parents.end())
            return *found;
        Parent p;
        m_lookup.reset();
        m_lookup.bind(1, position);
        if (m_lookup.step())
            p = Parent{position, m_lookup.integer(0), m_lookup.text(1)};
        return *m_parents.insert(position, p);
    }

    SqliteStatement m_lookup;
    QHash<int, Parent> m_parents;
    QHash<int, QString> m_paths;
};

// The identity of an item found: an examination's record id from its tree row, a year's or
// month's numbers from the names of its path.
ItemKey keyOf(const SqliteStatement &row, const QString &path)
{
    if (row.integer(6) < ItemImage::closedFolder)
        return ItemKey::ofExamination(row.integer64(5));
    const QStringList names = path.split(u'\\');
    const int year = ItemNames::numberIn(names.first());
    return names.size() == 1 ? ItemKey::ofYear(year)
                             : ItemKey::ofMonth(year, ItemNames::numberIn(names.last()));
}

SearchResult resultFrom(const SqliteStatement &row, int number, PathBuilder &paths)
{
    SearchResult result;
    const int sex = row.integer(4);
    const bool known = sex == 1 || sex == 2;
    result.caption = known ? row.text(3) : row.text(2);
    result.icon = sex == 1 ? 0 : sex == 2 ? 2 : 4;
    result.selectedIcon = result.icon + 1;
    result.sexText = sex == 1 ? u"男"_s : sex == 2 ? u"女"_s : QString();
    result.path = paths.pathOf(row.integer(1), row.text(2));
    result.number = number;
    result.key = keyOf(row, result.path);
    return result;
}

} // namespace

RecordSearch::RecordSearch(const ExaminationDatabase &database, Method method)
    : m_database(database), m_method(method)
{
}

const QString RecordSearch::keywordTooLong = u"关键字太长，无法搜索，请输入较短的关键字后再搜索。"_s;
const QString RecordSearch::searchFailed = u"搜索失败：无法读取数据库中的记录。"_s;

bool RecordSearch::isKeywordTooLong(const SearchCriteria &criteria)
{
    // SQLite refuses a LIKE pattern longer than this many bytes.
    constexpr qsizetype longestPattern = 50000;
    const QString keyword = criteria.normalised().keyword;
    return LikePattern::containing(keyword).toUtf8().size() > longestPattern;
}

QList<SearchResult> RecordSearch::run(const SearchCriteria &criteria) const
{
    return find(criteria).value_or(QList<SearchResult>());
}

std::optional<QList<SearchResult>> RecordSearch::find(const SearchCriteria &criteria) const
{
    const SearchCriteria c = criteria.normalised();
    if (c.isEmpty())
        return QList<SearchResult>();
    if (!m_database.isOpen() || isKeywordTooLong(c))
        return std::nullopt;
    Query query;
    if (!c.name.isEmpty())
        query.require(u"instr(c.姓名, ?) > 0"_s, c.name, true);
    if (!c.referringPhysician.isEmpty())
        query.require(u"instr(c.送检医师, ?) > 0"_s, c.referringPhysician);
    if (!c.examiningPhysician.isEmpty())
        query.require(u"instr(c.检查医师, ?) > 0"_s, c.examiningPhysician);
    if (!c.keyword.isEmpty())
        query.requireKeyword(c.keyword, m_method == Method::Indexed && m_database.keywordIndexReady());

    sqlite3 *db = m_database.connection().handle();
    sqlite3_create_function_v2(db, "folded_contains", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               foldedContains, nullptr, nullptr, nullptr);
    QList<SearchResult> results;
    try {
        SqliteStatement statement(db, query.sql());
        query.bindTo(statement);
        PathBuilder paths(db);
        while (statement.step())
            results.append(resultFrom(statement, int(results.size()) + 1, paths));
    } catch (const SqliteError &) {
        return std::nullopt;
    }
    return results;
}
