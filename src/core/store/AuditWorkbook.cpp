#include "core/store/AuditWorkbook.h"

#include "core/platform/XlsxWorkbook.h"

using namespace Qt::StringLiterals;

bool AuditWorkbook::write(const QString &path, const QList<AuditRow> &rows)
{
    XlsxWorkbook book(path);
    if (!book.isOpen())
        return false;
    const QStringList headers{u"序号"_s, u"时间"_s,     u"工作站"_s, u"数据库"_s, u"检查医师"_s,
                              u"操作"_s, u"项目编号"_s, u"名称"_s,   u"链值"_s};
    // Matched by position with the headers and the cells below: a column added or moved must
    // change in all three lists.
    const QList<double> widths{8, 20, 16, 40, 12, 14, 10, 20, 66};
    for (int column = 0; column < widths.size(); ++column)
        book.setColumnWidth(column, widths.at(column));
    book.freezeFirstRow();
    bool written = true;
    // The write stands before && so that one failed cell does not keep the later ones from being
    // tried.
    for (int column = 0; column < headers.size(); ++column)
        written = book.writeText(0, column, headers.at(column), false) && written;
    int line = 1;
    for (const AuditRow &row : rows) {
        // A number of 0 gives an empty cell, not "0".
        const QStringList cells{QString::number(row.row),
                                row.time,
                                row.station,
                                row.database,
                                row.physician,
                                row.action,
                                row.number > 0 ? QString::number(row.number) : QString(),
                                row.name,
                                row.chain};
        for (int column = 0; column < cells.size(); ++column)
            written = book.writeText(line, column, cells.at(column), false) && written;
        ++line;
    }
    // close() comes first so that it runs even after a failed cell.
    return book.close() && written;
}
