/*
 * Builds the findings and impressions of neck vessels, the lower limb and body surface lesions
 * from marker letters. The composer serves here as a source of phrases for the report type, while
 * the paragraphs are put together by hand. Neck and limb findings have text even for an empty
 * slot, whereas body surface findings hold only the lesions marked. The impressions join their
 * phrases with "，" and close with "。", even when nothing was joined.
 */
#include "core/templates/FindingsComposer.h"
#include "core/templates/PhraseJoin.h"
#include "core/templates/builders/FindingsBuilders.h"
#include "core/templates/builders/ImpressionBuilders.h"
#include "core/templates/phrases/PhraseTables.h"

using namespace Qt::StringLiterals;

namespace
{
const QString crlf = u"\r\n"_s;
const QString site = u"部位："_s;

// Writes the alternatives in a row: flow unchanged, narrowed with its flow, occluded with its
// flow. No marker chooses between them; the caller picks only the plaque and the wording for
// unchanged flow.
QString plaqueSentence(const FindingsComposer &c, QStringView plaque, QStringView unchanged)
{
    return c.text(plaque) + c.sentenceWithoutFlag(unchanged) + c.text(u"narrowed") +
           c.sentenceWithoutFlag(u"narrowed.flow") + c.text(u"occluded") +
           c.sentenceWithoutFlag(u"occluded.flow");
}

QString carotidSide(const FindingsComposer &c, QStringView slot, QStringView plaques, QStringView smooth)
{
    QString text;
    for (QChar m : plaques) {
        if (slot.contains(m))
            text += plaqueSentence(c, QStringView(&m, 1), u"unchanged");
    }
    // The smooth sentence stands in only when no plaque marker of this side was found; "bc" gives
    // two full plaque sentences.
    return text.isEmpty() ? c.sentenceWithoutFlag(smooth) : text;
}

QString vertebralParagraph(const FindingsComposer &c, QStringView slot)
{
    const bool e = slot.contains(u'e');
    const bool l = slot.contains(u'l');
    // Both sides share one sentence: e alone gives calibre.e, e with l gives calibre.e+l. The
    // course below works alike with f and m.
    QString text = c.text(e && l ? u"calibre.e+l" : e ? u"calibre.e" : l ? u"calibre.l" : u"calibre");
    const bool f = slot.contains(u'f');
    const bool m = slot.contains(u'm');
    text += c.text(f && m ? u"course.f+m" : f ? u"course.f" : m ? u"course.m" : u"course");
    // With colour the direction is always described; without it only o or p brings a sentence, in
    // the .plain wording. o wins when both are present, as in the impression.
    if (c.isColour())
        text += c.text(slot.contains(u'o')   ? u"direction.o"
                       : slot.contains(u'p') ? u"direction.p"
                                             : u"direction");
    else if (slot.contains(u'o') || slot.contains(u'p'))
        text += c.text(slot.contains(u'o') ? u"direction.o.plain" : u"direction.p.plain");
    for (QChar marker : u"gn") {
        if (slot.contains(marker))
            text += plaqueSentence(c, QStringView(&marker, 1), u"vertebral.unchanged");
    }
    return FindingsComposer::merged(text);
}
} // namespace

FindingsResult Findings::neckVessels(QStringView slot, ReportType type)
{
    FindingsComposer c(Phrases::neckVesselFindings(), type, 1);
    const QString intima =
        c.text(slot.contains(u'a') ? u"a" : u"imt.right") + c.text(slot.contains(u'h') ? u"h" : u"imt.left");
    const QString carotid = c.text(u"opening") + intima + carotidSide(c, slot, u"bcd", u"right.smooth") +
                            carotidSide(c, slot, u"ijk", u"left.smooth");
    return {carotid + crlf + vertebralParagraph(c, slot) + crlf, true};
}

// A steal is seen in the flow direction alone: under B超 the impression asks for Doppler.
ImpressionResult Impression::neckVessels(QStringView slot, ReportType type)
{
    const PhraseTable &t = Phrases::neckVesselImpression();
    PhraseJoin join(u"，"_s);
    // Names one finding for a pair of sides: imt with a and h looks up imt.both, with a alone
    // imt.right. side is .left even when neither marker is there, so the early return must stay
    // before the lookups.
    const auto pair = [&](const QString &key, char16_t r, char16_t l) {
        const bool onRight = slot.contains(r);
        const bool onLeft = slot.contains(l);
        const QString side = onRight && onLeft ? u".both"_s : onRight ? u".right"_s : u".left"_s;
        if (!onRight && !onLeft)
            return;
        if (key == u"hypoplasia")
            join.addWithLaterForm(t.text(QString(key + side)), t.text(QString(key + side + u".later"_s)));
        else
            join.add(t.text(QString(key + side)));
    };
    pair(u"imt"_s, u'a', u'h');
    pair(u"common"_s, u'b', u'i');
    pair(u"internal"_s, u'c', u'j');
    pair(u"external"_s, u'd', u'k');
    pair(u"hypoplasia"_s, u'e', u'l');
    const QString plain = type == ReportType::BMode ? u".plain"_s : QString();
    if (slot.contains(u'o'))
        join.add(t.text(QString(u"steal.right"_s + plain)));
    else if (slot.contains(u'p'))
        join.add(t.text(QString(u"steal.left"_s + plain)));
    pair(u"tortuous"_s, u'f', u'm');
    pair(u"vertebral"_s, u'g', u'n');

    ImpressionResult result{join.text() + u"。"_s, !join.isEmpty()};
    const auto noneOf = [&](QStringView markers) {
        for (QChar m : markers) {
            if (slot.contains(m))
                return false;
        }
        return true;
    };
    // A side is called normal when none of its markers is in the slot: "b" gives normal.left,
    // while "bi" leaves normalSide as it was. A new marker has to be added to the string of its
    // side.
    if (noneOf(u"abcdefgo"))
        result.normalSide = t.text(u"normal.right");
    else if (noneOf(u"hijklmnp"))
        result.normalSide = t.text(u"normal.left");
    return result;
}

FindingsResult Findings::lowerLimb(QStringView slot, const QString &side, ReportType type)
{
    FindingsComposer c(Phrases::lowerLimbFindings(), type, 1);
    const QString indent = u"    "_s + side;
    const auto paragraph = [&](QStringView markers, QStringView other, QStringView normal) {
        QStringList lines;
        for (QChar m : markers) {
            if (slot.contains(m))
                lines.append(indent + c.sentence(QStringView(&m, 1)).replace(u"%1"_s, side));
        }
        // The ending is chosen before it is appended, so lines is empty only when no marker
        // matched; the normal sentence is then the whole paragraph.
        lines.append(indent + c.sentenceWithoutFlag(lines.isEmpty() ? normal : other));
        return lines.join(crlf);
    };
    const QString arteries = paragraph(u"abcdefg", u"arteries.other", u"arteries");
    // This string sets the order of the sentences: k and l are written before h, i and j, whatever
    // their order in the slot.
    const QString veins = paragraph(u"klhij", u"veins.other", u"veins");
    return {arteries + crlf + veins + crlf, true};
}

// Reflux is seen in the flow alone: under B超 the widened veins are named and Doppler is asked for.
ImpressionResult Impression::lowerLimb(QStringView slot, const QString &side, ReportType type)
{
    const PhraseTable &t = Phrases::lowerLimbImpression();
    PhraseJoin join(u"，"_s);
    for (const Phrase &p : t.phrases()) {
        // A marker is one letter, so this passes over longer keys such as the .plain wordings,
        // which are fetched below through their letter.
        if (p.key.size() != 1 || !slot.contains(p.key))
            continue;
        const QString plainKey = p.key + u".plain"_s;
        const bool greyScale = type == ReportType::BMode && t.contains(plainKey);
        join.add(side + (greyScale ? t.text(plainKey) : p.text));
    }
    return {join.text() + u"。"_s, true};
}

// Every lesion begins with a blank for its site ("部位："), in the findings and in the impression.
FindingsResult Findings::bodySurface(QStringView slot, ReportType type)
{
    FindingsComposer c(Phrases::bodySurfaceFindings(), type, 1);
    QString text;
    // Lesions come in table order, not slot order; without a match the text stays empty.
    for (const Phrase &p : Phrases::bodySurfaceFindings().phrases()) {
        if (slot.contains(p.key))
            text += site + c.sentence(p.key);
    }
    return {text, c.lesion()};
}

ImpressionResult Impression::bodySurface(QStringView slot)
{
    PhraseJoin join(u"，"_s);
    for (const Phrase &p : Phrases::bodySurfaceImpression().phrases())
        join.addIf(slot.contains(p.key), site + p.text);
    return {join.text() + u"。"_s, !join.isEmpty()};
}
