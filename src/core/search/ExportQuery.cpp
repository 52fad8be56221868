/*
 * Reads the examinations an export writes and shapes each database row into display cells. rows()
 * builds the SQL from the filter, binds its values, steps through the result and passes each row
 * to cellsOf(), which words sex and age through the two static helpers. A closed database, an
 * invalid date or an SQLite error gives nothing, whereas a filter that matches no examination
 * gives an empty list.
 */
#include "core/search/ExportQuery.h"

#include "core/store/ExaminationDatabase.h"
#include "core/store/SqliteError.h"
#include "core/store/SqliteStatement.h"

using namespace Qt::StringLiterals;

const QStringList ExportQuery::headers{u"日期"_s, u"姓名"_s,     u"性别"_s,     u"年龄"_s,
                                       u"地址"_s, u"住院号"_s,   u"门诊号"_s,   u"床号"_s,
                                       u"诊断"_s, u"送检科室"_s, u"送检医师"_s, u"检查医师"_s};

namespace
{

// The values are positions in the SELECT list of rows(), so the two must change together; 项目编号
// follows as column 11, outside this list.
enum Column {
    Time,
    Name,
    Sex,
    Age,
    AgeUnit,
    AddressKind,
    Address,
    Impression,
    Department,
    Referrer,
    Examiner
};

// Zero-padded like the stored day, so BETWEEN on text orders days as the calendar does.
const QString dayFormat = u"yyyy-MM-dd"_s;

QVariantList cellsOf(const SqliteStatement &row)
{
    QVariantList cells;
    cells.reserve(12);
    cells << QDateTime::fromString(row.text(Time), Qt::ISODate) << row.text(Name)
          << ExportQuery::sexText(row.integer(Sex))
          << ExportQuery::ageText(row.text(Age), row.integer(AgeUnit));
    const int kind = row.integer(AddressKind);
    const QString address = row.text(Address);
    // The one stored address goes into the column its kind names, 0 to 3 for 地址, 住院号, 门诊号 and 床号:
    // kind 2 gives two empty cells, the address, then one empty cell. Another kind leaves all four
    // empty.
    for (int column = 0; column <= 3; ++column)
        cells << (kind == column ? address : QString());
    cells << row.text(Impression) << row.text(Department) << row.text(Referrer) << row.text(Examiner);
    return cells;
}

} // namespace

QString ExportQuery::sexText(int sex)
{
    switch (sex) {
    case 1:
        return u"男"_s;
    case 2:
        return u"女"_s;
    case 0:
        return u"未知"_s;
    }
    return {};
}

QString ExportQuery::ageText(const QString &age, int unit)
{
    switch (unit) {
    case 0:
        return age + u"岁"_s;
    case 1:
        return age + u"月"_s;
    case 2:
        return age + u"天"_s;
    }
    return age;
}

ExportQuery::ExportQuery(const ExaminationDatabase &database) : m_database(database) {}

std::optional<QList<QVariantList>> ExportQuery::rows(const ExportFilter &filter,
                                                     QList<AuditSubject> *exported) const
{
    if (!m_database.isOpen() || !filter.first.isValid() || !filter.last.isValid())
        return std::nullopt;
    // Examination items only (year and month items have image 4 or more); the day of the
    // stored time ('yyyy-MM-ddTHH:mm:ss') is its first ten characters.
    QString sql = u"SELECT c.时间, c.姓名, c.性别, c.年龄, c.年龄单位, c.地址标识, c.地址, c.诊断, "
                  "c.送检科室, c.送检医师, c.检查医师, c.项目编号 "
                  "FROM 项目树 t JOIN 检查内容 c ON c.记录 = t.记录 "
                  "WHERE t.图片索引 < 4 AND substr(c.时间, 1, 10) BETWEEN ?1 AND ?2"_s;
    // The parameters are numbered, so ?4 and ?5 keep their places when ?3 is absent; each optional
    // bind below needs the same test as its condition here.
    if (!filter.department.isEmpty())
        sql += u" AND c.送检科室 = ?3"_s;
    if (filter.patient)
        sql += u" AND c.姓名 = ?4 AND c.性别 = ?5"_s;
    sql += u" ORDER BY t.项目索引"_s;

    QList<QVariantList> rows;
    try {
        SqliteStatement statement(m_database.connection().handle(), sql);
        statement.bind(1, filter.first.toString(dayFormat)).bind(2, filter.last.toString(dayFormat));
        if (!filter.department.isEmpty())
            statement.bind(3, filter.department);
        if (filter.patient)
            statement.bind(4, filter.patient->name).bind(5, filter.patient->sex);
        while (statement.step()) {
            rows.append(cellsOf(statement));
            if (exported)
                exported->append({statement.integer(11), statement.text(1)});
        }
    } catch (const SqliteError &) {
        return std::nullopt;
    }
    return rows;
}
