#include "core/templates/FindingsComposer.h"
#include "core/templates/PhraseJoin.h"
#include "core/templates/builders/FindingsBuilders.h"
#include "core/templates/builders/ImpressionBuilders.h"
#include "core/templates/phrases/PhraseTables.h"

using namespace Qt::StringLiterals;

namespace
{
enum Segment { Position, Contour, Myometrium, Cavity, Pouch, Count };

void addSubmucousFibroid(FindingsComposer &c)
{
    // The fibroid presses on the cavity: its cavity sentence stands once, in place of any other,
    // and the submucous phrase continues it.
    c.setText(Cavity, c.text(u"cavity.open") + c.sentence(u"j"));
}
} // namespace

FindingsResult Findings::uterus(QStringView slot, ReportType type)
{
    FindingsComposer c(Phrases::uterusFindings(), type, Count);
    if (slot.contains(u'w'))
        return {c.text(u"w"), false};
    c.setDefault(Position, u"position");
    if (slot.contains(u'c'))
        c.set(Contour, u"c");
    else if (slot.contains(u'b'))
        c.set(Contour, u"b");
    else if (slot.contains(u'a'))
        c.set(Contour, u"a");
    if (slot.contains(u'h')) {
        c.add(Contour, u"h.contour");
        c.set(Myometrium, u"h");
    }
    if (slot.contains(u'k')) {
        c.add(Contour, u"k.contour");
        c.add(Myometrium, u"k");
        c.set(Cavity, u"k.cavity");
    }
    if (slot.contains(u'l')) {
        c.add(Contour, u"l.contour");
        c.add(Myometrium, u"l");
    }
    if (c.isEmpty(Contour))
        c.setDefault(Contour, u"contour");
    if (slot.contains(u'i')) {
        c.add(Myometrium, u"i");
        c.add(Cavity, u"i.cavity");
    }
    if (slot.contains(u'j'))
        addSubmucousFibroid(c);
    for (char16_t m : {u'n', u'o', u'p'}) {
        if (slot.contains(m))
            c.add(Cavity, QStringView(&m, 1));
    }
    for (char16_t m : {u'q', u'r'}) {
        if (slot.contains(m))
            c.add(Myometrium, QStringView(&m, 1));
    }
    if (slot.contains(u't')) {
        c.clear(Cavity);
        c.clear(Contour);
        c.clear(Position);
        c.set(Myometrium, u"t");
    }
    for (char16_t m : {u'g', u's'}) {
        if (slot.contains(m))
            c.add(Myometrium, QStringView(&m, 1));
    }
    if (c.isEmpty(Myometrium))
        c.setDefault(Myometrium, u"myometrium");
    if (c.isEmpty(Cavity) && !slot.contains(u't') && !slot.contains(u'u'))
        c.set(Cavity, slot.contains(u'm') ? u"m" : u"cavity");
    for (char16_t m : {u'd', u'e', u'f'}) {
        if (slot.contains(m))
            c.add(Cavity, QStringView(&m, 1));
    }
    if (slot.contains(u'u')) {
        c.clear(Cavity);
        c.clear(Contour);
        c.clear(Position);
        c.set(Myometrium, u"u");
    }
    if (slot.contains(u'v'))
        c.set(Pouch, u"v");
    return {FindingsComposer::merged(c.joined()), c.lesion()};
}

ImpressionResult Impression::uterus(QStringView slot)
{
    const PhraseTable &t = Phrases::uterusImpression();
    ImpressionResult result;
    result.pelvicFluid = slot.contains(u'v');
    if (slot.contains(u'w')) {
        result.text = t.text(u"w");
        result.namesDisease = true;
        return result;
    }
    PhraseJoin join(u"伴"_s);
    for (char16_t m : {u'a', u'b', u'c', u'd', u'e', u'f', u'h', u'i', u'j', u'k', u'l'})
        join.addIf(slot.contains(m), t.text(QStringView(&m, 1)));
    bool endometriumHidden = false;
    for (char16_t m : {u'o', u'p', u'q', u'r', u't', u'u'})
        endometriumHidden = endometriumHidden || slot.contains(m);
    join.addIf(slot.contains(u'm') && !endometriumHidden, t.text(u"m"));
    for (char16_t m : {u'n', u'o', u'p', u'q', u'r'})
        join.addIf(slot.contains(m), t.text(QStringView(&m, 1)));
    if (slot.contains(u't'))
        join.replaceAll(t.text(u"t"));
    for (char16_t m : {u'g', u's'})
        join.addIf(slot.contains(m), t.text(QStringView(&m, 1)));
    if (slot.contains(u'u'))
        join.replaceAll(t.text(u"u"));
    result.namesDisease = !join.isEmpty();
    result.text = join.text() + u"。"_s;
    return result;
}
