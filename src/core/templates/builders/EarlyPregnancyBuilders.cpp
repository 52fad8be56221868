/*
 * Builds findings and impressions for the two earliest pregnancy stages from the marker letters of
 * a slot. For the findings, applyUterus writes the parts both stages share, then the builder fills
 * sac and pouch. The impressions name malformations first, then the pregnancy, then f. Both sides
 * of earlyPregnancy use twinMarker and failureMarker, so they settle on the same twins and the
 * same failure.
 */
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
    // d touches two segments. It is added to the contour so that a malformation chosen above
    // stays, and set in the myometrium before e and f are added: "de" gives d, then e.
    if (slot.contains(u'd')) {
        c.add(Contour, u"d.contour");
        c.set(Myometrium, u"d");
    }
    for (char16_t m : {u'e', u'f'}) {
        if (slot.contains(m))
            c.add(Myometrium, QStringView(&m, 1));
    }
    // The normal myometrium is described only when none of d, e and f is ticked.
    if (c.isEmpty(Myometrium))
        c.setDefault(Myometrium, u"myometrium");
    if (slot.contains(u'g'))
        c.set(Device, u"g");
    if (slot.contains(u'h'))
        c.set(Device, u"h");
}

// One malformation of the cavity is named (纵隔 over 双角 over 双子宫), as the findings describe one.
void addAnomalies(PhraseJoin &join, const PhraseTable &t, QStringView slot)
{
    for (char16_t m : {u'c', u'b', u'a'}) {
        if (slot.contains(m)) {
            join.add(t.text(QStringView(&m, 1)));
            break;
        }
    }
    // f is missing here on purpose of order: both impressions add it after the pregnancy phrase.
    for (char16_t m : {u'd', u'e', u'g', u'h'})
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

// A failure sentence told of one of two sacs (双孕囊双胎).
QString ofOneTwin(QString sentence)
{
    // These openings must match the start of the findings phrases character for character; a
    // sentence with none of them comes back unchanged.
    static const std::pair<QStringView, QStringView> openings[] = {
        {u"宫内见一孕囊，", u"其中一孕囊"},
        {u"宫内孕囊变形皱缩", u"其中一孕囊变形皱缩"},
        {u"宫内见一变形孕囊，", u"其中一孕囊变形，"},
    };
    for (const auto &[single, ofTwins] : openings) {
        // The comma is part of the first opening, so "宫内见一孕囊，X" becomes "其中一孕囊X".
        if (sentence.startsWith(single))
            return ofTwins.toString() + sentence.mid(single.size());
    }
    return sentence;
}

// 双孕囊双胎 over 单孕囊双胎: one of them is named; empty without twins.
QString twinMarker(QStringView slot)
{
    return slot.contains(u'j') ? u"j"_s : slot.contains(u'k') ? u"k"_s : QString();
}

// The failing pregnancy that is named, the first of 难免流产, 不全流产, 胚胎停止发育 and 稽留流产.
QString failureMarker(QStringView slot)
{
    // The order of the letters is the ranking: slot "pn" gives n.
    for (QChar m : QStringView(u"mnop")) {
        if (slot.contains(m))
            return QString(m);
    }
    return {};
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
    // Has to follow applyUterus, which puts the default size sentence in this segment.
    if (slot.contains(u'p'))
        c.set(Size, u"p.size");
    c.setDefault(Sac, u"sac");
    // Twins and a failing pregnancy are both described: the twin sacs without a heartbeat of
    // their own, then the failure as the impression names it.
    const QString twin = twinMarker(slot);
    const QString failure = failureMarker(slot);
    if (!twin.isEmpty())
        c.set(Sac, failure.isEmpty() ? twin : twin + u".base"_s);
    // With twins the failure sentence is appended to the ".base" text set above. Slot "jn" gives
    // j.base, then the sentence of n reworded by ofOneTwin; with k the sentence is appended as it
    // stands.
    if (!failure.isEmpty() && twin.isEmpty())
        c.set(Sac, failure);
    else if (!failure.isEmpty())
        c.setText(Sac,
                  c.segment(Sac) + (twin == u"j" ? ofOneTwin(c.sentence(failure)) : c.sentence(failure)));
    // l is dropped beside m, n or p but kept beside o. The impression follows the same rule, so
    // change both together.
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
    // The fluid adds no words here; it leaves as a flag. The marker is k in this stage and i in
    // earlyPregnancy.
    result.pelvicFluid = slot.contains(u'k');
    return result;
}

ImpressionResult Impression::earlyPregnancy(QStringView slot)
{
    const PhraseTable &t = Phrases::earlyPregnancyImpression();
    PhraseJoin join(u"伴"_s);
    addAnomalies(join, t, slot);
    const QString twin = twinMarker(slot);
    const QString failure = failureMarker(slot);
    if (!twin.isEmpty()) {
        join.add(t.text(twin));
        // Beside twins o has a phrase of its own: slot "jol" joins j, o.twin and l.twin.
        if (!failure.isEmpty())
            join.add(t.text(failure == u"o" ? u"o.twin"_s : failure));
        join.addIf(slot.contains(u'l') && !hasAny(slot, u"mnp"), t.text(u"l.twin"));
    } else if (failure == u"o") {
        // Without twins, o and l share one phrase under "o+l" instead of being joined with 伴.
        join.add(t.text(slot.contains(u'l') ? u"o+l" : u"o"));
    } else if (!failure.isEmpty()) {
        // The failure is m, n or p here, so a ticked l is left out, as in the findings.
        join.add(t.text(failure));
    } else {
        join.add(t.text(slot.contains(u'l') ? u"l" : u"pregnancy"));
    }
    join.addIf(slot.contains(u'f'), t.text(u"f"));
    ImpressionResult result{join.text() + u"。"_s, true};
    result.pelvicFluid = slot.contains(u'i');
    return result;
}
