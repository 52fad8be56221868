/*
 * Turns the marker letters of one kidney into its findings text and its impression sentence. The
 * findings start from normal wording held in segments; markers then replace, extend or clear
 * segments in a fixed order, so a later set wins over an earlier one. The ureter is worded apart
 * and follows the joined kidney text. The impression reads the same letters on its own and joins
 * the phrases with "伴", so a precedence changed in one half must be changed in the other. The
 * marker w ends both at once.
 */
#include "core/templates/FindingsComposer.h"
#include "core/templates/PhraseJoin.h"
#include "core/templates/builders/FindingsBuilders.h"
#include "core/templates/builders/ImpressionBuilders.h"
#include "core/templates/phrases/PhraseTables.h"

using namespace Qt::StringLiterals;

namespace
{
// Count stays last: it is passed to the composer as the number of segments.
enum Segment { Size, Contour, Cortex, Duplex, Sinus, Perirenal, Count };

// The sinus sentence of a finding replaces "肾窦未见分离" and follows any other.
void addToSinus(FindingsComposer &c, QStringView key)
{
    QString sinus = c.segment(Sinus);
    // Only a leading normal sentence is cut. With "fq" the segment holds normal plus f, and q
    // leaves f plus q.sinus; with "dq" it holds d alone, and q simply follows.
    if (sinus.startsWith(c.text(u"sinus")))
        sinus.remove(0, c.text(u"sinus").size());
    c.setText(Sinus, sinus + c.sentence(key));
}

// One sentence is chosen in the order b, a, c, normal, so "ab" describes b alone.
// obstructionPhrase ranks these letters the same way.
QString ureterSentence(FindingsComposer &c, QStringView slot)
{
    // A stone at the vesical inlet is described with its flow artefact but is not counted as a lesion.
    if (slot.contains(u'b'))
        return c.sentenceWithoutFlag(u"b");
    if (slot.contains(u'a'))
        return c.sentence(u"a");
    return c.text(slot.contains(u'c') ? u"c" : u"ureter");
}

// Hydronephrosis, stones and ureter as one phrase; empty when none applies.
QString obstructionPhrase(QStringView slot, const QString &side, bool *namesUreter, bool *namesStone)
{
    const PhraseTable &t = Phrases::kidneyImpression();
    const bool d = slot.contains(u'd');
    const bool e = slot.contains(u'e');
    // Of two grades the severe one is named, as the findings describe it.
    const QString hydro = e ? t.text(u"e") : t.text(u"d");
    *namesUreter = false;
    *namesStone = false;
    if (d || e) {
        // One cause shares the phrase with the dilatation, ranked b or a, then c, then f. For
        // "adf" the a+hydro words are followed by those of d, and f is left to the caller because
        // namesStone stays false.
        if (slot.contains(u'b') || slot.contains(u'a')) {
            *namesUreter = true;
            const QStringView key = slot.contains(u'b') ? u"b+hydro" : u"a+hydro";
            return side + t.text(key).arg(side) + hydro;
        }
        if (slot.contains(u'c')) {
            *namesUreter = true;
            // The c+d and c+e entries name the dilatation themselves, so hydro is not appended.
            return side + t.text(e ? u"c+e" : u"c+d").arg(side);
        }
        if (slot.contains(u'f')) {
            *namesStone = true;
            return side + t.text(u"f+hydro").arg(side) + hydro;
        }
        return side + hydro;
    }
    // Without dilatation the first ureter marker found is named alone. A lone f returns empty here
    // and the caller names it.
    for (char16_t m : {u'b', u'a', u'c'}) {
        if (slot.contains(m)) {
            *namesUreter = true;
            return side + t.text(QStringView(&m, 1));
        }
    }
    return {};
}
} // namespace

FindingsResult Findings::kidney(QStringView slot, const QString &side, ReportType type)
{
    FindingsComposer c(Phrases::kidneyFindings(), type, Count);
    // Nothing else in the slot is read once w is present, and no lesion is reported.
    if (slot.contains(u'w'))
        return {side + c.text(u"w"), false};
    // Duplex and Perirenal get no normal wording: they stay empty unless u, or s or t, fills them.
    c.setDefault(Size, u"size");
    c.setDefault(Contour, u"contour");
    c.setDefault(Cortex, u"cortex");
    c.setDefault(Sinus, u"sinus");
    if (slot.contains(u'v')) {
        c.set(Size, u"v.size");
        c.set(Contour, u"v.contour");
        c.set(Cortex, u"v.cortex");
    }
    // The same three segments as for v are overwritten, so "iv" keeps no words of v, just as the
    // impression drops v beside i.
    if (slot.contains(u'i')) {
        c.set(Cortex, u"i");
        c.set(Size, u"i.size");
        c.set(Contour, u"i.contour");
    }
    if (slot.contains(u'd'))
        c.set(Sinus, u"d");
    // Coming after d, this replaces the milder sinus words. It also clears the contour left by v
    // or i; g, r, s, t and q may set a new one further down.
    if (slot.contains(u'e')) {
        c.set(Sinus, u"e");
        // Equality with the normal text tells whether any marker has changed the cortex yet. For
        // "ei" it already holds i, so e.cortex is added to it.
        if (c.segment(Cortex) == c.text(u"cortex"))
            c.set(Cortex, u"e.cortex");
        else
            c.add(Cortex, u"e.cortex");
        c.clear(Contour);
        c.set(Size, u"e.size");
    }
    // Medullary changes replace the normal cortex words, and add to each other and to any other change.
    for (char16_t m : {u'l', u'm'}) {
        if (!slot.contains(m))
            continue;
        if (c.segment(Cortex) == c.text(u"cortex"))
            c.set(Cortex, QStringView(&m, 1));
        else
            c.add(Cortex, QStringView(&m, 1));
    }
    if (slot.contains(u'g')) {
        c.add(Cortex, u"g");
        c.set(Contour, u"g.contour");
    }
    for (char16_t m : {u'h', u'j', u'k'}) {
        if (slot.contains(m))
            c.add(Cortex, QStringView(&m, 1));
    }
    if (slot.contains(u'r')) {
        c.add(Cortex, u"r");
        c.set(Contour, u"r.contour");
    }
    if (slot.contains(u's')) {
        c.add(Cortex, u"s");
        c.set(Contour, u"torn.contour");
        c.set(Perirenal, u"s.perirenal");
    }
    // With "st" both cortex descriptions remain, but the perirenal words of t replace those of s.
    if (slot.contains(u't')) {
        c.add(Cortex, u"t");
        c.set(Contour, u"torn.contour");
        c.set(Perirenal, u"t.perirenal");
        addToSinus(c, u"t.sinus");
    }
    // The stone is appended to whatever the sinus holds, the normal sentence included. It has to
    // come after d and e, whose set would erase it.
    if (slot.contains(u'f'))
        c.add(Sinus, u"f");
    for (char16_t m : {u'n', u'o'}) {
        if (slot.contains(m))
            c.add(Cortex, QStringView(&m, 1));
    }
    if (slot.contains(u'p'))
        c.add(Sinus, u"p");
    // Tuberculosis adds its calices and parenchyma to any stone or dilatation described.
    if (slot.contains(u'q')) {
        addToSinus(c, u"q.sinus");
        if (c.segment(Cortex) == c.text(u"cortex"))
            c.set(Cortex, u"q.cortex");
        else
            c.add(Cortex, u"q.cortex");
        c.set(Contour, u"q.contour");
    }
    if (slot.contains(u'u'))
        c.set(Duplex, u"u");
    const QString kidneyPart = FindingsComposer::merged(side + c.joined());
    // The ureter sentence is built before c.lesion() is read below, because describing it can
    // still raise the flag.
    const QString ureter = side + ureterSentence(c, slot);
    return {kidneyPart + ureter, c.lesion()};
}

ImpressionResult Impression::kidney(QStringView slot, const QString &side)
{
    const PhraseTable &t = Phrases::kidneyImpression();
    ImpressionResult result;
    // ureterNormal is not assigned on this path and keeps the default of ImpressionResult.
    if (slot.contains(u'w')) {
        result.text = side + t.text(u"w") + u"。"_s;
        result.namesDisease = true;
        return result;
    }
    PhraseJoin join(u"伴"_s);
    // A polycystic or severely hydronephrotic kidney is enlarged: it is not called small.
    join.addIf(slot.contains(u'v') && !slot.contains(u'i') && !slot.contains(u'e'), side + t.text(u"v"));
    for (char16_t m : {u'l', u'm'})
        join.addIf(slot.contains(m), side + t.text(QStringView(&m, 1)));
    bool namesUreter = false;
    bool namesStone = false;
    // This fills both flags, so it must run before namesStone and namesUreter are used below.
    const QString obstruction = obstructionPhrase(slot, side, &namesUreter, &namesStone);
    join.addIf(!obstruction.isEmpty(), obstruction);
    for (char16_t m : {u'u', u'g', u'h', u'i', u'j', u'k'})
        join.addIf(slot.contains(m), side + t.text(QStringView(&m, 1)));
    // For "df" the stone is already part of the obstruction phrase; for "adf" the phrase names the
    // ureter instead, and f is added here.
    join.addIf(slot.contains(u'f') && !namesStone, side + t.text(u"f"));
    for (char16_t m : {u'n', u'o', u'p', u'q', u'r', u's', u't'})
        join.addIf(slot.contains(m), side + t.text(QStringView(&m, 1)));
    result.text = join.text() + u"。"_s;
    // The full stop is appended even to an empty join, so this flag, not the text, tells whether a
    // disease was named.
    result.namesDisease = !join.isEmpty();
    // False exactly when the slot holds a, b or c, with or without dilatation.
    result.ureterNormal = !namesUreter;
    return result;
}
