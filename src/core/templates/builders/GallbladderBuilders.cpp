#include "core/templates/FindingsComposer.h"
#include "core/templates/PhraseJoin.h"
#include "core/templates/builders/FindingsBuilders.h"
#include "core/templates/builders/ImpressionBuilders.h"
#include "core/templates/phrases/PhraseTables.h"

using namespace Qt::StringLiterals;

namespace
{
enum Segment { Size, Wall, Bile, Lumen, Count };
}

FindingsResult Findings::gallbladder(QStringView slot, ReportType type)
{
    FindingsComposer c(Phrases::gallbladderFindings(), type, Count);
    c.setDefault(Size, u"size");
    c.setDefault(Wall, u"wall");
    c.setDefault(Bile, u"bile");
    c.setDefault(Lumen, u"lumen");
    if (slot.contains(u'a'))
        c.set(Size, u"a");
    if (slot.contains(u'b'))
        c.set(Wall, u"b");
    if (slot.contains(u'c')) {
        c.set(Wall, u"c.wall");
        c.set(Bile, u"c.bile");
        c.set(Size, u"c.size");
    }
    if (slot.contains(u'd')) {
        c.set(Wall, u"d.wall");
        // An enlarged gallbladder stays enlarged: the impression names both.
        if (!slot.contains(u'a') && !slot.contains(u'c'))
            c.set(Size, u"d.size");
    }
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
    if (slot.contains(u'h')) {
        c.set(Size, u"h");
        c.clear(Wall);
        c.clear(Bile);
        c.clear(Lumen);
    }
    for (char16_t m : {u'i', u'j', u'k', u'l'}) {
        if (slot.contains(m))
            c.set(Wall, QStringView(&m, 1));
    }
    if (slot.contains(u'm'))
        return {c.text(u"m"), c.lesion()};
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
    for (char16_t m : {u'a', u'b', u'e', u'f', u'g', u'h', u'i', u'j', u'k', u'l', u'c', u'd'})
        join.addIf(slot.contains(m), t.text(QStringView(&m, 1)));
    return {join.text() + u"。"_s, true};
}
