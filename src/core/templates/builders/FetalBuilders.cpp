#include "core/templates/FindingsComposer.h"
#include "core/templates/PhraseJoin.h"
#include "core/templates/builders/FindingsBuilders.h"
#include "core/templates/builders/ImpressionBuilders.h"
#include "core/templates/phrases/PhraseTables.h"

using namespace Qt::StringLiterals;

FindingsResult Findings::earlyMidPregnancy(QStringView slot, ReportType type)
{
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
    if (slot.contains(u'k')) {
        if (c.isColour())
            c.set(Vessels, u"k.vessels");
        c.set(Amniotic, u"k.amniotic");
        c.set(Placenta, u"k.placenta");
        c.set(Abdomen, u"k.abdomen");
        c.set(Heart, u"k.heart");
        c.set(Skull, u"k.skull");
    }
    QString text = c.joined();
    text.back() = u'。';
    return {text, true};
}

FindingsResult Findings::midLatePregnancy(QStringView slot, ReportType type)
{
    enum Segment {
        Opening,
        Skull,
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
        Count
    };
    FindingsComposer c(Phrases::midLatePregnancyFindings(), type, Count);
    for (const auto &[segment, key] :
         {std::pair{Opening, u"opening"}, std::pair{Skull, u"skull"}, std::pair{Neck, u"neck"},
          std::pair{Spine, u"spine"}, std::pair{Femur, u"femur"}, std::pair{Heart, u"heart"},
          std::pair{Abdomen, u"abdomen"}, std::pair{Girth, u"girth"}, std::pair{Placenta, u"placenta"},
          std::pair{Amniotic, u"amniotic"}, std::pair{Closing, u"closing"}})
        c.setDefault(segment, key);
    c.setText(Cord, c.sentenceWithoutFlag(u"cord"));
    if (slot.contains(u'a'))
        c.set(Neck, u"a");
    if (slot.contains(u'b'))
        c.setText(Cord, c.text(u"b") + (c.isColour() ? c.text(u"b.flow") : QString()));
    for (char16_t m : {u'f', u'g', u'h'}) {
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
    for (char16_t m : {u'l', u'm', u'n', u'o'}) {
        if (slot.contains(m))
            c.set(Skull, QStringView(&m, 1));
    }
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
    if (slot.contains(u'u')) {
        c.add(Prefix, u"u.prefix");
        c.set(Femur, u"u.femur");
        c.set(Skull, u"u.skull");
    }
    if (slot.contains(u'v')) {
        c.add(Prefix, u"v.prefix");
        c.set(Cord, c.isColour() ? u"v.cord" : u"v.cord.plain");
        c.set(Amniotic, u"v.amniotic");
        c.set(Placenta, u"v.placenta");
        c.set(Heart, u"v.heart");
        c.set(Skull, u"v.skull");
    }
    return {c.joined(), true};
}

namespace
{
ImpressionResult fetalList(const PhraseTable &t, QStringView slot, QChar death, QStringView order)
{
    PhraseJoin join(u"，"_s);
    join.add(t.text(slot.contains(death) ? QStringView(&death, 1) : u"base"));
    for (QChar m : order) {
        if (m == u'*') {
            // the renal pair of the mid-to-late list
            const bool right = slot.contains(u'c');
            const bool left = slot.contains(u'd');
            if (right || left)
                join.add(t.text(right && left ? u"renal.both" : right ? u"renal.right" : u"renal.left"));
            continue;
        }
        join.addIf(slot.contains(m), t.text(QStringView(&m, 1)));
    }
    return {join.text() + u"。"_s, true};
}
} // namespace

ImpressionResult Impression::earlyMidPregnancy(QStringView slot)
{
    return fetalList(Phrases::earlyMidPregnancyImpression(), slot, u'k', u"fghijcedba");
}

ImpressionResult Impression::midLatePregnancy(QStringView slot)
{
    return fetalList(Phrases::midLatePregnancyImpression(), slot, u'v', u"klmnopqrst*uefghjiba");
}
