/*
 * Builds the findings and impression of the prostate. The diffuse diseases b, a, c and h compete
 * for one size and capsule but share the parenchyma, after which the focal letters are appended.
 * The marker i overrides everything in both texts.
 */
#include "core/templates/FindingsComposer.h"
#include "core/templates/PhraseJoin.h"
#include "core/templates/builders/FindingsBuilders.h"
#include "core/templates/builders/ImpressionBuilders.h"
#include "core/templates/phrases/PhraseTables.h"

using namespace Qt::StringLiterals;

namespace
{
enum Segment { Size, Capsule, Parenchyma, Count };
}

FindingsResult Findings::prostate(QStringView slot, ReportType type)
{
    FindingsComposer c(Phrases::prostateFindings(), type, Count);
    c.setDefault(Size, u"size");
    c.setDefault(Capsule, u"capsule");
    c.setDefault(Parenchyma, u"parenchyma");
    // One gland has one outline, that of the last of these diseases; the parenchyma of each of
    // them is described.
    bool diffuse = false;
    // The list order decides the outline. For "abh" size and capsule end as those of h, while the
    // parenchyma reads b, a, h.
    for (const QString &disease : {u"b"_s, u"a"_s, u"c"_s, u"h"_s}) {
        if (!slot.contains(disease))
            continue;
        c.set(Size, QString(disease + u".size"_s));
        c.set(Capsule, QString(disease + u".capsule"_s));
        if (diffuse)
            c.add(Parenchyma, disease);
        else
            c.set(Parenchyma, disease);
        diffuse = true;
    }
    // These follow the diffuse wording, or the normal one when no diffuse disease is chosen.
    for (char16_t m : {u'g', u'd', u'e', u'f'}) {
        if (slot.contains(m))
            c.add(Parenchyma, QStringView(&m, 1));
    }
    // This has to stay last: it replaces the parenchyma gathered so far, and an earlier place
    // would let other letters add to it.
    if (slot.contains(u'i')) {
        c.set(Parenchyma, u"i");
        c.clear(Size);
        c.clear(Capsule);
    }
    return {FindingsComposer::merged(c.joined()), c.lesion()};
}

ImpressionResult Impression::prostate(QStringView slot)
{
    const PhraseTable &t = Phrases::prostateImpression();
    // The phrase is returned as stored, without an added full stop, and names no disease.
    if (slot.contains(u'i'))
        return {t.text(u"i"), false};
    PhraseJoin join(u"伴"_s);
    for (const Phrase &p : t.phrases())
        join.addIf(slot.contains(p.key), p.text);
    return {join.text() + u"。"_s, true};
}
