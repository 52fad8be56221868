/*
 * Composes the findings and impression of the pancreas from its marker letters. The inflammations
 * a, b and c share one routine, g then overrides most of the outline, and the remaining lesions
 * are appended. The marker i discards all of that text for a single sentence and sets notShown.
 */
#include "core/templates/FindingsComposer.h"
#include "core/templates/PhraseJoin.h"
#include "core/templates/builders/FindingsBuilders.h"
#include "core/templates/builders/ImpressionBuilders.h"
#include "core/templates/phrases/PhraseTables.h"

using namespace Qt::StringLiterals;

namespace
{
enum Segment { Size, Margin, Parenchyma, Duct, Surroundings, Count };

// The outline is that of the last inflammation chosen; the parenchyma of each is described.
void setAll(FindingsComposer &c, const QString &disease, bool withDuct)
{
    // Keys are built from the letter: "b" reads b.size, b.margin and so on.
    c.set(Size, QString(disease + u".size"_s));
    c.set(Margin, QString(disease + u".margin"_s));
    // The first inflammation replaces the normal words and later ones follow it. For "ac" the
    // outline is that of c, while the parenchyma holds a and then c.
    if (c.segment(Parenchyma) == c.text(u"parenchyma"))
        c.set(Parenchyma, QString(disease + u".parenchyma"_s));
    else
        c.add(Parenchyma, QString(disease + u".parenchyma"_s));
    // Without this the duct keeps its earlier words; a runs first, so those are the normal ones.
    if (withDuct)
        c.set(Duct, QString(disease + u".duct"_s));
    c.set(Surroundings, QString(disease + u".surroundings"_s));
}
} // namespace

FindingsResult Findings::pancreas(QStringView slot, ReportType type)
{
    FindingsComposer c(Phrases::pancreasFindings(), type, Count);
    c.setDefault(Size, u"size");
    c.setDefault(Margin, u"margin");
    c.setDefault(Parenchyma, u"parenchyma");
    c.setDefault(Duct, u"duct");
    c.setDefault(Surroundings, u"surroundings");
    if (slot.contains(u'a'))
        setAll(c, u"a"_s, false);
    if (slot.contains(u'b'))
        setAll(c, u"b"_s, true);
    if (slot.contains(u'c'))
        setAll(c, u"c"_s, true);
    // Running after the inflammations, g takes over size, duct and surroundings and removes their
    // margin, but continues any parenchyma they described.
    if (slot.contains(u'g')) {
        if (c.segment(Parenchyma) == c.text(u"parenchyma"))
            c.set(Parenchyma, u"g");
        else
            c.add(Parenchyma, u"g");
        c.clear(Margin);
        c.set(Size, u"g.size");
        c.set(Duct, u"g.duct");
        c.set(Surroundings, u"g.surroundings");
    }
    if (slot.contains(u'h'))
        c.add(Parenchyma, u"h");
    // Added after c and g have set the duct, so their words are not lost.
    if (slot.contains(u'd'))
        c.add(Duct, u"d");
    for (char16_t m : {u'e', u'f'}) {
        if (slot.contains(m))
            c.add(Parenchyma, QStringView(&m, 1));
    }
    if (slot.contains(u'i')) {
        FindingsResult result{c.text(u"i"), c.lesion()};
        result.notShown = true;
        return result;
    }
    return {FindingsComposer::merged(c.joined()), c.lesion()};
}

ImpressionResult Impression::pancreas(QStringView slot)
{
    const PhraseTable &t = Phrases::pancreasImpression();
    PhraseJoin join(u"伴"_s);
    // The order of the table decides which disease leads the sentence, whatever the order of the
    // slot.
    for (const Phrase &p : t.phrases())
        join.addIf(slot.contains(p.key), p.text);
    // Only i withholds the claim of a disease, matching notShown in the findings.
    return {join.text() + u"。"_s, !slot.contains(u'i')};
}
