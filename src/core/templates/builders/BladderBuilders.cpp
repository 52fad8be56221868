/*
 * Turns the bladder markers into a findings paragraph, filled segment by segment, and an
 * impression joined with 伴. In both, j ends the work early with its own text, whatever else is
 * ticked.
 */
#include "core/templates/FindingsComposer.h"
#include "core/templates/PhraseJoin.h"
#include "core/templates/builders/FindingsBuilders.h"
#include "core/templates/builders/ImpressionBuilders.h"
#include "core/templates/phrases/PhraseTables.h"

using namespace Qt::StringLiterals;

namespace
{
enum Segment { Filling, Wall, Orifice, Lumen, Count };
}

FindingsResult Findings::bladder(QStringView slot, ReportType type)
{
    FindingsComposer c(Phrases::bladderFindings(), type, Count);
    if (slot.contains(u'j')) {
        FindingsResult result{c.text(u"j"), false};
        result.notShown = true;
        return result;
    }
    c.setDefault(Filling, slot.contains(u'a') ? u"a" : u"filling");
    if (slot.contains(u'b'))
        c.set(Lumen, u"b");
    if (slot.contains(u'c'))
        c.set(Orifice, u"c");
    if (slot.contains(u'e'))
        c.add(Lumen, u"e");
    if (slot.contains(u'f'))
        c.set(Wall, u"f");
    // Added, not set, so that several of these and an earlier f are all described.
    for (char16_t m : {u'd', u'h', u'i'}) {
        if (slot.contains(m))
            c.add(Wall, QStringView(&m, 1));
    }
    // Tested before g is added: g alone follows the default wall sentence, while "dg" gives d,
    // then g.
    if (c.isEmpty(Wall))
        c.setDefault(Wall, u"wall");
    if (slot.contains(u'g'))
        c.add(Wall, u"g");
    // With i the default lumen sentence is left out, though b or e may still have filled the
    // segment.
    if (c.isEmpty(Lumen) && !slot.contains(u'i'))
        c.setDefault(Lumen, u"lumen");
    return {FindingsComposer::merged(c.joined()), c.lesion()};
}

ImpressionResult Impression::bladder(QStringView slot)
{
    const PhraseTable &t = Phrases::bladderImpression();
    if (slot.contains(u'j'))
        return {t.text(u"j"), false};
    PhraseJoin join(u"伴"_s);
    for (const Phrase &p : t.phrases())
        join.addIf(slot.contains(p.key), p.text);
    return {join.text() + u"。"_s, true};
}
