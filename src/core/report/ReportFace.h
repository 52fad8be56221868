#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// The report's face rebuilt for the PDF's text layer. A PDF writer names each drawn glyph by one
// character that maps to it; where a Chinese ideograph shares its glyph with a look-alike radical
// or symbol of a lower code (大 and the Kangxi radical ⼤), the look-alike is chosen, and a copied
// or searched report reads wrongly. The rebuilt face maps such a glyph from the ideograph only.
namespace ReportFace
{

// The OpenType tables of one face, by tag.
using Tables = QMap<QByteArray, QByteArray>;

// A whole font file built from `tables`: the same glyphs, a character map without the
// look-alikes of ideographs, and the given family and style names. Empty when the face has no
// full Unicode character map (format 12) to rebuild.
QByteArray rebuilt(const Tables &tables, const QString &family, bool bold);

// The character map's pairs of (character, glyph) in the face's full Unicode map, in order.
QList<std::pair<char32_t, quint32>> characterMap(const QByteArray &cmapTable);

} // namespace ReportFace
