/*
 * Asks for a path, renders the report to bytes in memory and writes them through QSaveFile.
 * Success goes to the hint line and failure to a message box, while a cancelled file dialog
 * returns false without a word.
 */
#include "gui/report/PdfSaving.h"

#include "gui/platform/FileDialog.h"
#include "gui/platform/MessageBox.h"
#include "gui/report/ReportPdf.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QRegularExpression>
#include <QSaveFile>

using namespace Qt::StringLiterals;

// A name "A/B: C" dated 14 December 2026 becomes "AB C 2026-12-14.pdf". A name left empty gets a
// fixed word instead, and an invalid date is left out.
QString PdfSaving::defaultFileName(const ReportContents &contents)
{
    // Characters a file name cannot hold on the systems a copy may travel to.
    QString name =
        QString(contents.name).remove(QRegularExpression(u"[\\\\/:*?\"<>|\\x00-\\x1f]"_s)).trimmed();
    if (name.isEmpty())
        name = u"超声报告"_s;
    if (contents.date.isValid())
        name += u' ' + contents.date.toString(u"yyyy-MM-dd"_s);
    return name + u".pdf"_s;
}

bool PdfSaving::save(QWidget *window, const ReportContents &contents, const QString &documentsDir,
                     const QString &scratchDir, QLabel *hintLine)
{
    const QString path = FileDialog::saveFileName(window, u"保存为PDF"_s,
                                                  QDir(documentsDir).filePath(defaultFileName(contents)),
                                                  u"PDF文件 (*.pdf)"_s, u"pdf"_s);
    if (path.isEmpty())
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QByteArray pdf = ReportPdf::render(contents, scratchDir);
    QSaveFile file(path);
    // The order matters: an empty rendering stops before the file is opened, and commit() replaces
    // the old file only after every byte was taken. When a step fails, QSaveFile drops its
    // temporary file.
    const bool written =
        !pdf.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size() && file.commit();
    // Override cursors stack, so this pairs with the one set above, and comes before the message
    // box can open.
    QApplication::restoreOverrideCursor();
    if (written) {
        hintLine->setText(u"报告已保存为“%1”。"_s.arg(QDir::toNativeSeparators(path)));
        return true;
    }
    const QString why = pdf.isEmpty() ? u"报告页无法生成。"_s : file.errorString();
    MessageBox::show(window, u"提示"_s, u"报告没有保存为“%1”：%2"_s.arg(QDir::toNativeSeparators(path), why));
    return false;
}
