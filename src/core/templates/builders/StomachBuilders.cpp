/*
 * Builds the stomach report along the segments listed below, from the opening words to the
 * duodenal bulb. Normal wording is set first, then each marker changes the segments it concerns.
 * Masses collect in one segment, which gets its normal sentence only if it is still empty. Markers
 * that describe the wall then remove the normal layers and thickness. The impression lists the
 * matching phrases in table order.
 */
#include "core/templates/FindingsComposer.h"
#include "core/templates/PhraseJoin.h"
#include "core/templates/builders/FindingsBuilders.h"
#include "core/templates/builders/ImpressionBuilders.h"
#include "core/templates/phrases/PhraseTables.h"

using namespace Qt::StringLiterals;

namespace
{
enum Segment {
    Opening,
    Cardia,
    Retention,
    Ptosis,
    Layers,
    Thickness,
    Mucosa,
    Mass,
    Peristalsis,
    Pylorus,
    Bulb,
    Count
};
}

FindingsResult Findings::stomach(QStringView slot, ReportType type)
{
    FindingsComposer c(Phrases::stomachFindings(), type, Count);
    // Ptosis and Mass are left empty here: the first appears only with a, the second is decided
    // near the end.
    c.setDefault(Opening, u"opening");
    c.setDefault(Cardia, u"cardia");
    c.setDefault(Retention, u"retention");
    c.setDefault(Layers, u"layers");
    c.setDefault(Thickness, u"thickness");
    c.setDefault(Mucosa, u"mucosa");
    c.setDefault(Peristalsis, u"peristalsis");
    c.setDefault(Pylorus, u"pylorus");
    c.setDefault(Bulb, u"bulb");
    if (slot.contains(u'a'))
        c.set(Ptosis, u"a");
    if (slot.contains(u'b')) {
        c.set(Thickness, u"b.thickness");
        c.set(Mucosa, u"b.mucosa");
        c.set(Peristalsis, u"b.peristalsis");
        c.set(Pylorus, u"b.pylorus");
    }
    // Each kind of gastritis describes its mucosa; a second one adds to the first.
    for (char16_t m : {u'c', u'd', u'e'}) {
        if (!slot.contains(m))
            continue;
        // For "cd" c replaces the normal mucosa and d follows. For "bc" the mucosa already holds
        // b.mucosa, so c follows that.
        if (c.segment(Mucosa) == c.text(u"mucosa"))
            c.set(Mucosa, QStringView(&m, 1));
        else
            c.add(Mucosa, QStringView(&m, 1));
    }
    // Hypertrophic gastritis gives its own thickness, unless an erosive one has measured it already.
    if (slot.contains(u'e') && !slot.contains(u'b'))
        c.clear(Thickness);
    if (slot.contains(u'f'))
        c.set(Bulb, u"f");
    // The only set on Mass; i, k, l and m add to it, so moving this below them would erase their
    // text.
    if (slot.contains(u'g'))
        c.set(Mass, u"g");
    // The bulb holds normal words unless f came first, so h replaces those but continues f.
    if (slot.contains(u'h'))
        slot.contains(u'f') ? c.add(Bulb, u"h") : c.set(Bulb, u"h");
    if (slot.contains(u'i'))
        c.add(Mass, u"i");
    if (slot.contains(u'j'))
        c.set(Cardia, u"j");
    if (slot.contains(u'k')) {
        c.add(Mass, u"k");
        c.set(Peristalsis, u"stiff");
    }
    // Retention and peristalsis are replaced and the pylorus sentence goes, including the one b
    // may have set.
    if (slot.contains(u'l')) {
        c.add(Mass, u"l");
        c.clear(Pylorus);
        c.set(Peristalsis, u"stiff");
        c.set(Retention, u"l.retention");
    }
    if (slot.contains(u'm'))
        c.add(Mass, u"m");
    // This follows j when both are chosen, and the normal cardia words otherwise.
    if (slot.contains(u'n'))
        c.add(Cardia, u"n");
    if (c.isEmpty(Mass))
        c.setDefault(Mass, u"mass");
    // An ulcer or a tumour of the wall describes the wall itself: the normal layers and thickness go.
    for (char16_t m : {u'g', u'j', u'k', u'l', u'm'}) {
        if (slot.contains(m)) {
            c.clear(Layers);
            c.clear(Thickness);
        }
    }
    return {FindingsComposer::merged(c.joined()), c.lesion()};
}

ImpressionResult Impression::stomach(QStringView slot)
{
    const PhraseTable &t = Phrases::stomachImpression();
    PhraseJoin join(u"伴"_s);
    for (const Phrase &p : t.phrases())
        join.addIf(slot.contains(p.key), p.text);
    return {join.text() + u"。"_s, !join.isEmpty()};
}
