#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

struct lxw_format;
struct lxw_workbook;
struct lxw_worksheet;

// A new .xlsx workbook with one worksheet of text and date cells, written row by row (rows go
// to disk as they are written, so a sheet of any length costs little memory). Nothing is whole
// before close() returned true.
class XlsxWorkbook final
{
public:
    explicit XlsxWorkbook(const QString &path);
    ~XlsxWorkbook();
    XlsxWorkbook(const XlsxWorkbook &) = delete;
    XlsxWorkbook &operator=(const XlsxWorkbook &) = delete;

    bool isOpen() const { return m_sheet != nullptr; }

    // Layout, set before the rows are written: a column's width in characters of the default
    // font, and the first row held in view while the sheet scrolls.
    void setColumnWidth(int column, double width);
    void freezeFirstRow();

    // Rows and columns are counted from 0, and cells are written row by row.
    // A text loses the characters a workbook cannot hold (XML 1.0 has no place for most control
    // characters, U+FFFE, U+FFFF or half a surrogate pair), CR LF becomes the cell's LF, and a
    // text longer than a cell holds is cut at the cell's limit. A wrapped cell breaks its lines
    // inside the column's width.
    bool writeText(int row, int column, const QString &text, bool wrap);
    // A date cell: the time as the spreadsheet's date number, shown through numberFormat.
    bool writeDateTime(int row, int column, const QDateTime &time, const QString &numberFormat);
    // Writes the file; false when it could not be written whole.
    bool close();

    // The most characters a cell holds.
    static constexpr int cellLimit = 32767;
    // The text a cell keeps of a text, as writeText() writes it.
    static QString cellText(const QString &text);

private:
    lxw_format *dateFormat(const QString &numberFormat);

    lxw_workbook *m_workbook = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    lxw_format *m_text = nullptr;
    lxw_format *m_wrap = nullptr;
    QHash<QString, lxw_format *> m_dateFormats;
    bool m_failed = false;
};
