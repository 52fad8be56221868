/*
 * Holds the builders for thyroid, breast, eye and heart. The first three fill segments of their
 * own and let the chosen markers replace or extend them, while the heart strings fixed blocks
 * together and answers only to a. In the impressions, phrases are joined with "伴"; where two
 * markers exclude each other, such as b and c of the eye, both halves apply the same precedence.
 */
#include "core/templates/FindingsComposer.h"
#include "core/templates/PhraseJoin.h"
#include "core/templates/builders/FindingsBuilders.h"
#include "core/templates/builders/ImpressionBuilders.h"
#include "core/templates/phrases/PhraseTables.h"

using namespace Qt::StringLiterals;

namespace
{
// The table gives the order, and the prefix stands once before the whole sentence. A key longer
// than one letter matches only where the slot contains it whole.
ImpressionResult withList(const PhraseTable &t, QStringView slot, const QString &prefix = QString())
{
    PhraseJoin join(u"伴"_s);
    for (const Phrase &p : t.phrases())
        join.addIf(slot.contains(p.key), p.text);
    return {prefix + join.text() + u"。"_s, !join.isEmpty()};
}
} // namespace

FindingsResult Findings::thyroid(QStringView slot, ReportType type)
{
    enum Segment { Size, Enlargement, Diffuse, Lesions, Count };
    FindingsComposer c(Phrases::thyroidFindings(), type, Count);
    c.setDefault(Size, u"size");
    const bool toxic = slot.contains(u'c');
    const bool lymphocytic = slot.contains(u'e');
    // Any of the three enlarges the gland, so the sentence is shared and appears once even for
    // "ace".
    if (slot.contains(u'a') || toxic || lymphocytic)
        c.setDefault(Enlargement, u"enlargement");
    // The echo of the whole gland: Hashimoto's echo carries Graves' flow when both are chosen; a
    // simple goitre is what remains without either.
    if (toxic && lymphocytic)
        c.set(Diffuse, c.isColour() ? u"c+e" : u"e");
    else if (toxic || lymphocytic)
        c.set(Diffuse, toxic ? u"c" : u"e");
    else if (slot.contains(u'a'))
        c.set(Diffuse, u"a");
    // Nodules and other lesions are appended in this order, whatever the diffuse echo chosen
    // above.
    for (char16_t m : {u'b', u'd', u'g', u'f', u'h'}) {
        if (slot.contains(m))
            c.add(Lesions, QStringView(&m, 1));
    }
    return {FindingsComposer::merged(c.joined()), c.lesion()};
}

// A simple goitre is the enlargement that neither Graves' nor Hashimoto's disease explains.
ImpressionResult Impression::thyroid(QStringView slot, ReportType type)
{
    // The table is not simply walked, because a depends on other letters and c has a second
    // wording, c.plain, for reports without colour.
    const PhraseTable &t = Phrases::thyroidImpression();
    PhraseJoin join(u"伴"_s);
    const bool toxic = slot.contains(u'c');
    const bool lymphocytic = slot.contains(u'e');
    join.addIf(slot.contains(u'a') && !toxic && !lymphocytic, t.text(u"a"));
    join.addIf(slot.contains(u'b'), t.text(u"b"));
    join.addIf(toxic, t.text(type == ReportType::ColourDoppler ? u"c" : u"c.plain"));
    // The letter c is left out, being named just above in the form that suits the report type.
    for (char16_t m : {u'd', u'e', u'f', u'g', u'h'})
        join.addIf(slot.contains(m), t.text(QStringView(&m, 1)));
    return {join.text() + u"。"_s, !join.isEmpty()};
}

FindingsResult Findings::breast(QStringView slot, ReportType type)
{
    enum Segment { Gland, Lesions, Ducts, Count };
    FindingsComposer c(Phrases::breastFindings(), type, Count);
    c.setDefault(Gland, u"gland");
    c.setDefault(Ducts, u"ducts");
    // Inflammation and the two kinds of hyperplasia each describe the gland: the later ones continue
    // the first without saying again that it is thickened.
    const bool inflamed = slot.contains(u'e');
    if (inflamed)
        c.set(Gland, u"e.gland");
    if (slot.contains(u'a'))
        inflamed ? c.add(Gland, u"a.after") : c.set(Gland, u"a");
    // The condition groups as (inflamed or a) before the choice. "ab" gives a, then b.after; "be"
    // gives e.gland, then b.after; "b" alone replaces the normal gland.
    if (slot.contains(u'b'))
        inflamed || slot.contains(u'a') ? c.add(Gland, u"b.after") : c.set(Gland, u"b");
    // The marker e appears here too: it changes the gland above and also adds a sentence among the
    // lesions.
    for (char16_t m : {u'c', u'd', u'e', u'g', u'i', u'h', u'j', u'k', u'l', u'm'}) {
        if (slot.contains(m))
            c.add(Lesions, QStringView(&m, 1));
    }
    if (slot.contains(u'f'))
        c.set(Ducts, u"f");
    return {FindingsComposer::merged(c.joined()), c.lesion()};
}

ImpressionResult Impression::breast(QStringView slot, const QString &side)
{
    PhraseJoin join(u"伴"_s);
    for (const Phrase &p : Phrases::breastImpression().phrases()) {
        // Both forms are handed over because the join knows which disease comes first. With side
        // "右" every later one reads "伴右" and its phrase.
        if (slot.contains(p.key))
            join.addWithLaterForm(p.text, u"伴"_s + side + p.text);
    }
    return {join.text() + u"。"_s, !join.isEmpty()};
}

FindingsResult Findings::eye(QStringView slot, const QString &side, ReportType type)
{
    enum Segment { Axis, Iris, Lens, Vitreous, Fundus, Optic, Flow, Count };
    FindingsComposer c(Phrases::eyeFindings(), type, Count);
    // The side is written once, in front of the axis sentence that opens the text.
    c.setText(Axis, side + c.text(u"axis"));
    c.setDefault(Iris, u"iris");
    c.setDefault(Optic, u"optic");
    if (c.isColour())
        c.setDefault(Flow, u"flow");
    // Both letters set the same segment, so for "bc" the words of c replace those of b.
    for (char16_t m : {u'b', u'c'}) {
        if (slot.contains(m))
            c.set(Lens, QStringView(&m, 1));
    }
    if (slot.contains(u'a'))
        c.add(Lens, u"a");
    // The normal lens is filled in only now, because a is added and would otherwise follow a
    // statement that the lens is normal.
    if (c.isEmpty(Lens))
        c.setDefault(Lens, u"lens");
    // Here g wins over f. This must precede the added letters below, which a set would erase.
    for (char16_t m : {u'f', u'g'}) {
        if (slot.contains(m))
            c.set(Vitreous, QStringView(&m, 1));
    }
    for (char16_t m : {u'd', u'e', u'h', u'i', u'j', u'k'}) {
        if (slot.contains(m))
            c.add(Vitreous, QStringView(&m, 1));
    }
    for (char16_t m : {u'l', u'm'}) {
        if (slot.contains(m))
            c.add(Fundus, QStringView(&m, 1));
    }
    if (c.isEmpty(Vitreous))
        c.setDefault(Vitreous, u"vitreous");
    if (c.isEmpty(Fundus))
        c.setDefault(Fundus, u"fundus");
    return {FindingsComposer::merged(c.joined()), true};
}

// A lens fully dislocated is not also called subluxated, nor a vitreous fully detached partly so:
// the findings describe the one state.
ImpressionResult Impression::eye(QStringView slot, const QString &side)
{
    // The slot is a view, so a copy is made from which the weaker letters can be removed: "bcf"
    // becomes "cf".
    QString named = slot.toString();
    if (named.contains(u'c'))
        named.remove(u'b');
    if (named.contains(u'g'))
        named.remove(u'f');
    return withList(Phrases::eyeImpression(), named, side + u"眼"_s);
}

FindingsResult Findings::heart(QStringView slot, ReportType type)
{
    // Without a the result stays default, here and in the impression, so no normal heart is
    // described.
    if (!slot.contains(u'a'))
        return {};
    const PhraseTable &t = Phrases::heartFindings();
    // The blocks have a fixed order, M-mode, Doppler, then 2D; only a colour report gets the
    // middle one.
    QString text = t.text(u"m-mode");
    if (type == ReportType::ColourDoppler)
        text += t.text(u"doppler");
    return {text + t.text(u"2d"), true};
}

ImpressionResult Impression::heart(QStringView slot)
{
    if (!slot.contains(u'a'))
        return {};
    // The phrase is used as stored, with no full stop added.
    return {Phrases::heartImpression().text(u"a"), true};
}
