#include "core/search/ExportQuery.h"

#include "core/search/DateText.h"
#include "core/store/ExaminationDatabase.h"
#include "core/store/SqliteError.h"
#include "core/store/SqliteStatement.h"

const QStringList ExportQuery::headers{
    QStringLiteral("日期"),     QStringLiteral("姓名"),     QStringLiteral("性别"),
    QStringLiteral("年龄"),     QStringLiteral("地址"),     QStringLiteral("住院号"),
    QStringLiteral("门诊号"),   QStringLiteral("床号"),     QStringLiteral("诊断"),
    QStringLiteral("送检科室"), QStringLiteral("送检医师"), QStringLiteral("检查医师")};

namespace
{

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

const QString dayFormat = QStringLiteral("yyyy-MM-dd");

QString sexText(int sex)
{
    switch (sex) {
    case 1:
        return QStringLiteral("男");
    case 2:
        return QStringLiteral("女");
    case 0:
        return QStringLiteral("未知");
    }
    return {};
}

QString ageText(const QString &age, int unit)
{
    switch (unit) {
    case 0:
        return age + QStringLiteral("岁");
    case 1:
        return age + QStringLiteral("月");
    case 2:
        return age + QStringLiteral("天");
    }
    return age;
}

QStringList cellsOf(const SqliteStatement &row)
{
    QStringList cells;
    cells.reserve(12);
    cells << DateText::of(QDateTime::fromString(row.text(Time), Qt::ISODate)) << row.text(Name)
          << sexText(row.integer(Sex)) << ageText(row.text(Age), row.integer(AgeUnit));
    const int kind = row.integer(AddressKind);
    const QString address = row.text(Address);
    for (int column = 0; column <= 3; ++column)
        cells << (kind == column ? address : QString());
    cells << row.text(Impression) << row.text(Department) << row.text(Referrer) << row.text(Examiner);
    return cells;
}

} // namespace

ExportQuery::ExportQuery(const ExaminationDatabase &database) : m_database(database) {}

std::optional<QList<QStringList>> ExportQuery::rows(const ExportFilter &filter) const
{
    if (!m_database.isOpen() || !filter.first.isValid() || !filter.last.isValid())
        return std::nullopt;
    // Examination items only (year and month items have image 4 or more); the day of the
    // stored time ('yyyy-MM-ddTHH:mm:ss') is its first ten characters.
    QString sql =
        QStringLiteral("SELECT c.时间, c.姓名, c.性别, c.年龄, c.年龄单位, c.地址标识, c.地址, c.诊断, "
                       "c.送检科室, c.送检医师, c.检查医师 "
                       "FROM 项目树 t JOIN 检查内容 c ON c.记录 = t.记录 "
                       "WHERE t.图片索引 < 4 AND substr(c.时间, 1, 10) BETWEEN ?1 AND ?2");
    if (!filter.department.isEmpty())
        sql += QStringLiteral(" AND c.送检科室 = ?3");
    if (filter.patient)
        sql += QStringLiteral(" AND c.姓名 = ?4 AND c.性别 = ?5");
    sql += QStringLiteral(" ORDER BY t.项目索引");

    QList<QStringList> rows;
    try {
        SqliteStatement statement(m_database.connection().handle(), sql);
        statement.bind(1, filter.first.toString(dayFormat)).bind(2, filter.last.toString(dayFormat));
        if (!filter.department.isEmpty())
            statement.bind(3, filter.department);
        if (filter.patient)
            statement.bind(4, filter.patient->name).bind(5, filter.patient->sex);
        while (statement.step())
            rows.append(cellsOf(statement));
    } catch (const SqliteError &) {
        return std::nullopt;
    }
    return rows;
}
