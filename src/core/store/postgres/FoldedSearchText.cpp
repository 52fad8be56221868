/*
 * Turns an examination into one searchable string and a text into the numbers a server index
 * holds. Stored text and keyword must pass through the same folding and word splitting, or equal
 * words would not meet.
 */
#include "core/store/postgres/FoldedSearchText.h"

#include "core/search/DateText.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace FoldedSearchText
{

QString folded(const QString &text)
{
    // Working on UCS-4 folds a character beyond the 16-bit range as one unit, not as two
    // surrogates.
    QList<uint> codePoints = text.toUcs4();
    for (uint &c : codePoints)
        c = QChar::toCaseFolded(char32_t(c));
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(codePoints.constData()), codePoints.size());
}

QString of(const Examination &e, const QString &itemName)
{
    // A number's text is found by a keyword of digits only: "-1" holds "1" as "1" does.
    const auto digits = [](int number) { return QString::number(number).remove(u'-'); };
    const QStringList fields{itemName,
                             e.name,
                             e.age,
                             e.address,
                             e.department,
                             e.findings,
                             e.impression,
                             e.remarks,
                             e.referringPhysician,
                             e.examiningPhysician,
                             digits(e.sex),
                             digits(e.ageUnit),
                             digits(e.addressKind),
                             DateText::of(e.time)};
    QStringList foldedFields;
    for (const QString &field : fields)
        foldedFields.append(folded(field));
    return foldedFields.join(QChar(separator));
}

QString words(const QString &text)
{
    // A code point fits in 21 bits, so a pair fills bits 0 to 41 and bit 62 keeps it apart from
    // single code points, with the sign bit clear. "ab" gives 97, 98 and 4611686018630811746.
    constexpr qint64 pairBit = qint64(1) << 62;
    QList<qint64> found;
    qint64 previous = -1;
    for (const uint c : text.toUcs4()) {
        if (c == separator) {
            // With no left neighbour, the next field's first character forms no pair.
            previous = -1;
            continue;
        }
        found.append(c);
        if (previous >= 0)
            found.append(pairBit | (previous << 21) | c);
        previous = c;
    }
    // unique() drops only adjacent duplicates, hence the sort: "aaa" leaves one single and one
    // pair. Empty text gives "{}".
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    QString literal = u"{"_s;
    for (qsizetype i = 0; i < found.size(); ++i) {
        if (i > 0)
            literal += u',';
        literal += QString::number(found.at(i));
    }
    return literal + u'}';
}

} // namespace FoldedSearchText
