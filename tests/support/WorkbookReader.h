#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QStringList>

using namespace Qt::StringLiterals;

// Reads the first sheet of an .xlsx workbook with a reader that is not ours (openpyxl of
// Debian's Python). Nothing when openpyxl cannot read the file.
inline QJsonObject readWorkbookJson(const QString &path)
{
    // A date cell is shown through its number format, as a spreadsheet program shows it: quoted
    // texts as they are, yyyy the year, d the day, h the hour, s the second, and m the month,
    // or the minute after an hour.
    static const char script[] = R"py(
import datetime, json, re, sys, openpyxl
from openpyxl.utils import get_column_letter
def shown_date(value, number_format):
    parts, last = [], None
    for quoted, code in re.findall(r'"([^"]*)"|(yyyy|m|d|h|s|.)', number_format):
        if quoted or code not in ("yyyy", "m", "d", "h", "s"):
            parts.append(quoted or code)
            continue
        if code == "m":
            parts.append(str(value.minute if last == "h" else value.month))
        else:
            parts.append(str({"yyyy": value.year, "d": value.day, "h": value.hour, "s": value.second}[code]))
        last = code
    return "".join(parts)
def shown(cell):
    if cell.value is None:
        return ""
    if isinstance(cell.value, datetime.datetime):
        return shown_date(cell.value, cell.number_format)
    return str(cell.value)
def kind(cell):
    if cell.value is None:
        return ""
    if cell.is_date:
        return "date"
    return "wrap" if cell.alignment.wrap_text else "text"
sheet = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
rows = list(sheet.iter_rows())
width = max((len(row) for row in rows), default=0)
letters = [get_column_letter(i + 1) for i in range(width)]
sys.stdout.write(json.dumps({
    "rows": [[shown(cell) for cell in row] for row in rows],
    "kinds": [[kind(cell) for cell in row] for row in rows],
    "widths": [sheet.column_dimensions[letter].width for letter in letters],
    "frozen": sheet.freeze_panes or "",
}, ensure_ascii=False))
)py";
    QProcess python;
    python.start(u"/usr/bin/python3"_s, {u"-c"_s, QString::fromUtf8(script), path});
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        qWarning("openpyxl could not read %s: %s", qPrintable(path),
                 python.readAllStandardError().constData());
        return {};
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

inline QList<QStringList> textRows(const QJsonArray &array)
{
    QList<QStringList> rows;
    for (const QJsonValue &row : array) {
        QStringList cells;
        for (const QJsonValue &cell : row.toArray())
            cells.append(cell.toString());
        rows.append(cells);
    }
    return rows;
}

// Each row as the texts its cells show (a date cell through its number format), empty cells
// as empty texts.
inline QList<QStringList> readWorkbook(const QString &path)
{
    return textRows(readWorkbookJson(path).value(u"rows"_s).toArray());
}

// How the sheet is laid out: each cell's kind ("date", "wrap" for a text that wraps, "text",
// or "" for an empty cell), the columns' widths and the top-left cell of the part that
// scrolls ("A2" when the header row stays in view).
struct WorkbookLayout {
    QList<QStringList> kinds;
    QList<double> widths;
    QString frozen;
};

inline WorkbookLayout readWorkbookLayout(const QString &path)
{
    const QJsonObject sheet = readWorkbookJson(path);
    WorkbookLayout layout;
    layout.kinds = textRows(sheet.value(u"kinds"_s).toArray());
    for (const QJsonValue &width : sheet.value(u"widths"_s).toArray())
        layout.widths.append(width.toDouble());
    layout.frozen = sheet.value(u"frozen"_s).toString();
    return layout;
}
