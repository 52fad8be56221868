#include "PdfText.h"

#include "gui/report/ReportRenderer.h"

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

} // namespace

QList<PdfWord> pdfWords(const QString &pdfFile)
{
    static const QRegularExpression word(
        uR"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"_s);
    constexpr double mmPerPoint = 25.4 / 72.0;
    QList<PdfWord> words;
    for (const QRegularExpressionMatch &match :
         word.globalMatch(run({u"pdftotext"_s, u"-bbox"_s, pdfFile, u"-"_s}))) {
        words.append({match.captured(5), match.captured(1).toDouble() * mmPerPoint,
                      match.captured(2).toDouble() * mmPerPoint, match.captured(3).toDouble() * mmPerPoint,
                      match.captured(4).toDouble() * mmPerPoint});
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
    static const QRawFont face = QRawFont::fromFont(QFont(QString::fromLatin1(ReportRenderer::fontFamily)));
    QString key;
    for (quint32 glyph : face.glyphIndexesForString(text))
        key.append(QChar(char16_t(glyph)));
    return key;
}
