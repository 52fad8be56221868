#include "core/templates/builders/FindingsBuilders.h"
#include "core/templates/FindingsComposer.h"
#include "core/templates/builders/ImpressionBuilders.h"
#include "core/templates/PhraseJoin.h"
#include "core/templates/phrases/PhraseTables.h"

using namespace Qt::StringLiterals;

namespace {
// 多囊卵巢 and 黄素囊肿 are diagnoses of both ovaries.
bool concernsBothOvaries(QStringView slot)
{
    return slot.contains(u'c') || slot.contains(u'd');
}
} // namespace

FindingsResult Findings::adnexa(QStringView slot, ReportType type)
{
    FindingsComposer c(Phrases::adnexaFindings(), type, 1);
    for (const Phrase &p : Phrases::adnexaFindings().phrases()) {
        if (slot.contains(p.key))
            c.add(0, p.key);
    }
    FindingsResult result{c.joined(), c.lesion()};
    result.bothOvaries = concernsBothOvaries(slot);
    return result;
}

ImpressionResult Impression::adnexa(QStringView slot)
{
    PhraseJoin join(u"伴"_s);
    for (const Phrase &p : Phrases::adnexaImpression().phrases())
        join.addIf(slot.contains(p.key), p.text);
    ImpressionResult result{join.text() + u"。"_s, !join.isEmpty()};
    result.bothOvaries = concernsBothOvaries(slot);
    return result;
}
