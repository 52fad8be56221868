/*
 * Words the spleen and its hilar vein from the marker letters. Size and vein are settled first,
 * then focal lesions are appended, and ruptures either replace the normal parenchyma or follow
 * what is there. The marker l bypasses the composed text and leaves the impression empty.
 */
#include "core/templates/FindingsComposer.h"
#include "core/templates/PhraseJoin.h"
#include "core/templates/builders/FindingsBuilders.h"
#include "core/templates/builders/ImpressionBuilders.h"
#include "core/templates/phrases/PhraseTables.h"

using namespace Qt::StringLiterals;

namespace
{
enum Segment { Size, Parenchyma, Vein, Accessory, Count };
}

FindingsResult Findings::spleen(QStringView slot, ReportType type)
{
    FindingsComposer c(Phrases::spleenFindings(), type, Count);
    if (slot.contains(u'l'))
        return {c.text(u"l"), false};
    c.setDefault(Size, u"size");
    c.setDefault(Parenchyma, u"parenchyma");
    c.setDefault(Vein, u"vein");
    if (slot.contains(u'a'))
        c.set(Size, u"a");
    if (slot.contains(u'b'))
        c.set(Vein, u"b");
    // Placed after a and b so that it overrides both. With the parenchyma cleared, lesions added
    // below stand without the normal words.
    if (slot.contains(u'g')) {
        c.set(Size, u"g");
        c.clear(Vein);
        c.clear(Parenchyma);
    }
    // Focal lesions and ruptures add to each other; a rupture replaces the normal parenchyma words.
    for (char16_t m : {u'c', u'd', u'e', u'h'}) {
        if (slot.contains(m))
            c.add(Parenchyma, QStringView(&m, 1));
    }
    for (char16_t m : {u'i', u'j', u'k'}) {
        if (!slot.contains(m))
            continue;
        // For "i" alone the normal words are replaced. For "ci" the segment already holds c beside
        // them, so i is added and nothing is removed.
        if (c.segment(Parenchyma) == c.text(u"parenchyma"))
            c.set(Parenchyma, QStringView(&m, 1));
        else
            c.add(Parenchyma, QStringView(&m, 1));
    }
    if (slot.contains(u'f'))
        c.set(Accessory, u"f");
    // Added, so that for "fk" the sentence of f stays in front.
    if (slot.contains(u'k'))
        c.add(Accessory, u"k.accessory");
    return {FindingsComposer::merged(c.joined()), c.lesion()};
}

ImpressionResult Impression::spleen(QStringView slot)
{
    // The default result is returned, with no full stop added.
    if (slot.contains(u'l'))
        return {};
    const PhraseTable &t = Phrases::spleenImpression();
    PhraseJoin join(u"伴"_s);
    // An ectopic spleen is described where it lies: its size and hilar vein are not measured in place.
    const bool ectopic = slot.contains(u'g');
    for (const Phrase &p : t.phrases()) {
        // For "ag" only g is named, as the findings have replaced the size of a.
        const bool measuredInPlace = p.key == u"a" || p.key == u"b";
        join.addIf(slot.contains(p.key) && !(ectopic && measuredInPlace), p.text);
    }
    return {join.text() + u"。"_s, true};
}
