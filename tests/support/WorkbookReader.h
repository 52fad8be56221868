#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QList>
#include <QProcess>
#include <QStringList>

using namespace Qt::StringLiterals;

// Reads the first sheet of an .xlsx workbook with a reader that is not ours (openpyxl of
// Debian's Python), each row as its cell texts, empty cells as empty texts.
inline QList<QStringList> readWorkbook(const QString &path)
{
    static const char script[] = R"(
import json, sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
sheet = book.worksheets[0]
rows = [["" if v is None else str(v) for v in row] for row in sheet.iter_rows(values_only=True)]
sys.stdout.write(json.dumps(rows, ensure_ascii=False))
)";
    QProcess python;
    python.start(u"/usr/bin/python3"_s, {u"-c"_s, QString::fromUtf8(script), path});
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        qWarning("openpyxl could not read %s: %s", qPrintable(path),
                 python.readAllStandardError().constData());
        return {};
    }
    QList<QStringList> rows;
    for (const QJsonValue &row : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
        QStringList cells;
        for (const QJsonValue &cell : row.toArray())
            cells.append(cell.toString());
        rows.append(cells);
    }
    return rows;
}
