/*
 * Describes the two seminal vesicles separately and then names their diseases by side. The marker
 * tables map each vesicle's letters to the same fields, so one routine words both, and each run
 * reports its lesion to the composer of the whole organ. A missing vesicle has its disease letters
 * ignored in findings and impression alike. The impression merges a disease present on both sides
 * into one phrase and may also name a normal side.
 */
#include "core/templates/FindingsComposer.h"
#include "core/templates/PhraseJoin.h"
#include "core/templates/builders/FindingsBuilders.h"
#include "core/templates/builders/ImpressionBuilders.h"
#include "core/templates/phrases/PhraseTables.h"

using namespace Qt::StringLiterals;

namespace
{
// The markers of one vesicle: right a..g, left h..n.
struct Vesicle {
    char16_t acute, chronic, stone, cyst, tumour, hypoplasia, absent;
};
// Letters are bound by position, so they must follow the field order of Vesicle.
constexpr Vesicle right{u'a', u'b', u'c', u'd', u'e', u'f', u'g'};
constexpr Vesicle left{u'h', u'i', u'j', u'k', u'l', u'm', u'n'};

enum Segment { Size, Shape, Content, Extra, Count };

// Each vesicle gets its own composer, because its four segments would otherwise mix with the other
// side's. The parent supplies the report type and receives the lesion flag.
QString vesicleText(QStringView slot, const Vesicle &v, QStringView sizeKey, FindingsComposer &parent)
{
    FindingsComposer c(Phrases::seminalVesicleFindings(), parent.reportType(), Count);
    c.setDefault(Size, sizeKey);
    c.setDefault(Shape, u"shape");
    const QString stone = slot.contains(v.stone) ? c.text(u"stone") : QString();
    // The stone clause goes inside the sentence, before the full stop, and is empty when there is
    // no stone.
    c.setText(Content, c.text(u"content") + stone + u"。"_s);
    // One shape, the last of acute, chronic and hypoplastic; the content of each is described, and
    // a cyst or a tumour continues the vesicle's sentence.
    bool contentChosen = false;
    for (const auto &[marker, key] : {std::pair{v.acute, u"acute"_s}, std::pair{v.chronic, u"chronic"_s},
                                      std::pair{v.hypoplasia, u"hypoplasia"_s}}) {
        if (!slot.contains(marker))
            continue;
        c.set(Shape, QString(key + u".shape"_s));
        const Phrase &p = Phrases::seminalVesicleFindings().phrase(key);
        // The phrase is taken apart here so that the stone stands between its text and the clause
        // for the report type.
        const QString content = p.text + stone + (c.isColour() ? p.colourClause : p.plainClause);
        // The first disease replaces the normal content and the next ones follow. For "ab" the
        // shape is chronic, while the content reads acute, then chronic.
        c.setText(Content, contentChosen ? c.segment(Content) + content : content);
        contentChosen = true;
        // The content was set as finished text, so the lesion is marked by hand.
        c.markLesion();
    }
    if (slot.contains(v.cyst))
        c.add(Extra, u"cyst");
    if (slot.contains(v.tumour))
        c.add(Extra, u"tumour");
    if (c.lesion())
        parent.markLesion();
    return FindingsComposer::merged(c.joined());
}
} // namespace

FindingsResult Findings::seminalVesicles(QStringView slot, ReportType type)
{
    // This composer only looks up texts and collects the lesion flag; its single segment is never
    // filled.
    FindingsComposer c(Phrases::seminalVesicleFindings(), type, 1);
    const bool rightPresent = !slot.contains(right.absent);
    const bool leftPresent = !slot.contains(left.absent);
    if (!rightPresent && !leftPresent)
        return {c.text(u"g+n"), true};
    // Both being absent was handled above, so at most one side is missing here.
    QString text = c.text(!rightPresent ? u"opening.g" : !leftPresent ? u"opening.n" : u"opening");
    if (rightPresent)
        text += vesicleText(slot, right, u"size.right", c);
    if (leftPresent)
        text += vesicleText(slot, left, u"size.left", c);
    return {text, c.lesion()};
}

ImpressionResult Impression::seminalVesicles(QStringView slot)
{
    const PhraseTable &t = Phrases::seminalVesicleImpression();
    const bool rightPresent = !slot.contains(right.absent);
    const bool leftPresent = !slot.contains(left.absent);
    PhraseJoin join(u"，"_s);
    const auto pair = [&](const QString &key, char16_t r, char16_t l, bool needsPresence) {
        // The absence pair describes missing vesicles, so only the disease pairs need them present.
        const bool onRight = slot.contains(r) && (!needsPresence || rightPresent);
        const bool onLeft = slot.contains(l) && (!needsPresence || leftPresent);
        if (onRight && onLeft)
            join.add(t.text(QString(key + u".both"_s)));
        else if (onRight)
            join.add(t.text(QString(key + u".right"_s)));
        else if (onLeft)
            join.add(t.text(QString(key + u".left"_s)));
    };
    // The order of these calls is the order of the diseases in the sentence.
    pair(u"hypoplasia"_s, right.hypoplasia, left.hypoplasia, true);
    pair(u"acute"_s, right.acute, left.acute, true);
    pair(u"chronic"_s, right.chronic, left.chronic, true);
    pair(u"stone"_s, right.stone, left.stone, true);
    pair(u"cyst"_s, right.cyst, left.cyst, true);
    pair(u"tumour"_s, right.tumour, left.tumour, true);
    pair(u"absent"_s, right.absent, left.absent, false);

    ImpressionResult result{join.text() + u"。"_s, !join.isEmpty()};
    const auto noneOf = [&](std::initializer_list<char16_t> markers) {
        for (char16_t m : markers) {
            if (slot.contains(m))
                return false;
        }
        return true;
    };
    // At most one side is named normal, the right one first. The absence letter is not listed
    // because the presence test covers it.
    if (rightPresent && noneOf({u'a', u'b', u'c', u'd', u'e', u'f'}))
        result.normalSide = t.text(u"normal.right");
    else if (leftPresent && noneOf({u'h', u'i', u'j', u'k', u'l', u'm'}))
        result.normalSide = t.text(u"normal.left");
    return result;
}
