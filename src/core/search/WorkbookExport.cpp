/*
 * Builds a workbook in a temporary file and renames it over the target. write() checks the path,
 * measures all cells for the column widths, writes header and rows through writeRow(), closes the
 * workbook, then sets permissions and renames. An early return after the temporary file is opened
 * leaves it to its destructor, which deletes it, so the target changes only in the rename.
 */
#include "core/search/WorkbookExport.h"

#include "core/platform/XlsxWorkbook.h"
#include "core/search/DateText.h"
#include "core/text/GbkWidth.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

using namespace Qt::StringLiterals;

namespace
{

WorkbookExport::Result refusal(WorkbookExport::Outcome outcome, const QString &reason)
{
    return {outcome, reason};
}

// The text a cell shows.
QString shownText(const QVariant &cell)
{
    if (cell.userType() == QMetaType::QDateTime)
        return DateText::of(cell.toDateTime());
    return cell.toString();
}

// The widest line of a text, in the widths of a sheet's default font: a Chinese character is
// about two digits wide, as GBK counts it.
int widthOf(const QString &text)
{
    if (!text.contains(u'\n'))
        return GbkWidth::of(text);
    int widest = 0;
    for (const QString &line : text.split(u'\n'))
        widest = std::max(widest, GbkWidth::of(line));
    return widest;
}

// Two is added as a margin before the limit is applied: a widest line of 20 gives 22, one of 70
// gives 60. A row longer than the header adds columns, starting at width 0.
QList<int> columnWidths(const QStringList &headers, const QList<QVariantList> &rows)
{
    QList<int> widths;
    for (const QString &header : headers)
        widths.append(widthOf(header));
    for (const QVariantList &row : rows) {
        for (qsizetype column = 0; column < row.size(); ++column) {
            if (column >= widths.size())
                widths.append(0);
            widths[column] = std::max(widths.at(column), widthOf(shownText(row.at(column))));
        }
    }
    for (int &width : widths)
        width = std::min(width + 2, WorkbookExport::widestColumn);
    return widths;
}

bool writeRow(XlsxWorkbook &workbook, int row, const QVariantList &cells, const QList<int> &widths)
{
    for (qsizetype column = 0; column < cells.size(); ++column) {
        const QVariant &cell = cells.at(column);
        if (cell.userType() == QMetaType::QDateTime) {
            const QDateTime time = cell.toDateTime();
            if (!workbook.writeDateTime(row, int(column), time, DateText::numberFormat(time.time())))
                return false;
            continue;
        }
        const QString text = cell.toString();
        // The margin is the one columnWidths() adds: in a column of 60 a line of 58 fits and one
        // of 59 wraps. A text with a line break wraps at any width.
        const bool wrap = text.contains(u'\n') || widthOf(text) + 2 > widths.value(column);
        if (!workbook.writeText(row, int(column), text, wrap))
            return false;
    }
    return true;
}

} // namespace

WorkbookExport::Result WorkbookExport::write(const QString &path, const QStringList &headers,
                                             const QList<QVariantList> &rows, const Progress &progress)
{
    const QFileInfo target(path);
    if (target.fileName().isEmpty() || target.isDir())
        return refusal(Outcome::NotWritable, u"这不是一个文件名。"_s);
    if (!target.dir().exists())
        return refusal(Outcome::NotWritable, u"文件夹不存在。"_s);
    if (target.exists() && !target.isWritable())
        return refusal(Outcome::NotWritable, u"已有的同名文件是只读的，不能替换。"_s);

    // The new workbook is made beside the chosen path, on the same disk, so that moving it
    // into place is one step.
    QTemporaryFile partial(target.dir().filePath(u'.' + target.fileName() + u".XXXXXX"_s));
    if (!partial.open())
        return refusal(Outcome::NotWritable, u"此文件夹不允许写入文件。"_s);
    partial.close();
    const QString partialPath = partial.fileName();

    {
        // This scope ends the workbook object before the file is renamed; on an early return it
        // also goes before partial, which then removes the file.
        XlsxWorkbook workbook(partialPath);
        const QList<int> widths = columnWidths(headers, rows);
        for (qsizetype column = 0; column < widths.size(); ++column)
            workbook.setColumnWidth(int(column), widths.at(column));
        workbook.freezeFirstRow();
        if (!workbook.isOpen() ||
            !writeRow(workbook, 0, QVariantList(headers.cbegin(), headers.cend()), widths))
            return refusal(Outcome::Failed, u"无法建立工作簿。"_s);
        const int total = int(rows.size());
        for (int row = 0; row < total; ++row) {
            // With 450 rows the reports come at 0, 200 and 400, and the call after the loop adds
            // 450, the last chance to cancel.
            if (progress && row % progressStep == 0 && !progress(row, total))
                return refusal(Outcome::Cancelled, {});
            // Sheet rows count from 1 and the header takes the first, so a failure at rows.at(0)
            // is reported as row 2.
            if (!writeRow(workbook, row + 1, rows.at(row), widths))
                return refusal(Outcome::Failed, u"写入第 %1 行时出错。"_s.arg(row + 2));
        }
        if (progress && !progress(total, total))
            return refusal(Outcome::Cancelled, {});
        if (!workbook.close())
            return refusal(Outcome::Failed, u"文件未能写完（磁盘是否已满？）。"_s);
    }

    // A temporary file is created for its owner alone, so the new workbook gets ordinary read
    // rights, or those of the file it replaces.
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                     QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther;
    if (target.exists())
        permissions = QFile::permissions(path);
    QFile::setPermissions(partialPath, permissions);

    // std::filesystem::rename() replaces an existing file, which QFile::rename() refuses to do.
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(partialPath.toStdU16String()),
                            std::filesystem::path(path.toStdU16String()), error);
    if (error)
        return refusal(Outcome::Failed, u"无法把新文件放到位："_s + QString::fromLocal8Bit(error.message()));
    // The temporary name is gone after the rename, so there is nothing left to delete.
    partial.setAutoRemove(false);
    return {Outcome::Written, {}};
}
