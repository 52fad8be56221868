/*
 * Builds one SELECT from the filter, leaving out deleted examinations, and turns each row into
 * twelve cells: time, name, sex, age, four address cells and four texts. Code and SQL agree by
 * position only, so the column list and the indexes below must change together.
 */
#include "core/store/postgres/PostgresExport.h"

#include "core/search/ExportQuery.h"
#include "core/store/postgres/PgConnection.h"

using namespace Qt::StringLiterals;

QList<QVariantList> PostgresExport::rows(PgConnection &connection, const ExportFilter &filter,
                                         QList<AuditSubject> *exported)
{
    QByteArray sql = "SELECT to_char(exam_time, 'YYYY-MM-DD\"T\"HH24:MI:SS'), name, sex, age, age_unit, "
                     "address_kind, address, impression, department, referring_physician, "
                     "examining_physician, id FROM examination WHERE deleted_at IS NULL "
                     "AND exam_time >= $1::date AND exam_time < $2::date + 1";
    PgParams params;
    params.add(filter.first).add(filter.last);
    if (!filter.department.isEmpty()) {
        // Placeholder numbers follow the order of binding: the patient's name and sex are $3 and
        // $4 without a department, $4 and $5 with one.
        params.add(filter.department);
        sql += " AND department = $3";
    }
    if (filter.patient) {
        params.add(filter.patient->name).add(filter.patient->sex);
        sql += filter.department.isEmpty() ? " AND name = $3 AND sex = $4" : " AND name = $4 AND sex = $5";
    }
    sql += " ORDER BY exam_time, id";
    const PgResult result = connection.exec(sql.constData(), params);
    QList<QVariantList> rows;
    rows.reserve(result.rows());
    for (int row = 0; row < result.rows(); ++row) {
        QVariantList cells;
        cells.reserve(12);
        cells << QDateTime::fromString(result.text(row, 0), Qt::ISODate) << result.text(row, 1)
              << ExportQuery::sexText(result.integer(row, 2))
              << ExportQuery::ageText(result.text(row, 3), result.integer(row, 4));
        // The address goes into the cell its kind selects: kind 2 fills the third and leaves the
        // other three empty. A kind outside 0 to 3 leaves all four empty.
        const int kind = result.integer(row, 5);
        for (int column = 0; column <= 3; ++column)
            cells << (kind == column ? result.text(row, 6) : QString());
        for (int column = 7; column <= 10; ++column)
            cells << result.text(row, column);
        rows.append(cells);
        // Rows are appended to what the caller's list already holds; a null pointer skips this.
        if (exported)
            exported->append({int(result.integer64(row, 11)), result.text(row, 1)});
    }
    return rows;
}
