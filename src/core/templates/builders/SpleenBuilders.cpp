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
    for (char16_t m : {u'c', u'd', u'e', u'h'}) {
        if (slot.contains(m))
            c.add(Parenchyma, QStringView(&m, 1));
    }
    if (slot.contains(u'f'))
        c.set(Accessory, u"f");
    if (slot.contains(u'g')) {
        c.set(Size, u"g");
        c.clear(Vein);
        c.clear(Accessory);
        c.clear(Parenchyma);
    }
    for (char16_t m : {u'i', u'j'}) {
        if (slot.contains(m))
            c.set(Parenchyma, QStringView(&m, 1));
    }
    if (slot.contains(u'k')) {
        c.set(Parenchyma, u"k");
        c.set(Accessory, u"k.accessory");
    }
    return {FindingsComposer::merged(c.joined()), c.lesion()};
}

ImpressionResult Impression::spleen(QStringView slot)
{
    if (slot.contains(u'l'))
        return {};
    const PhraseTable &t = Phrases::spleenImpression();
    PhraseJoin join(u"伴"_s);
    for (const Phrase &p : t.phrases())
        join.addIf(slot.contains(p.key), p.text);
    return {join.text() + u"。"_s, true};
}
