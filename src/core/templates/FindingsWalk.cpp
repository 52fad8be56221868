/*
 * Turns the ticked organs into one findings text, visiting them in a fixed order and taking either
 * a stock normal phrase or the text a builder makes from the chosen diseases. Fetal and maternal
 * text grow in two separate strings, which are joined under headings only when both are present.
 * Two flags gather on the way whether some organ wants a closing colour-flow summary and whether
 * colour flow has already been dealt with. They are only ever switched on and are read once, after
 * the last step that can set them, so a step that touches them must run before that check.
 */
#include "core/templates/FindingsWalk.h"

#include "core/templates/AdnexaMarkers.h"
#include "core/templates/builders/FindingsBuilders.h"
#include "core/templates/phrases/PhraseTables.h"

using namespace Qt::StringLiterals;

namespace
{
const QString crlf = u"\r\n"_s;

// A paragraph never ends on "，": a text that leads on to the next organ ("餐后胆囊未显示，")
// closes where a new paragraph or the end follows.
void closeParagraphs(QString &text)
{
    // For "甲，\r\n乙，" the first pass finds the break at 2 and changes index 1, then moves to 4; the
    // second finds no break, takes the size 6 as the end and changes index 5. One character
    // replaces another, so the positions found stay valid.
    qsizetype at = 0;
    while (at < text.size()) {
        qsizetype end = text.indexOf(crlf, at);
        if (end < 0)
            end = text.size();
        // On a blank line end equals at, and the character before it belongs to the previous line
        // break or lies before the text, so it must not be read.
        if (end > at && text[end - 1] == u'，')
            text[end - 1] = u'。';
        at = end + crlf.size();
    }
}
} // namespace

// Each call uses a fresh walk, because the strings and flags gathered by result() are never reset.
QString FindingsWalk::compose(const OrganChoices &choices, ReportType type)
{
    FindingsWalk walk(choices, type);
    return walk.result();
}

// The order of the calls is the order of the paragraphs in the maternal text. Moving a call moves
// its text, and moving one that sets the summary flags below the summary check also changes
// whether the summary is written.
QString FindingsWalk::result()
{
    pregnancy();
    heart();
    neck();
    eyes();
    single(Organ::Thyroid, u"thyroid", true);
    breasts();
    single(Organ::Stomach, u"stomach", true);
    single(Organ::Liver, u"liver", true);
    single(Organ::Gallbladder, u"gallbladder", true);
    single(Organ::Pancreas, u"pancreas", true);
    single(Organ::Spleen, u"spleen", true);
    kidneys();
    single(Organ::Bladder, u"bladder", true);
    single(Organ::Prostate, u"prostate", true);
    single(Organ::SeminalVesicles, u"seminalVesicles", true);
    testes();
    single(Organ::Appendix, u"appendix", false);
    single(Organ::Bowel, u"bowel", true);
    single(Organ::Uterus, u"uterus", true);
    single(Organ::VeryEarlyPregnancy, u"veryEarlyPregnancy", true);
    // The very early stage wins when both early stages are ticked, so just one of the two texts is
    // written.
    if (!ticked(Organ::VeryEarlyPregnancy))
        single(Organ::EarlyPregnancy, u"earlyPregnancy", true);
    // The marker "w" in the uterus slot drops the adnexa and the ovulation text together, even
    // when their boxes are ticked.
    if (!m_choices.slotHas(Organ::Uterus, u"w")) {
        adnexa();
        if (ticked(Organ::Ovulation)) {
            m_maternalPresent = true;
            m_maternal += normal(u"ovulation");
        }
    }
    // With only a normal thyroid in a colour report, the summary is wanted and not yet given, so
    // it is added. One lesion reported by a builder anywhere above is enough to leave it out for
    // the whole report.
    if (m_summaryWanted && !m_cdfiGiven && m_type == ReportType::ColourDoppler)
        m_maternal += normal(u"summary");
    // These texts and the lower limbs come after the summary, so it closes the organs above them
    // and is not affected by them.
    fixedTexts();
    lowerLimbs();
    // Commas can be judged only now: while organs are still being added, a trailing "，" may
    // rightly lead on to the next one.
    closeParagraphs(m_fetal);
    closeParagraphs(m_maternal);

    if (m_fetalPresent && m_maternalPresent)
        return u"胎儿："_s + crlf + m_fetal + crlf + crlf + u"母体："_s + crlf + m_maternal;
    if (m_maternalPresent)
        return m_maternal;
    if (m_fetalPresent)
        return m_fetal;
    return {};
}

// Fills the fetal string only. If both stages are ticked, the early-mid one is used and the later
// one is ignored.
void FindingsWalk::pregnancy()
{
    if (ticked(Organ::EarlyMidPregnancy)) {
        m_fetalPresent = true;
        m_fetal = empty(Organ::EarlyMidPregnancy)
                      ? normal(u"earlyMidPregnancy")
                      : Findings::earlyMidPregnancy(m_choices.slot(Organ::EarlyMidPregnancy), m_type).text;
    } else if (ticked(Organ::MidLatePregnancy)) {
        m_fetalPresent = true;
        // With no disease the builder gives exactly the normal mid-pregnancy text.
        m_fetal = Findings::midLatePregnancy(m_choices.slot(Organ::MidLatePregnancy), m_type).text;
        // The flag is shared with the maternal text, so a normal mid-late pregnancy also
        // suppresses the summary for the mother's organs.
        if (empty(Organ::MidLatePregnancy))
            m_cdfiGiven = true;
    }
}

// Handles an organ that has one box and no side. wantsSummary can add to the wish for a summary
// but cannot withdraw the wish of an earlier organ: with a normal liver and a pancreas that was
// not shown, the summary is still wanted.
void FindingsWalk::single(int organ, QStringView normalKey, bool wantsSummary)
{
    if (!ticked(organ))
        return;
    if (empty(organ)) {
        append(normal(normalKey));
    } else {
        const FindingsResult r = builderResult(organ);
        append(r.text);
        // An organ that could not be seen has no flow to sum up.
        if (r.notShown)
            wantsSummary = false;
    }
    m_summaryWanted = m_summaryWanted || wantsSummary;
}

// The heart never asks for a summary itself, and its normal text counts as colour flow given.
// Built text is followed by a blank line, which sets it apart from the next organ; the normal
// phrase is added as it stands.
void FindingsWalk::heart()
{
    if (!ticked(Organ::Heart))
        return;
    if (empty(Organ::Heart)) {
        append(normal(u"heart"));
        m_cdfiGiven = true;
    } else {
        append(built(Organ::Heart) + crlf + crlf);
    }
}

void FindingsWalk::neck()
{
    if (!ticked(Organ::NeckVessels))
        return;
    // Here it is the normal phrase that gets the line break, while the built text is added
    // unchanged.
    if (empty(Organ::NeckVessels)) {
        append(normal(u"neck") + crlf);
        m_cdfiGiven = true;
    } else {
        append(built(Organ::NeckVessels));
    }
}

void FindingsWalk::eyes()
{
    const bool right = ticked(Organ::RightEye);
    const bool left = ticked(Organ::LeftEye);
    if (!right && !left)
        return;
    m_summaryWanted = true;
    // The flag is set inside the lambda so that it turns on only when a normal eye phrase is
    // really used; for a diseased eye, builderResult() decides by its lesion flag.
    const auto normalEye = [this](QStringView key, const QString &side) {
        m_cdfiGiven = true;
        return normal(key).replace(u"%1"_s, side);
    };
    // Two normal eyes share one phrase. The empty side removes a "%1" should the phrase hold one.
    if (right && left && empty(Organ::RightEye) && empty(Organ::LeftEye)) {
        append(normalEye(u"eyes", QString()));
        return;
    }
    if (right && left) {
        append(empty(Organ::RightEye) ? normalEye(u"eye", u"右"_s) : built(Organ::RightEye, u"右"_s));
        append(empty(Organ::LeftEye) ? normalEye(u"eye", u"左"_s) : built(Organ::LeftEye, u"左"_s));
        return;
    }
    const int organ = right ? Organ::RightEye : Organ::LeftEye;
    const QString side = right ? u"右"_s : u"左"_s;
    append(empty(organ) ? normalEye(u"eye.alone", side) : built(organ, side));
}

void FindingsWalk::breasts()
{
    const bool right = ticked(Organ::RightBreast);
    const bool left = ticked(Organ::LeftBreast);
    if (!right && !left)
        return;
    m_summaryWanted = true;
    if (right && left && empty(Organ::RightBreast) && empty(Organ::LeftBreast)) {
        append(normal(u"breasts"));
        return;
    }
    // The side word is put in front here and is not passed to the builder, unlike for the eyes and
    // kidneys.
    const auto side = [this](int organ, const QString &word) {
        return word + (empty(organ) ? normal(u"breast") : built(organ));
    };
    if (right && left) {
        append(side(Organ::RightBreast, u"右侧"_s) + side(Organ::LeftBreast, u"左侧"_s));
        return;
    }
    const int organ = right ? Organ::RightBreast : Organ::LeftBreast;
    // A lone normal breast takes the short word "右" or "左"; a lone diseased one takes "右侧" or
    // "左侧", as both do when two boxes are ticked.
    append(empty(organ) ? (right ? u"右"_s : u"左"_s) + normal(u"breast")
                        : (right ? u"右侧"_s : u"左侧"_s) + built(organ));
}

void FindingsWalk::kidneys()
{
    const bool right = ticked(Organ::RightKidney);
    const bool left = ticked(Organ::LeftKidney);
    if (!right && !left)
        return;
    m_summaryWanted = true;
    if (right && left && empty(Organ::RightKidney) && empty(Organ::LeftKidney)) {
        append(normal(u"kidneys"));
        return;
    }
    // A normal side repeats its word before the ureter phrase, giving "右" + kidney + "右" + ureter.
    // A builder gets the word as an argument and places it itself.
    const auto side = [this](int organ, const QString &word) {
        return empty(organ) ? word + normal(u"kidney") + word + normal(u"ureter") : built(organ, word);
    };
    if (right)
        append(side(Organ::RightKidney, u"右"_s));
    if (left)
        append(side(Organ::LeftKidney, u"左"_s));
}

void FindingsWalk::testes()
{
    const bool right = ticked(Organ::RightTestis);
    const bool left = ticked(Organ::LeftTestis);
    if (!right && !left)
        return;
    m_summaryWanted = true;
    const QString rightSlot = m_choices.slot(Organ::RightTestis);
    // Equal slots cover two cases: both empty gives "双" with the normal phrase, and the same
    // diseases on both sides give one built text, made from the right slot since the left is
    // identical.
    if (right && left && rightSlot == m_choices.slot(Organ::LeftTestis)) {
        append(rightSlot.isEmpty() ? u"双"_s + normal(u"testis") : built(Organ::RightTestis, u"双"_s));
        return;
    }
    const auto side = [this](int organ, const QString &word) {
        return empty(organ) ? word + normal(u"testis") : built(organ, word);
    };
    if (right)
        append(side(Organ::RightTestis, u"右"_s));
    if (left)
        append(side(Organ::LeftTestis, u"左"_s));
}

// A diagnosis that concerns both ovaries is looked for before the sides are written one by one,
// since it changes how both slots are worded.
void FindingsWalk::adnexa()
{
    const bool right = ticked(Organ::RightAdnexa);
    const bool left = ticked(Organ::LeftAdnexa);
    if (!right && !left)
        return;
    m_summaryWanted = true;
    const QString rightSlot = m_choices.slot(Organ::RightAdnexa);
    const QString leftSlot = m_choices.slot(Organ::LeftAdnexa);
    if (!(right && left)) {
        // One box: its text names the side.
        const int organ = right ? Organ::RightAdnexa : Organ::LeftAdnexa;
        const QString slot = m_choices.slot(organ);
        if (slot.isEmpty())
            append((right ? u"右侧"_s : u"左侧"_s) + normal(u"adnexa"));
        else if (AdnexaMarkers::concernBothOvaries(slot))
            append(right ? adnexaBothOvaries(slot, {}) : adnexaBothOvaries({}, slot));
        else
            append((right ? u"右"_s : u"左"_s) + built(organ));
        return;
    }
    if (rightSlot.isEmpty() && leftSlot.isEmpty()) {
        append(normal(u"adnexa.both"));
        return;
    }
    if (AdnexaMarkers::concernBothOvaries(rightSlot) || AdnexaMarkers::concernBothOvaries(leftSlot)) {
        append(adnexaBothOvaries(rightSlot, leftSlot));
        return;
    }
    const auto side = [this](int organ, const QString &word) {
        return empty(organ) ? word + u"侧"_s + normal(u"adnexa") : word + built(organ);
    };
    append(side(Organ::RightAdnexa, u"右"_s) + side(Organ::LeftAdnexa, u"左"_s));
}

// A diagnosis of both ovaries is written once, without side words; each side's own diseases
// follow under that side. The other side's normal sentence is left out: its ovary is described.
QString FindingsWalk::adnexaBothOvaries(QStringView right, QStringView left)
{
    // Findings::adnexa is called directly because the markers are only part of a slot, which
    // builderResult() cannot take. The lesion flag therefore has to be merged here, or a summary
    // could follow a text that already has its colour-flow clause.
    const auto build = [this](const QString &markers) {
        const FindingsResult r = Findings::adnexa(markers, m_type);
        m_cdfiGiven = m_cdfiGiven || r.lesion;
        return r.text;
    };
    // The slots are joined before filtering, so the shared diagnosis is found whichever side it
    // was chosen on.
    QString text = build(AdnexaMarkers::bothOvaries(QString(right.toString() + left.toString())));
    if (const QString rest = AdnexaMarkers::oneSide(right); !rest.isEmpty())
        text += u"右"_s + build(rest);
    if (const QString rest = AdnexaMarkers::oneSide(left); !rest.isEmpty())
        text += u"左"_s + build(rest);
    return text;
}

void FindingsWalk::fixedTexts()
{
    if (ticked(Organ::PleuralEffusion))
        append(normal(u"pleural"));
    if (ticked(Organ::Ascites))
        append(normal(u"ascites"));
    if (ticked(Organ::BodySurface)) {
        // The body-surface builder's lesion flag does not count for the summary: it is already written.
        append(empty(Organ::BodySurface)
                   ? normal(u"bodySurface")
                   : Findings::bodySurface(m_choices.slot(Organ::BodySurface), m_type).text);
    }
}

// Reads its phrases directly, choosing the key by report type, and leaves both summary flags
// alone. Two normal limbs give one text with "双"; otherwise two ticked limbs get a paragraph each,
// right before left.
void FindingsWalk::lowerLimbs()
{
    const bool right = ticked(Organ::RightLowerLimb);
    const bool left = ticked(Organ::LeftLowerLimb);
    if (!right && !left)
        return;
    const auto limb = [this](int organ, const QString &side) {
        const QStringView key = m_type == ReportType::ColourDoppler ? u"lowerLimb" : u"lowerLimb.plain";
        return empty(organ) ? Phrases::normalFindings().text(key).replace(u"%1"_s, side)
                            : Findings::lowerLimb(m_choices.slot(organ), side, m_type).text;
    };
    QString text;
    if (right && left && empty(Organ::RightLowerLimb) && empty(Organ::LeftLowerLimb))
        text = limb(Organ::RightLowerLimb, u"双"_s);
    else if (right && left)
        text = limb(Organ::RightLowerLimb, u"右"_s) + crlf + limb(Organ::LeftLowerLimb, u"左"_s);
    else
        text = right ? limb(Organ::RightLowerLimb, u"右"_s) : limb(Organ::LeftLowerLimb, u"左"_s);
    m_maternalPresent = true;
    // The line break goes in only when something stands before, so a report on limbs alone does
    // not begin with an empty line.
    m_maternal += m_maternal.isEmpty() ? text : crlf + text;
}

// A phrase without a colour clause is returned as its bare text in either report type, even if it
// has a plain clause.
QString FindingsWalk::normal(QStringView key) const
{
    const Phrase &p = Phrases::normalFindings().phrase(key);
    if (p.colourClause.isEmpty())
        return p.text;
    return p.text + (m_type == ReportType::ColourDoppler ? p.colourClause : p.plainClause);
}

QString FindingsWalk::built(int organ, const QString &side)
{
    return builderResult(organ, side).text;
}

// Not const, because a lesion in the result switches m_cdfiGiven on for the whole walk. Code that
// gets a result in another way has to do this itself.
FindingsResult FindingsWalk::builderResult(int organ, const QString &side)
{
    const FindingsResult r = Findings::forOrgan(organ, m_choices.slot(organ), side, m_type);
    m_cdfiGiven = m_cdfiGiven || r.lesion;
    return r;
}

void FindingsWalk::append(const QString &text)
{
    m_maternalPresent = true;
    m_maternal += text;
}
