/*
 * Writes a one-sheet .xlsx file through libxlsxwriter in its constant-memory mode, which is why
 * rows must come in ascending order. The constructor creates the workbook, sheet and shared
 * formats; if that fails, m_sheet stays null and the other calls do nothing or return false. The
 * first failed write sets m_failed, which refuses later writes and makes close() return false, so
 * a caller may check the result just once at the end.
 */
#include "core/platform/XlsxWorkbook.h"

#include <QFile>

#include <xlsxwriter.h>

using namespace Qt::StringLiterals;

namespace
{

// XML 1.0 holds tab, LF, CR, U+0020..U+D7FF, U+E000..U+FFFD and U+10000..U+10FFFF.
bool xmlHolds(QChar c)
{
    // Judges a single UTF-16 unit and lets surrogates pass, so the caller must check their pairing
    // itself.
    const char16_t u = c.unicode();
    if (u < 0x20)
        return u == u'\t' || u == u'\n' || u == u'\r';
    return u != 0xfffe && u != 0xffff;
}

QString withoutUnstorable(const QString &text)
{
    // Nearly every text holds none: it is kept as it is, without a copy.
    const auto storable = [&](qsizetype i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate())
            return i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        if (c.isLowSurrogate())
            return i > 0 && text.at(i - 1).isHighSurrogate();
        return xmlHolds(c);
    };
    // The first pass only looks for a unit that must go; a copy is built only if there is one.
    qsizetype first = 0;
    while (first < text.size() && storable(first))
        ++first;
    if (first == text.size())
        return text;
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A valid pair is kept whole, and the extra step skips its low half. A surrogate reaching
        // the test below is unpaired and is dropped.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            kept.append(c).append(text.at(++i));
            continue;
        }
        if (!c.isSurrogate() && xmlHolds(c))
            kept.append(c);
    }
    return kept;
}

} // namespace

XlsxWorkbook::XlsxWorkbook(const QString &path)
{
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    m_workbook = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    if (!m_workbook)
        return;
    m_sheet = workbook_add_worksheet(m_workbook, nullptr);
    // Every cell at the top of its row, so that a row made tall by a wrapped cell reads across.
    m_text = workbook_add_format(m_workbook);
    format_set_align(m_text, LXW_ALIGN_VERTICAL_TOP);
    m_wrap = workbook_add_format(m_workbook);
    format_set_text_wrap(m_wrap);
    format_set_align(m_wrap, LXW_ALIGN_VERTICAL_TOP);
}

XlsxWorkbook::~XlsxWorkbook()
{
    // A workbook never closed is freed without leaving a finished file behind; the caller
    // removes what is on disk.
    if (m_workbook) {
        // Also frees the sheet and the formats, which belong to the workbook. After close() the
        // pointer is null, so nothing is freed twice.
        lxw_workbook_free(m_workbook);
    }
}

void XlsxWorkbook::setColumnWidth(int column, double width)
{
    if (m_sheet)
        worksheet_set_column(m_sheet, lxw_col_t(column), lxw_col_t(column), width, nullptr);
}

void XlsxWorkbook::freezeFirstRow()
{
    if (m_sheet)
        worksheet_freeze_panes(m_sheet, 1, 0);
}

// The order matters: removing characters first can bring a CR and an LF together, and the limit
// must count the text after both replacements.
QString XlsxWorkbook::cellText(const QString &text)
{
    QString cell = withoutUnstorable(text);
    cell.replace(u"\r\n"_s, u"\n"_s);
    if (cell.size() > cellLimit) {
        int end = cellLimit;
        // If the unit at index 32766 is the first half of a pair, the cut moves back to 32766
        // units, so no half pair is left.
        if (cell.at(end - 1).isHighSurrogate())
            --end;
        cell.truncate(end);
    }
    return cell;
}

bool XlsxWorkbook::writeText(int row, int column, const QString &text, bool wrap)
{
    if (!m_sheet || m_failed)
        return false;
    const QString cell = cellText(text);
    // An empty text writes no cell and counts as success, as does an invalid time in
    // writeDateTime().
    if (cell.isEmpty())
        return true;
    const QByteArray utf8 = cell.toUtf8();
    if (worksheet_write_string(m_sheet, lxw_row_t(row), lxw_col_t(column), utf8.constData(),
                               wrap ? m_wrap : m_text) != LXW_NO_ERROR)
        m_failed = true;
    return !m_failed;
}

bool XlsxWorkbook::writeDateTime(int row, int column, const QDateTime &time, const QString &numberFormat)
{
    if (!m_sheet || m_failed)
        return false;
    if (!time.isValid())
        return true;
    const QDate d = time.date();
    const QTime t = time.time();
    // Takes the date and clock time as the QDateTime shows them, without converting the time zone;
    // milliseconds are dropped.
    lxw_datetime value{d.year(), d.month(), d.day(), t.hour(), t.minute(), double(t.second())};
    if (worksheet_write_datetime(m_sheet, lxw_row_t(row), lxw_col_t(column), &value,
                                 dateFormat(numberFormat)) != LXW_NO_ERROR)
        m_failed = true;
    return !m_failed;
}

// Keeps one format for each distinct number format, since every added format lives as long as the
// workbook; a column of a thousand dates thus shares one.
lxw_format *XlsxWorkbook::dateFormat(const QString &numberFormat)
{
    auto found = m_dateFormats.constFind(numberFormat);
    if (found != m_dateFormats.cend())
        return *found;
    lxw_format *format = workbook_add_format(m_workbook);
    format_set_num_format(format, numberFormat.toUtf8().constData());
    // Dates are numbers to a spreadsheet and would otherwise stand at the right of the cell.
    format_set_align(format, LXW_ALIGN_LEFT);
    format_set_align(format, LXW_ALIGN_VERTICAL_TOP);
    m_dateFormats.insert(numberFormat, format);
    return format;
}

bool XlsxWorkbook::close()
{
    if (!m_workbook)
        return false;
    // Frees the workbook even when it fails, so the pointers are cleared in either case; a second
    // close() returns false.
    const lxw_error error = workbook_close(m_workbook);
    m_workbook = nullptr;
    m_sheet = nullptr;
    return error == LXW_NO_ERROR && !m_failed;
}
