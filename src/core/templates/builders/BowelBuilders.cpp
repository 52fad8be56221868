/*
 * Builds the bowel findings and impression by testing the key of every table phrase against the
 * slot, in table order. The findings share a single segment and pass through merged; the
 * impression phrases are joined with 伴.
 */
#include "core/templates/FindingsComposer.h"
#include "core/templates/PhraseJoin.h"
#include "core/templates/builders/FindingsBuilders.h"
#include "core/templates/builders/ImpressionBuilders.h"
#include "core/templates/phrases/PhraseTables.h"

using namespace Qt::StringLiterals;

FindingsResult Findings::bowel(QStringView slot, ReportType type)
{
    FindingsComposer c(Phrases::bowelFindings(), type, 1);
    for (const Phrase &p : Phrases::bowelFindings().phrases()) {
        if (slot.contains(p.key))
            c.add(0, p.key);
    }
    return {FindingsComposer::merged(c.joined()), c.lesion()};
}

ImpressionResult Impression::bowel(QStringView slot)
{
    const PhraseTable &t = Phrases::bowelImpression();
    PhraseJoin join(u"伴"_s);
    for (const Phrase &p : t.phrases())
        join.addIf(slot.contains(p.key), p.text);
    // The flag comes from the join, not the text, which holds "。" even when nothing matched.
    return {join.text() + u"。"_s, !join.isEmpty()};
}
