/*
 * Writes the findings and the impression of a uterus from the marker letters in its slot. Both
 * take the device from one helper and drop a thickened endometrium by one test, so the two texts
 * agree on these points. Both also depend on the order of the checks: t and u replace what was
 * gathered before them. Marker w ends either function early with a single phrase.
 */
#include "core/templates/FindingsComposer.h"
#include "core/templates/PhraseJoin.h"
#include "core/templates/builders/FindingsBuilders.h"
#include "core/templates/builders/ImpressionBuilders.h"
#include "core/templates/phrases/PhraseTables.h"

using namespace Qt::StringLiterals;

namespace
{
enum Segment { Position, Contour, Myometrium, Cavity, Pouch, Count };

// Carcinoma, moles and choriocarcinoma explain a thick endometrium, which is then not told apart.
bool endometriumExplained(QStringView slot)
{
    for (char16_t m : {u'o', u'p', u'q', u'r', u't', u'u'}) {
        if (slot.contains(m))
            return true;
    }
    return false;
}

// One cavity line: where it lies (pressed by a submucous fibroid, possibly shifted by fibroids of the
// wall), then the endometrium, thickened or measured; a submucous fibroid continues it.
QString cavityLine(FindingsComposer &c, QStringView slot)
{
    const bool submucous = slot.contains(u'j');
    const bool shifted = slot.contains(u'i') || slot.contains(u'k');
    // Pressed wins over shifted: a slot with i and j gets line.pressed, one with i alone gets
    // line.shifted.
    QString text = c.text(submucous ? u"line.pressed" : shifted ? u"line.shifted" : u"line");
    // m counts only when nothing explains it: with m and o the plain endometrium phrase is used,
    // just as without m.
    text += slot.contains(u'm') && !endometriumExplained(slot) ? c.sentence(u"m") : c.text(u"endometrium");
    if (submucous)
        text += c.sentence(u"j");
    return text;
}

// The device is where it is found: a displaced or embedded one replaces the plain one.
QString deviceKeys(QStringView slot)
{
    QString keys;
    for (QChar m : QStringView(u"ef")) {
        if (slot.contains(m))
            keys += m;
    }
    // d speaks only when neither e nor f is there: "de" gives "e", "def" gives "ef", "d" gives
    // "d".
    return keys.isEmpty() && slot.contains(u'd') ? u"d"_s : keys;
}
} // namespace

FindingsResult Findings::uterus(QStringView slot, ReportType type)
{
    FindingsComposer c(Phrases::uterusFindings(), type, Count);
    if (slot.contains(u'w'))
        return {c.text(u"w"), false};
    c.setDefault(Position, u"position");
    // One malformation at most: c wins over b, and b over a. The impression tries them in the same
    // order, and the two must stay in step.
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
    }
    if (slot.contains(u'l')) {
        c.add(Contour, u"l.contour");
        c.add(Myometrium, u"l");
    }
    // Waits for the fibroid markers, since h, k and l may already have written a contour of their
    // own.
    if (c.isEmpty(Contour))
        c.setDefault(Contour, u"contour");
    if (slot.contains(u'i'))
        c.add(Myometrium, u"i");
    c.setText(Cavity, cavityLine(c, slot));
    for (char16_t m : {u'n', u'o', u'p'}) {
        if (slot.contains(m))
            c.add(Cavity, QStringView(&m, 1));
    }
    for (char16_t m : {u'q', u'r'}) {
        if (slot.contains(m))
            c.add(Myometrium, QStringView(&m, 1));
    }
    // t empties what was written so far, so it stands after the fibroids but before g, s, the
    // device and the pouch, which are still written.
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
    for (QChar m : deviceKeys(slot))
        c.add(Cavity, QStringView(&m, 1));
    // u is checked after the device and wipes that too; only the pouch phrase of v follows it.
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
    // Set before the early return, so fluid is reported beside w as well; the text itself does not
    // name v.
    result.pelvicFluid = slot.contains(u'v');
    if (slot.contains(u'w')) {
        result.text = t.text(u"w");
        result.namesDisease = true;
        return result;
    }
    PhraseJoin join(u"伴"_s);
    // One malformation of the cavity is named, as the findings describe one.
    for (char16_t m : {u'c', u'b', u'a'}) {
        if (slot.contains(m)) {
            join.add(t.text(QStringView(&m, 1)));
            break;
        }
    }
    for (QChar m : deviceKeys(slot))
        join.add(t.text(QStringView(&m, 1)));
    for (char16_t m : {u'h', u'i', u'j', u'k', u'l'})
        join.addIf(slot.contains(m), t.text(QStringView(&m, 1)));
    join.addIf(slot.contains(u'm') && !endometriumExplained(slot), t.text(u"m"));
    for (char16_t m : {u'n', u'o', u'p', u'q', u'r'})
        join.addIf(slot.contains(m), t.text(QStringView(&m, 1)));
    if (slot.contains(u't'))
        join.replaceAll(t.text(u"t"));
    // g and s follow the replacement by t, as in the findings, and are themselves replaced by u.
    for (char16_t m : {u'g', u's'})
        join.addIf(slot.contains(m), t.text(QStringView(&m, 1)));
    if (slot.contains(u'u'))
        join.replaceAll(t.text(u"u"));
    result.namesDisease = !join.isEmpty();
    result.text = join.text() + u"。"_s;
    return result;
}
