/*
 * Builds the adnexa findings and impression by walking each phrase table and taking the phrases
 * whose key occurs in the slot. Table order, not ticking order, therefore sets the order of the
 * sentences.
 */
#include "core/templates/AdnexaMarkers.h"
#include "core/templates/FindingsComposer.h"
#include "core/templates/PhraseJoin.h"
#include "core/templates/builders/FindingsBuilders.h"
#include "core/templates/builders/ImpressionBuilders.h"
#include "core/templates/phrases/PhraseTables.h"

using namespace Qt::StringLiterals;

FindingsResult Findings::adnexa(QStringView slot, ReportType type)
{
    FindingsComposer c(Phrases::adnexaFindings(), type, 1);
    for (const Phrase &p : Phrases::adnexaFindings().phrases()) {
        if (slot.contains(p.key))
            c.add(0, p.key);
    }
    return {c.joined(), c.lesion()};
}

ImpressionResult Impression::adnexa(QStringView slot)
{
    PhraseJoin join(u"伴"_s);
    for (const Phrase &p : Phrases::adnexaImpression().phrases())
        join.addIf(slot.contains(p.key), p.text);
    // Without a match the text is just "。", and the false flag tells the caller so.
    ImpressionResult result{join.text() + u"。"_s, !join.isEmpty()};
    result.bothOvaries = AdnexaMarkers::concernBothOvaries(slot);
    return result;
}
