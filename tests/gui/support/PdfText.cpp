/*
 * Reads words, plain text and document data out of a PDF by running pdftotext and pdfinfo, and
 * turns text into a key of glyph numbers for comparing. run() starts the tool for the three
 * reading functions; a tool that is missing, ends with an error code or takes over 60 seconds
 * gives empty text, so callers see an empty result and no error.
 */
#include "PdfText.h"

#include "gui/report/ReportFont.h"

#include <QFont>
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace
{

QString run(const QStringList &command)
{
    QProcess process;
    process.start(command.first(), command.mid(1));
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The word as drawn: pdftotext writes XML, with its five marks as entities.
QString unescaped(QString text)
{
    // The ampersand comes last: &amp;lt; must become &lt; and not a bare <.
    return text.replace(u"&lt;"_s, u"<"_s)
        .replace(u"&gt;"_s, u">"_s)
        .replace(u"&quot;"_s, u"\""_s)
        .replace(u"&apos;"_s, u"'"_s)
        .replace(u"&amp;"_s, u"&"_s);
}

} // namespace

QList<PdfWord> pdfWords(const QString &pdfFile)
{
    static const QRegularExpression word(
        uR"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"_s);
    // A point is 1/72 inch, so a position of 72 becomes 25.4 mm.
    constexpr double mmPerPoint = 25.4 / 72.0;
    QList<PdfWord> words;
    const QStringList pages = run({u"pdftotext"_s, u"-bbox"_s, pdfFile, u"-"_s}).split(u"<page "_s);
    // Piece 0 is what stands before the first page tag, so the index is the page number from 1.
    for (qsizetype page = 1; page < pages.size(); ++page) {
        for (const QRegularExpressionMatch &match : word.globalMatch(pages.at(page))) {
            words.append({unescaped(match.captured(5)), match.captured(1).toDouble() * mmPerPoint,
                          match.captured(2).toDouble() * mmPerPoint,
                          match.captured(3).toDouble() * mmPerPoint,
                          match.captured(4).toDouble() * mmPerPoint, int(page)});
        }
    }
    return words;
}

QString pdfText(const QString &pdfFile)
{
    return run({u"pdftotext"_s, pdfFile, u"-"_s});
}

QString pdfInfo(const QString &pdfFile)
{
    return run({u"pdfinfo"_s, pdfFile});
}

QString glyphKey(const QString &text)
{
    static const QRawFont face = QRawFont::fromFont(QFont(QString::fromLatin1(ReportFont::systemFamily)));
    QString key;
    for (quint32 glyph : face.glyphIndexesForString(text))
        key.append(QChar(char16_t(glyph)));
    return key;
}
