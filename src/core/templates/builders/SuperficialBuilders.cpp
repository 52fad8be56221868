#include "core/templates/FindingsComposer.h"
#include "core/templates/PhraseJoin.h"
#include "core/templates/builders/FindingsBuilders.h"
#include "core/templates/builders/ImpressionBuilders.h"
#include "core/templates/phrases/PhraseTables.h"

using namespace Qt::StringLiterals;

namespace
{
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
    enum Segment { Size, Enlargement, Lesions, Count };
    FindingsComposer c(Phrases::thyroidFindings(), type, Count);
    c.setDefault(Size, u"size");
    if (slot.contains(u'a') || slot.contains(u'c') || slot.contains(u'e'))
        c.setDefault(Enlargement, u"enlargement");
    // The diffuse diseases describe the whole gland: the last one chosen wins.
    for (char16_t m : {u'a', u'c', u'b', u'd', u'e'}) {
        if (slot.contains(m))
            c.set(Lesions, QStringView(&m, 1));
    }
    for (char16_t m : {u'g', u'f', u'h'}) {
        if (slot.contains(m))
            c.add(Lesions, QStringView(&m, 1));
    }
    return {FindingsComposer::merged(c.joined()), c.lesion()};
}

ImpressionResult Impression::thyroid(QStringView slot)
{
    return withList(Phrases::thyroidImpression(), slot);
}

FindingsResult Findings::breast(QStringView slot, ReportType type)
{
    enum Segment { Gland, Lesions, Ducts, Count };
    FindingsComposer c(Phrases::breastFindings(), type, Count);
    c.setDefault(Gland, u"gland");
    c.setDefault(Ducts, u"ducts");
    for (char16_t m : {u'a', u'b'}) {
        if (slot.contains(m))
            c.set(Gland, QStringView(&m, 1));
    }
    if (slot.contains(u'e'))
        c.set(Gland, u"e.gland");
    for (char16_t m : {u'c', u'd', u'e', u'g', u'i', u'h', u'j', u'k', u'l', u'm'}) {
        if (slot.contains(m))
            c.add(Lesions, QStringView(&m, 1));
    }
    if (slot.contains(u'f'))
        c.set(Ducts, u"f");
    return {FindingsComposer::merged(c.joined()), c.lesion()};
}

ImpressionResult Impression::breast(QStringView slot)
{
    return withList(Phrases::breastImpression(), slot);
}

FindingsResult Findings::eye(QStringView slot, const QString &side, ReportType type)
{
    enum Segment { Axis, Iris, Lens, Vitreous, Fundus, Optic, Flow, Count };
    FindingsComposer c(Phrases::eyeFindings(), type, Count);
    c.setText(Axis, side + c.text(u"axis"));
    c.setDefault(Iris, u"iris");
    c.setDefault(Optic, u"optic");
    if (c.isColour())
        c.setDefault(Flow, u"flow");
    for (char16_t m : {u'b', u'c'}) {
        if (slot.contains(m))
            c.set(Lens, QStringView(&m, 1));
    }
    if (slot.contains(u'a'))
        c.add(Lens, u"a");
    if (c.isEmpty(Lens))
        c.setDefault(Lens, u"lens");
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
            c.set(Fundus, QStringView(&m, 1));
    }
    if (c.isEmpty(Vitreous))
        c.setDefault(Vitreous, u"vitreous");
    if (c.isEmpty(Fundus))
        c.setDefault(Fundus, u"fundus");
    return {FindingsComposer::merged(c.joined()), true};
}

ImpressionResult Impression::eye(QStringView slot, const QString &side)
{
    return withList(Phrases::eyeImpression(), slot, side + u"眼"_s);
}

FindingsResult Findings::heart(QStringView slot, ReportType type)
{
    if (!slot.contains(u'a'))
        return {};
    const PhraseTable &t = Phrases::heartFindings();
    QString text = t.text(u"m-mode");
    if (type == ReportType::ColourDoppler)
        text += t.text(u"doppler");
    return {text + t.text(u"2d"), true};
}

ImpressionResult Impression::heart(QStringView slot)
{
    if (!slot.contains(u'a'))
        return {};
    return {Phrases::heartImpression().text(u"a"), true};
}
