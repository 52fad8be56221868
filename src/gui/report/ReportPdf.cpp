/*
 * Renders a report to PDF bytes, replacing the time and random ID that Qt writes with values drawn
 * from the report and the file itself. QPrinter can be pointed at a file, so the page goes to a
 * temporary folder and is read back. The dates are overwritten before the ID, because the ID is a
 * hash over the result. Every failure gives an empty array.
 */
#include "gui/report/ReportPdf.h"

#include "gui/report/ReportPrinter.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>

using namespace Qt::StringLiterals;

namespace
{

// Replaces every match of the pattern by text of the same length, so that the offsets the
// file's cross-reference table holds stay right.
void replaceSameLength(QByteArray &pdf, const QRegularExpression &pattern,
                       const std::function<QByteArray(int)> &by)
{
    // Latin-1 maps each byte to one character, so match positions are byte offsets even inside
    // binary streams; UTF-8 would shift them.
    const QString text = QString::fromLatin1(pdf);
    for (const QRegularExpressionMatch &match : pattern.globalMatch(text)) {
        const QByteArray replacement = by(int(match.capturedLength(1)));
        // The matches come from the copy made above, and equal lengths keep their offsets valid as
        // the bytes change. A replacement of another length is skipped.
        if (replacement.size() == match.capturedLength(1))
            pdf.replace(match.capturedStart(1), replacement.size(), replacement);
    }
}

// Qt stamps each file with the current time and a random document ID.
QByteArray withoutStamps(QByteArray pdf, const ReportContents &contents)
{
    const QByteArray date =
        (contents.date.isValid() ? contents.date : QDate(2000, 1, 1)).toString(u"yyyyMMdd"_s).toLatin1();
    // Eight date digits and six zeros fill the 14 captured: 20261214000000.
    replaceSameLength(pdf, QRegularExpression(u"/CreationDate \\(D:(\\d{14})"_s),
                      [&](int) { return date + "000000"; });
    replaceSameLength(pdf, QRegularExpression(u"<xmp:(?:CreateDate|ModifyDate|MetadataDate)>([^<]+)<"_s),
                      [&](int length) {
                          // "2026-12-14T00:00:00" has 19 characters; a stamp of 25 gets six
                          // trailing spaces, and a shorter one is cut.
                          return (date.left(4) + '-' + date.mid(4, 2) + '-' + date.mid(6, 2) + "T00:00:00" +
                                  QByteArray(length, ' '))
                              .left(length);
                      });
    // The ID is drawn from the rest of the file.
    const QRegularExpression uuid(u"([0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12})"_s);
    // Hashing a copy with zeros for each ID keeps the random digits out of the digest.
    QByteArray blank = pdf;
    replaceSameLength(blank, uuid, [](int length) { return QByteArray(length, '0'); });
    const QByteArray digest = QCryptographicHash::hash(blank, QCryptographicHash::Sha256).toHex();
    replaceSameLength(pdf, uuid, [&](int) {
        // Takes the first 32 of the digest's 64 digits as 8, 4, 4, 4 and 12; with four hyphens
        // that makes the 36 characters matched. Every ID gets the same value, so places that
        // repeated one ID still agree.
        return digest.left(8) + '-' + digest.mid(8, 4) + '-' + digest.mid(12, 4) + '-' + digest.mid(16, 4) +
               '-' + digest.mid(20, 12);
    });
    return pdf;
}

} // namespace

QByteArray ReportPdf::render(const ReportContents &contents, const QString &scratchFolder)
{
    // The folder and the PDF in it are removed when this object goes out of scope, on every
    // return.
    QTemporaryDir scratch(QDir(scratchFolder).filePath(u"报告-XXXXXX"_s));
    if (!scratch.isValid())
        return {};
    const QString path = scratch.filePath(u"报告.pdf"_s);
    {
        // The inner block destroys the printer before the file is read, so nothing still holds it
        // open.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        if (!ReportPrinter::printOn(printer, contents))
            return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return withoutStamps(file.readAll(), contents);
}
