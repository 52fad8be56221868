#include "core/search/KeywordCase.h"

#include <QMultiHash>

namespace
{

// Every character whose folding is another character, found by its folding. About 1,450
// entries, gathered once in about a millisecond.
const QMultiHash<char32_t, char32_t> &foldedFrom()
{
    static const QMultiHash<char32_t, char32_t> map = [] {
        QMultiHash<char32_t, char32_t> m;
        for (char32_t c = 0; c <= QChar::LastValidCodePoint; ++c) {
            const char32_t folded = QChar::toCaseFolded(c);
            if (folded != c)
                m.insert(folded, c);
        }
        return m;
    }();
    return map;
}

// The characters other than c that fold as c does.
QList<char32_t> partnersOf(char32_t c)
{
    const char32_t folded = QChar::toCaseFolded(c);
    QList<char32_t> partners;
    if (folded != c)
        partners.append(folded);
    for (auto it = foldedFrom().constFind(folded); it != foldedFrom().cend() && it.key() == folded; ++it) {
        if (it.value() != c)
            partners.append(it.value());
    }
    return partners;
}

} // namespace

namespace KeywordCase
{

Plan planFor(QStringView keyword)
{
    Plan plan;
    for (const char32_t c : keyword.toUcs4()) {
        const QList<char32_t> partners = partnersOf(c);
        if (partners.isEmpty())
            continue;
        if (c > 0x7f)
            return {Rule::Unicode, {}};
        plan.rule = Rule::Ascii;
        for (char32_t partner : partners) {
            const QString text = QString::fromUcs4(&partner, 1);
            if (partner > 0x7f && !plan.outsideAscii.contains(text))
                plan.outsideAscii += text;
        }
    }
    return plan;
}

bool contains(QStringView text, QStringView keyword)
{
    return text.contains(keyword, Qt::CaseInsensitive);
}

} // namespace KeywordCase
