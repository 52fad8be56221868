#include "core/templates/FindingsComposer.h"
#include "core/templates/PhraseJoin.h"
#include "core/templates/builders/FindingsBuilders.h"
#include "core/templates/builders/ImpressionBuilders.h"
#include "core/templates/phrases/PhraseTables.h"

using namespace Qt::StringLiterals;

namespace
{
enum Segment { Size, Wall, Lesions, Bile, Lumen, Count };

// Oedema, acute and chronic inflammation all thicken the wall: one sentence carries each of them.
QStringView wallKey(QStringView slot)
{
    const bool oedema = slot.contains(u'b');
    const bool acute = slot.contains(u'c');
    const bool chronic = slot.contains(u'd');
    if (acute)
        return chronic ? u"c+d.wall" : u"c.wall";
    if (chronic)
        return oedema ? u"b+d.wall" : u"d.wall";
    return oedema ? u"b" : u"wall";
}
} // namespace

FindingsResult Findings::gallbladder(QStringView slot, ReportType type)
{
    FindingsComposer c(Phrases::gallbladderFindings(), type, Count);
    if (slot.contains(u'm'))
        return {c.text(u"m"), false};
    c.setDefault(Size, u"size");
    c.setDefault(Bile, u"bile");
    c.setDefault(Lumen, u"lumen");
    // An enlarged gallbladder stays enlarged: the impression names both.
    if (slot.contains(u'a') || slot.contains(u'c'))
        c.set(Size, u"a");
    else if (slot.contains(u'd'))
        c.set(Size, u"d.size");
    c.set(Wall, wallKey(slot));
    if (slot.contains(u'c'))
        c.set(Bile, u"c.bile");
    // Stones, sand and sludge are each described: the impression names every one of them.
    bool lumenChosen = false;
    for (char16_t m : {u'e', u'f', u'g'}) {
        if (!slot.contains(m))
            continue;
        if (lumenChosen)
            c.add(Lumen, QStringView(&m, 1));
        else
            c.set(Lumen, QStringView(&m, 1));
        lumenChosen = true;
    }
    // Focal lesions of the wall add to each other and to a thickened wall.
    for (char16_t m : {u'i', u'j', u'k', u'l'}) {
        if (slot.contains(m))
            c.add(Lesions, QStringView(&m, 1));
    }
    if (!c.isEmpty(Lesions) && c.segment(Wall) == c.text(u"wall"))
        c.clear(Wall);
    if (slot.contains(u'h')) {
        // No lumen is left to describe; a diseased wall and any lesion of it still are.
        const bool enlarged = slot.contains(u'a') || slot.contains(u'c');
        c.setText(Size, (enlarged ? c.text(u"a") : QString()) + c.text(u"h"));
        if (c.segment(Wall) == c.text(u"wall"))
            c.clear(Wall);
        c.clear(Bile);
        c.clear(Lumen);
    }
    // Without the lumen sentence (a gallbladder full of stones) the paragraph would end on a comma.
    QString text = c.joined();
    if (text.endsWith(u'，'))
        text.back() = u'。';
    return {text, c.lesion()};
}

ImpressionResult Impression::gallbladder(QStringView slot)
{
    if (slot.contains(u'm'))
        return {};
    const PhraseTable &t = Phrases::gallbladderImpression();
    PhraseJoin join(u"伴"_s);
    // A gallbladder full of stones leaves no lumen in which a single stone, sand or sludge is told apart.
    const bool full = slot.contains(u'h');
    for (char16_t m : {u'a', u'b', u'e', u'f', u'g', u'h', u'i', u'j', u'k', u'l', u'c', u'd'}) {
        const bool inLumen = m == u'e' || m == u'f' || m == u'g';
        join.addIf(slot.contains(m) && !(full && inLumen), t.text(QStringView(&m, 1)));
    }
    return {join.text() + u"。"_s, true};
}
