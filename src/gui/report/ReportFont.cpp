/*
 * Chooses the font family for the report once per process. registerFace() copies the tables of the
 * system face, has ReportFace build a new font file from them and registers that with the
 * application. family() answers with the rebuilt name only when both weights succeeded.
 */
#include "gui/report/ReportFont.h"

#include "core/report/ReportFace.h"

#include <QFont>
#include <QFontDatabase>
#include <QRawFont>

using namespace Qt::StringLiterals;

namespace
{

const QString rebuiltFamily = u"Veltrane Report Mono"_s;

// Every table an OpenType face with CFF or TrueType outlines may carry.
constexpr const char *tableTags[] = {"BASE", "CFF ", "GDEF", "GPOS", "GSUB", "OS/2", "VORG", "cmap",
                                     "cvt ", "fpgm", "gasp", "glyf", "head", "hhea", "hmtx", "kern",
                                     "loca", "maxp", "post", "prep", "vhea", "vmtx"};

bool registerFace(bool bold)
{
    QFont font(QString::fromLatin1(ReportFont::systemFamily));
    font.setBold(bold);
    const QRawFont face = QRawFont::fromFont(font);
    // Qt silently substitutes another face when the requested one is not installed, so a valid
    // face is not enough and its name is compared too.
    if (!face.isValid() || face.familyName() != QString::fromLatin1(ReportFont::systemFamily))
        return false;
    ReportFace::Tables tables;
    for (const char *tag : tableTags) {
        const QByteArray table = face.fontTable(tag);
        if (!table.isEmpty())
            tables.insert(QByteArray(tag), table);
    }
    const QByteArray file = ReportFace::rebuilt(tables, rebuiltFamily, bold);
    // addApplicationFontFromData() answers -1 when it cannot load the data.
    return !file.isEmpty() && QFontDatabase::addApplicationFontFromData(file) >= 0;
}

} // namespace

QString ReportFont::family()
{
    // A static's initialiser runs once even when threads arrive together; the others wait. A
    // fallback is kept for the process's life as well.
    static const QString chosen = [] {
        const bool regular = registerFace(false);
        const bool bold = regular && registerFace(true);
        return regular && bold ? rebuiltFamily : QString::fromLatin1(systemFamily);
    }();
    return chosen;
}
