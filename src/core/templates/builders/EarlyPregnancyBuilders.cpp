#include "core/templates/FindingsComposer.h"
#include "core/templates/PhraseJoin.h"
#include "core/templates/builders/FindingsBuilders.h"
#include "core/templates/builders/ImpressionBuilders.h"
#include "core/templates/phrases/PhraseTables.h"

using namespace Qt::StringLiterals;

namespace
{
enum Segment { Size, Contour, Myometrium, Sac, Device, Pouch, Count };

// Uterine anomalies and fibroids read the same in both early stages.
void applyUterus(FindingsComposer &c, QStringView slot)
{
    c.setDefault(Size, u"size");
    if (slot.contains(u'c'))
        c.set(Contour, u"c");
    else if (slot.contains(u'b'))
        c.set(Contour, u"b");
    else if (slot.contains(u'a'))
        c.set(Contour, u"a");
    if (slot.contains(u'd')) {
        c.add(Contour, u"d.contour");
        c.set(Myometrium, u"d");
    }
    for (char16_t m : {u'e', u'f'}) {
        if (slot.contains(m))
            c.add(Myometrium, QStringView(&m, 1));
    }
    if (c.isEmpty(Myometrium))
        c.setDefault(Myometrium, u"myometrium");
    if (slot.contains(u'g'))
        c.set(Device, u"g");
    if (slot.contains(u'h'))
        c.set(Device, u"h");
}

void addAnomalies(PhraseJoin &join, const PhraseTable &t, QStringView slot)
{
    for (char16_t m : {u'a', u'b', u'c', u'd', u'e', u'g', u'h'})
        join.addIf(slot.contains(m), t.text(QStringView(&m, 1)));
}

bool hasAny(QStringView slot, QStringView markers)
{
    for (QChar m : markers) {
        if (slot.contains(m))
            return true;
    }
    return false;
}
} // namespace

FindingsResult Findings::veryEarlyPregnancy(QStringView slot, ReportType type)
{
    FindingsComposer c(Phrases::veryEarlyPregnancyFindings(), type, Count);
    applyUterus(c, slot);
    c.set(Sac, slot.contains(u'i') ? u"i" : u"sac");
    if (slot.contains(u'j'))
        c.add(Sac, u"j");
    if (slot.contains(u'k'))
        c.set(Pouch, u"k");
    return {FindingsComposer::merged(c.joined()), c.lesion()};
}

FindingsResult Findings::earlyPregnancy(QStringView slot, ReportType type)
{
    FindingsComposer c(Phrases::earlyPregnancyFindings(), type, Count);
    applyUterus(c, slot);
    if (slot.contains(u'p'))
        c.set(Size, u"p.size");
    c.setDefault(Sac, u"sac");
    for (char16_t m : {u'j', u'k', u'm', u'n', u'o', u'p'}) {
        if (slot.contains(m))
            c.set(Sac, QStringView(&m, 1));
    }
    if (slot.contains(u'l') && !hasAny(slot, u"mnp"))
        c.add(Sac, u"l");
    if (slot.contains(u'i'))
        c.set(Pouch, u"i");
    return {FindingsComposer::merged(c.joined()), c.lesion()};
}

ImpressionResult Impression::veryEarlyPregnancy(QStringView slot)
{
    const PhraseTable &t = Phrases::veryEarlyPregnancyImpression();
    PhraseJoin join(u"伴"_s);
    addAnomalies(join, t, slot);
    join.add(t.text(slot.contains(u'i') ? u"i" : u"pregnancy"));
    join.addIf(slot.contains(u'j'), t.text(u"j"));
    join.addIf(slot.contains(u'f'), t.text(u"f"));
    ImpressionResult result{join.text() + u"。"_s, true};
    result.pelvicFluid = slot.contains(u'k');
    return result;
}

ImpressionResult Impression::earlyPregnancy(QStringView slot)
{
    const PhraseTable &t = Phrases::earlyPregnancyImpression();
    PhraseJoin join(u"伴"_s);
    addAnomalies(join, t, slot);
    QStringView pregnancy = u"pregnancy";
    if (slot.contains(u'j'))
        pregnancy = u"j";
    else if (slot.contains(u'k'))
        pregnancy = u"k";
    else if (slot.contains(u'l') && !hasAny(slot, u"mnop"))
        pregnancy = u"l";
    else if (slot.contains(u'm'))
        pregnancy = u"m";
    else if (slot.contains(u'n'))
        pregnancy = u"n";
    else if (slot.contains(u'o'))
        pregnancy = slot.contains(u'l') ? u"o+l" : u"o";
    else if (slot.contains(u'p'))
        pregnancy = u"p";
    join.add(t.text(pregnancy));
    join.addIf(slot.contains(u'f'), t.text(u"f"));
    ImpressionResult result{join.text() + u"。"_s, true};
    result.pelvicFluid = slot.contains(u'i');
    return result;
}
