#include "core/platform/XlsxWorkbook.h"

#include <QFile>

#include <xlsxwriter.h>

using namespace Qt::StringLiterals;

XlsxWorkbook::XlsxWorkbook(const QString &path)
{
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    m_workbook = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    if (m_workbook)
        m_sheet = workbook_add_worksheet(m_workbook, nullptr);
}

XlsxWorkbook::~XlsxWorkbook()
{
    // A workbook never closed is freed without leaving a finished file behind; the caller
    // removes what is on disk.
    if (m_workbook) {
        lxw_workbook_free(m_workbook);
    }
}

bool XlsxWorkbook::writeRow(int row, const QStringList &cells)
{
    if (!m_sheet || m_failed)
        return false;
    for (qsizetype column = 0; column < cells.size(); ++column) {
        QString text = cells.at(column);
        if (text.isEmpty())
            continue;
        text.replace(u"\r\n"_s, u"\n"_s);
        if (text.size() > cellLimit) {
            int end = cellLimit;
            if (text.at(end - 1).isHighSurrogate())
                --end;
            text.truncate(end);
        }
        const QByteArray utf8 = text.toUtf8();
        if (worksheet_write_string(m_sheet, lxw_row_t(row), lxw_col_t(column), utf8.constData(), nullptr) !=
            LXW_NO_ERROR) {
            m_failed = true;
            return false;
        }
    }
    return true;
}

bool XlsxWorkbook::close()
{
    if (!m_workbook)
        return false;
    const lxw_error error = workbook_close(m_workbook);
    m_workbook = nullptr;
    m_sheet = nullptr;
    return error == LXW_NO_ERROR && !m_failed;
}
