#include "core/search/WorkbookExport.h"

#include "core/platform/XlsxWorkbook.h"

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

} // namespace

WorkbookExport::Result WorkbookExport::write(const QString &path, const QStringList &headers,
                                             const QList<QStringList> &rows, const Progress &progress)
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
        XlsxWorkbook workbook(partialPath);
        if (!workbook.isOpen() || !workbook.writeRow(0, headers))
            return refusal(Outcome::Failed, u"无法建立工作簿。"_s);
        const int total = int(rows.size());
        for (int row = 0; row < total; ++row) {
            if (progress && row % progressStep == 0 && !progress(row, total))
                return refusal(Outcome::Cancelled, {});
            if (!workbook.writeRow(row + 1, rows.at(row)))
                return refusal(Outcome::Failed, u"写入第 %1 行时出错。"_s.arg(row + 2));
        }
        if (progress && !progress(total, total))
            return refusal(Outcome::Cancelled, {});
        if (!workbook.close())
            return refusal(Outcome::Failed, u"文件未能写完（磁盘是否已满？）。"_s);
    }

    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                     QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther;
    if (target.exists())
        permissions = QFile::permissions(path);
    QFile::setPermissions(partialPath, permissions);

    std::error_code error;
    std::filesystem::rename(std::filesystem::path(partialPath.toStdU16String()),
                            std::filesystem::path(path.toStdU16String()), error);
    if (error)
        return refusal(Outcome::Failed, u"无法把新文件放到位："_s + QString::fromLocal8Bit(error.message()));
    partial.setAutoRemove(false);
    return {Outcome::Written, {}};
}
