#include "core/templates/FindingsComposer.h"
#include "core/templates/builders/FindingsBuilders.h"
#include "core/templates/builders/ImpressionBuilders.h"
#include "core/templates/phrases/PhraseTables.h"

using namespace Qt::StringLiterals;

namespace
{
// The first of a to d chosen, in the form with a faecolith when e is chosen; e alone reads as a.
QString appendixKey(QStringView slot)
{
    QString key = u"a"_s;
    for (char16_t m : {u'a', u'b', u'c', u'd'}) {
        if (slot.contains(m)) {
            key = QString(QChar(m));
            break;
        }
    }
    return slot.contains(u'e') ? key + u"+e"_s : key;
}
} // namespace

FindingsResult Findings::appendix(QStringView slot, ReportType type)
{
    FindingsComposer c(Phrases::appendixFindings(), type, 1);
    return {c.sentence(appendixKey(slot)), true};
}

ImpressionResult Impression::appendix(QStringView slot)
{
    return {Phrases::appendixImpression().text(appendixKey(slot)), true};
}
