/*
 * Describes the liver and its ducts from the marker letters of the slot, and names the diseases in
 * one sentence. The findings settle the diffuse parenchyma first, because those steps replace
 * text, and then append focal lesions and duct contents. Several markers clear the normal duct
 * sentence because they bring wording of their own. The impression repeats the same exclusions,
 * for example l beside i, so that both texts name the same state.
 */
#include "core/templates/FindingsComposer.h"
#include "core/templates/PhraseJoin.h"
#include "core/templates/builders/FindingsBuilders.h"
#include "core/templates/builders/ImpressionBuilders.h"
#include "core/templates/phrases/PhraseTables.h"

using namespace Qt::StringLiterals;

namespace
{
enum Segment {
    Size,
    Capsule,
    Edge,
    Parenchyma,
    Ducts,
    HepaticVeins,
    Portal,
    Intrahepatic,
    CommonDuct,
    Count
};
}

FindingsResult Findings::liver(QStringView slot, ReportType type)
{
    FindingsComposer c(Phrases::liverFindings(), type, Count);
    // Edge, HepaticVeins, Intrahepatic and CommonDuct have no default. The first three stay empty
    // unless a marker fills them; the last gets its normal words at the end.
    c.setDefault(Size, u"size");
    c.setDefault(Capsule, u"capsule");
    c.setDefault(Parenchyma, u"parenchyma");
    c.setDefault(Ducts, u"ducts");
    c.setDefault(Portal, u"portal");

    if (slot.contains(u'a'))
        c.set(Size, u"a");
    // Any of b, c, d or s overwrites this parenchyma below, which is why the impression names r
    // only without them.
    if (slot.contains(u'r'))
        c.set(Parenchyma, u"r");
    if (slot.contains(u'b') || slot.contains(u'c')) {
        c.set(Ducts, u"b.ducts");
        c.set(Capsule, u"b.capsule");
        // When b and c are both chosen, c supplies the parenchyma, as it does in the impression.
        c.set(Parenchyma, slot.contains(u'c') ? u"c.parenchyma" : u"b.parenchyma");
    }
    // Congestion is carried by its widened hepatic veins; a fatty or cirrhotic parenchyma keeps its
    // own words beside them.
    if (slot.contains(u'd')) {
        c.set(HepaticVeins, u"d.veins");
        c.clear(Ducts);
        if (!slot.contains(u'b') && !slot.contains(u'c'))
            c.set(Parenchyma, u"d.parenchyma");
    }
    // For "bds" the veins stay those of d, the parenchyma becomes b+s, and capsule and size come
    // from s. With c the parenchyma of c is kept.
    if (slot.contains(u's')) {
        if (!slot.contains(u'd'))
            c.set(HepaticVeins, u"s.veins");
        c.clear(Ducts);
        if (!slot.contains(u'c'))
            c.set(Parenchyma, slot.contains(u'b') ? u"b+s.parenchyma" : u"s.parenchyma");
        c.set(Edge, u"s.edge");
        c.set(Capsule, u"s.capsule");
        c.set(Size, slot.contains(u'a') ? u"a+s.size" : u"s.size");
    }
    // Focal lesions are appended only after the diffuse wording is final, since a later set would
    // erase them.
    for (char16_t m : {u'e', u'f', u'g', u'h'}) {
        if (slot.contains(m))
            c.add(Parenchyma, QStringView(&m, 1));
    }
    if (slot.contains(u'i')) {
        c.set(Intrahepatic, u"i");
        c.clear(Ducts);
    }
    // Both letters write the same segment; i takes precedence, so "il" keeps the words of i.
    if (slot.contains(u'l') && !slot.contains(u'i')) {
        c.set(Intrahepatic, u"l");
        c.clear(Ducts);
    }
    // A stone and a worm in the common duct are both described, as the impression names both.
    for (char16_t m : {u'j', u'k'}) {
        if (slot.contains(m)) {
            c.add(CommonDuct, QStringView(&m, 1));
            c.clear(Ducts);
        }
    }
    // The plain m sentence is used only when none of j, k and x describes the common duct.
    if (slot.contains(u'm') && !slot.contains(u'j') && !slot.contains(u'k') && !slot.contains(u'x')) {
        c.set(CommonDuct, u"m");
        c.clear(Ducts);
    }
    for (char16_t m : {u'n', u'o', u'p', u'q', u't', u'u', u'v', u'w'}) {
        if (slot.contains(m))
            c.add(Parenchyma, QStringView(&m, 1));
    }
    if (slot.contains(u'v'))
        c.clear(Ducts);
    if (slot.contains(u'x')) {
        // Added, not set, so that a j or k sentence already in the segment stays in front of it.
        c.add(CommonDuct, u"x");
        // Stones in the hepatic ducts keep their own sentence of the ducts above them.
        if (!slot.contains(u'i'))
            c.set(Intrahepatic, u"x.intrahepatic");
        c.clear(Ducts);
    }
    // The normal sentence waits until here: as a default it would remain in front of every j, k or
    // x added above.
    if (c.isEmpty(CommonDuct))
        c.set(CommonDuct, u"cbd");
    return {FindingsComposer::merged(c.joined()), c.lesion()};
}

ImpressionResult Impression::liver(QStringView slot)
{
    const PhraseTable &t = Phrases::liverImpression();
    PhraseJoin join(u"伴"_s);
    if (slot.contains(u'b') || slot.contains(u'c'))
        join.add(t.text(slot.contains(u'c') ? u"c" : u"b"));
    join.addIf(slot.contains(u's'), t.text(u"s"));
    // A named diffuse disease already explains a coarse parenchyma.
    join.addIf(slot.contains(u'r') && !slot.contains(u's') && !slot.contains(u'b') && !slot.contains(u'c') &&
                   !slot.contains(u'd'),
               t.text(u"r"));
    // Phrases follow this list, not the order of letters in the slot: "hd" names d first, then h.
    for (char16_t m : {u'd', u't', u'u', u'v', u'w', u'a', u'e', u'f', u'g', u'n', u'o', u'p', u'q', u'h',
                       u'i', u'j', u'k'})
        join.addIf(slot.contains(m), t.text(QStringView(&m, 1)));
    // Stones in the hepatic ducts or a tumour at the ampulla explain the dilated ducts already.
    join.addIf(slot.contains(u'l') && !slot.contains(u'i') && !slot.contains(u'x'), t.text(u"l"));
    join.addIf(slot.contains(u'm') && !slot.contains(u'j') && !slot.contains(u'k') && !slot.contains(u'x'),
               t.text(u"m"));
    join.addIf(slot.contains(u'x'), t.text(u"x"));
    return {join.text() + u"。"_s, !join.isEmpty()};
}
