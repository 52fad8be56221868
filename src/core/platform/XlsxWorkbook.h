#pragma once

#include <QString>
#include <QStringList>

struct lxw_workbook;
struct lxw_worksheet;

// A new .xlsx workbook with one worksheet of text cells, written row by row (rows go to
// disk as they are written, so a sheet of any length costs little memory). Nothing is
// whole before close() returned true.
class XlsxWorkbook final
{
public:
    explicit XlsxWorkbook(const QString &path);
    ~XlsxWorkbook();
    XlsxWorkbook(const XlsxWorkbook &) = delete;
    XlsxWorkbook &operator=(const XlsxWorkbook &) = delete;

    bool isOpen() const { return m_sheet != nullptr; }
    // Writes a row of texts from the first column on; rows are counted from 0. A text longer
    // than a cell holds is cut at the cell's limit; CR LF line ends become the cell's LF.
    bool writeRow(int row, const QStringList &cells);
    // Writes the file; false when it could not be written whole.
    bool close();

    // The most characters a cell holds.
    static constexpr int cellLimit = 32767;

private:
    lxw_workbook *m_workbook = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    bool m_failed = false;
};
