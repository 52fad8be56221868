/*
 * Turns the marker letters of a testis slot into a findings paragraph and an impression line. The
 * findings start from default phrases and let markers overwrite, clear or fill segments, so the
 * order of the checks decides which one stands. The impression instead walks its phrase table and
 * joins the phrase of each marker in the slot.
 */
#include "core/templates/FindingsComposer.h"
#include "core/templates/PhraseJoin.h"
#include "core/templates/builders/FindingsBuilders.h"
#include "core/templates/builders/ImpressionBuilders.h"
#include "core/templates/phrases/PhraseTables.h"

using namespace Qt::StringLiterals;

namespace
{
enum Segment { Side, Size, Capsule, Parenchyma, Epididymis, Hydrocele, Varicocele, Count };
}

FindingsResult Findings::testis(QStringView slot, const QString &side, ReportType type)
{
    FindingsComposer c(Phrases::testisFindings(), type, Count);
    c.setText(Side, side);
    c.setDefault(Size, u"size");
    c.setDefault(Capsule, u"capsule");
    c.setDefault(Parenchyma, u"parenchyma");
    c.setDefault(Epididymis, u"epididymis");
    if (slot.contains(u'a')) {
        c.set(Size, u"a.size");
        c.set(Parenchyma, u"a");
    }
    // Comes after a: with both, the size and parenchyma of c stand. The default epididymis is
    // cleared too, so d has to be read later to put its own sentence there.
    if (slot.contains(u'c')) {
        c.set(Size, u"c.size");
        c.set(Parenchyma, u"c");
        c.clear(Epididymis);
        c.set(Hydrocele, u"c.hydrocele");
    }
    if (slot.contains(u'd'))
        c.setText(Epididymis, side + c.sentence(u"d"));
    if (slot.contains(u'b'))
        c.set(Hydrocele, u"b");
    if (slot.contains(u'e'))
        c.set(Varicocele, u"e");
    return {FindingsComposer::merged(c.joined()), c.lesion()};
}

// Torsion is told by the absent flow: under B超 the grey-scale signs are named instead.
ImpressionResult Impression::testis(QStringView slot, const QString &side, ReportType type)
{
    const PhraseTable &t = Phrases::testisImpression();
    PhraseJoin join(u"伴"_s);
    for (const Phrase &p : t.phrases()) {
        // c.plain is a wording of c, looked up below for BMode, and not a marker of its own.
        if (p.key == u"c.plain")
            continue;
        const bool greyScale = p.key == u"c" && type == ReportType::BMode;
        join.addIf(slot.contains(p.key), greyScale ? t.text(u"c.plain") : p.text);
    }
    return {side + join.text() + u"。"_s, !join.isEmpty()};
}
