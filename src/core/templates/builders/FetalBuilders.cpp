/*
 * Builds findings and impressions for the two later pregnancy stages. The findings start from
 * default sentences for a normal fetus, then let the markers replace, extend or clear segments in
 * a fixed order, with fetal death handled near the end. The impressions both go through fetalList,
 * which walks a string of marker letters. Markers that the findings let another one override are
 * removed from the slot first, so that the two texts agree.
 */
#include "core/templates/FindingsComposer.h"
#include "core/templates/PhraseJoin.h"
#include "core/templates/builders/FindingsBuilders.h"
#include "core/templates/builders/ImpressionBuilders.h"
#include "core/templates/phrases/PhraseTables.h"

using namespace Qt::StringLiterals;

FindingsResult Findings::earlyMidPregnancy(QStringView slot, ReportType type)
{
    // Kept local because MidLateSegment below reuses names such as Skull and Cord, and two
    // unscoped enums in one scope would clash.
    enum Segment { Opening, Skull, Cord, Spine, Femur, Heart, Abdomen, Placenta, Amniotic, Vessels, Count };
    FindingsComposer c(Phrases::earlyMidPregnancyFindings(), type, Count);
    c.setDefault(Opening, u"opening");
    c.setDefault(Skull, u"skull");
    c.setDefault(Spine, u"spine");
    c.setDefault(Femur, u"femur");
    c.setDefault(Heart, u"heart");
    c.setDefault(Abdomen, u"abdomen");
    c.setDefault(Placenta, u"placenta");
    c.setDefault(Amniotic, u"amniotic");
    if (slot.contains(u'a'))
        c.set(Cord, u"a");
    if (slot.contains(u'b'))
        c.set(Vessels, c.isColour() ? u"b" : u"b.plain");
    for (char16_t m : {u'c', u'e'}) {
        if (slot.contains(m))
            c.add(Placenta, QStringView(&m, 1));
    }
    if (slot.contains(u'd')) {
        c.add(Placenta, u"d");
        c.set(Amniotic, u"d.amniotic");
    }
    // Both use set, so g replaces f when both are ticked; the impression drops f in that case too.
    for (char16_t m : {u'f', u'g'}) {
        if (slot.contains(m))
            c.set(Skull, QStringView(&m, 1));
    }
    if (slot.contains(u'h'))
        c.setText(Heart, c.text(u"h") + (c.isColour() ? c.text(u"h.flow") : QString()) + c.text(u"h.rate"));
    if (slot.contains(u'i'))
        c.set(Spine, u"i");
    if (slot.contains(u'j'))
        c.set(Abdomen, u"j");
    // A fetus that died keeps the description of every malformation the impression names.
    if (slot.contains(u'k')) {
        // On a colour report k.vessels takes over the segment, and b survives in its plain
        // wording. On a B超 report the segment stays as b left it.
        if (c.isColour())
            c.setText(Vessels, (slot.contains(u'b') ? c.text(u"b.plain") : QString()) + c.text(u"k.vessels"));
        c.set(Amniotic, u"k.amniotic");
        c.add(Placenta, u"k.placenta");
        // With j its malformation must survive, so the death text is added; otherwise it replaces
        // the normal abdomen.
        if (slot.contains(u'j'))
            c.add(Abdomen, u"k.abdomen");
        else
            c.set(Abdomen, u"k.abdomen");
        // This rewrites the segment: with "hk" the text h stays, while h.flow and h.rate give way
        // to k.heart.
        c.setText(Heart, (slot.contains(u'h') ? c.text(u"h") : QString()) + c.text(u"k.heart"));
        // With g the skull sentence set above stands, and k.skull is not used.
        if (!slot.contains(u'g'))
            c.setText(Skull, c.text(u"k.skull") + (slot.contains(u'f') ? c.text(u"f") : QString()));
    }
    QString text = c.joined();
    // Overwrites the last character whatever it is, so the text must not be empty and its last
    // phrase must end in a punctuation mark.
    text.back() = u'。';
    return {text, true};
}

namespace
{
enum MidLateSegment {
    Opening,
    Skull,
    Midline,
    Ventricles,
    Fossa,
    Lip,
    Neck,
    Spine,
    Femur,
    Heart,
    Prefix,
    Abdomen,
    AbdomenFindings,
    Girth,
    Placenta,
    Amniotic,
    Cord,
    Closing,
    MidLateCount
};

// The head in its parts: a malformation changes its own part, so two of them are both described.
// Without a skull (无脑儿) there is nothing else of the head to describe.
void midLateHead(FindingsComposer &c, QStringView slot)
{
    if (slot.contains(u'u')) {
        c.set(Skull, u"u.skull");
        c.clear(Fossa);
    }
    // Comes after u, so n takes the skull sentence when both are ticked.
    if (slot.contains(u'n')) {
        c.set(Skull, u"n");
        c.clear(Midline);
        c.clear(Ventricles);
        c.clear(Fossa);
    }
    // v also replaces the skull sentence, so the defect of n is added again to keep it described.
    if (slot.contains(u'v')) {
        c.set(Skull, u"v.skull");
        if (slot.contains(u'n'))
            c.add(Skull, u"n.defect");
        c.clear(Midline);
        c.clear(Ventricles);
        c.clear(Fossa);
    }
    // l and m follow the clearing by n and v, so they can fill their segments again: "nl"
    // describes both the skull and the ventricles.
    if (slot.contains(u'l'))
        c.set(Ventricles, u"l");
    if (slot.contains(u'm'))
        c.set(Fossa, u"m");
    // Last, because o must also wipe what l and m wrote.
    if (slot.contains(u'o')) {
        c.set(Skull, u"o");
        c.clear(Midline);
        c.clear(Ventricles);
        c.clear(Fossa);
    }
}

// A fetus that died keeps the description of every malformation the impression names; its own
// signs are added beside them.
void midLateDeath(FindingsComposer &c, QStringView slot)
{
    c.add(Prefix, u"v.prefix");
    // b keeps its own text but loses b.flow; v.cord follows it on colour reports only.
    if (slot.contains(u'b'))
        c.setText(Cord, c.text(u"b") + (c.isColour() ? c.text(u"v.cord") : QString()));
    else
        c.set(Cord, c.isColour() ? u"v.cord" : u"v.cord.plain");
    c.set(Amniotic, u"v.amniotic");
    c.add(Placenta, u"v.placenta");
    // p stays described, but p.flow and p.rest give way to v.heart.
    if (slot.contains(u'p'))
        c.setText(Heart, c.text(u"p") + c.text(u"v.heart"));
    else
        c.set(Heart, u"v.heart");
}
} // namespace

FindingsResult Findings::midLatePregnancy(QStringView slot, ReportType type)
{
    FindingsComposer c(Phrases::midLatePregnancyFindings(), type, MidLateCount);
    // Lip, Prefix and AbdomenFindings get no default here and stay empty until a marker fills
    // them.
    for (const auto &[segment, key] :
         {std::pair{Opening, u"opening"}, std::pair{Skull, u"skull"}, std::pair{Midline, u"midline"},
          std::pair{Ventricles, u"ventricles"}, std::pair{Fossa, u"fossa"}, std::pair{Neck, u"neck"},
          std::pair{Spine, u"spine"}, std::pair{Femur, u"femur"}, std::pair{Heart, u"heart"},
          std::pair{Abdomen, u"abdomen"}, std::pair{Girth, u"girth"}, std::pair{Placenta, u"placenta"},
          std::pair{Amniotic, u"amniotic"}, std::pair{Closing, u"closing"}})
        c.setDefault(segment, key);
    c.setText(Cord, c.sentenceWithoutFlag(u"cord"));
    if (slot.contains(u'a'))
        c.set(Neck, u"a");
    if (slot.contains(u'b'))
        c.setText(Cord, c.text(u"b") + (c.isColour() ? c.text(u"b.flow") : QString()));
    // Each set replaces the one before, so the last ticked letter wins: "eh" describes h. The
    // additions of j and i must come after this loop.
    for (char16_t m : {u'e', u'f', u'g', u'h'}) {
        if (slot.contains(m))
            c.set(Placenta, QStringView(&m, 1));
    }
    if (slot.contains(u'j'))
        c.add(Placenta, u"j");
    if (slot.contains(u'i')) {
        c.add(Placenta, u"i");
        c.set(Amniotic, u"i.amniotic");
    }
    if (slot.contains(u'k'))
        c.set(Lip, u"k");
    midLateHead(c, slot);
    if (slot.contains(u'p'))
        c.setText(Heart, c.text(u"p") + (c.isColour() ? c.text(u"p.flow") : QString()) + c.text(u"p.rest"));
    if (slot.contains(u'q'))
        c.set(Spine, u"q");
    if (slot.contains(u'r'))
        c.set(Abdomen, u"r");
    for (char16_t m : {u's', u't', u'c', u'd'}) {
        if (slot.contains(m))
            c.add(AbdomenFindings, QStringView(&m, 1));
    }
    // The skull part of u is written in midLateHead; its prefix goes in before that of v.
    if (slot.contains(u'u')) {
        c.add(Prefix, u"u.prefix");
        c.set(Femur, u"u.femur");
    }
    // Runs last because it rewrites the cord and heart texts that b and p produced above.
    if (slot.contains(u'v'))
        midLateDeath(c, slot);
    return {c.joined(), true};
}

namespace
{
// Opens with the death phrase or the base phrase, then adds the ticked markers in the sequence
// given by order, not by the slot.
ImpressionResult fetalList(const PhraseTable &t, QStringView slot, QChar death, QStringView order)
{
    PhraseJoin join(u"，"_s);
    join.add(t.text(slot.contains(death) ? QStringView(&death, 1) : u"base"));
    for (QChar m : order) {
        if (m == u'*') {
            // the renal pair of the mid-to-late list
            const bool right = slot.contains(u'c');
            // c and d are named by one phrase: "cd" reads renal.both instead of listing two sides.
            const bool left = slot.contains(u'd');
            if (right || left)
                join.add(t.text(right && left ? u"renal.both" : right ? u"renal.right" : u"renal.left"));
            continue;
        }
        join.addIf(slot.contains(m), t.text(QStringView(&m, 1)));
    }
    return {join.text() + u"。"_s, true};
}

QString withoutMarkers(QStringView slot, QStringView markers)
{
    QString rest;
    for (QChar m : slot) {
        if (!markers.contains(m))
            rest += m;
    }
    return rest;
}
} // namespace

// Without a skull (无脑儿) no other malformation of the head is named.
ImpressionResult Impression::earlyMidPregnancy(QStringView slot)
{
    // Slot "fg" becomes "g", matching the findings, where g replaces f.
    const QString named = slot.contains(u'g') ? withoutMarkers(slot, u"f") : slot.toString();
    return fetalList(Phrases::earlyMidPregnancyImpression(), named, u'k', u"fghijcedba");
}

// One placenta: only its furthest reach towards the internal os is named (h over g over f over e).
ImpressionResult Impression::midLatePregnancy(QStringView slot)
{
    QString named = slot.contains(u'o') ? withoutMarkers(slot, u"lmn") : slot.toString();
    for (QStringView reach : {u"h", u"g", u"f"}) {
        if (named.contains(reach)) {
            // Removes the other three reaches: "egh" stops at h and leaves "h", and "ef" leaves
            // "f". A lone e needs no removal.
            named = withoutMarkers(named, QString(u"efgh"_s).remove(reach.front()));
            break;
        }
    }
    // c and d are absent from the list because "*" stands for them, and v because it is passed as
    // the death marker.
    return fetalList(Phrases::midLatePregnancyImpression(), named, u'v', u"klmnopqrst*uefghjiba");
}
