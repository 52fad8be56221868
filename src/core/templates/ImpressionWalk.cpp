/*
 * Sorts the ticked organs into numbered disease items and a running sentence of normal ones, then
 * places the two together. The organ steps add to either string, or set flags for phrases that
 * must wait until the other organs are done, such as organs not shown or fluid in the pelvis.
 * After the last organ the normal sentence is closed, then body surface and limbs may still add to
 * it. A normal pregnancy is kept apart from both strings, because its place depends on whether
 * anything maternal was written.
 */
#include "core/templates/ImpressionWalk.h"

#include "core/templates/AdnexaMarkers.h"
#include "core/templates/builders/ImpressionBuilders.h"
#include "core/templates/phrases/PhraseTables.h"

using namespace Qt::StringLiterals;

namespace
{
const QString crlf = u"\r\n"_s;

// Removes at most one full stop, so that a builder's sentence can be carried on with "，".
QString withoutFullStop(QString text)
{
    if (text.endsWith(u'。'))
        text.chop(1);
    return text;
}

} // namespace

QString ImpressionWalk::compose(const OrganChoices &choices, ReportType type)
{
    ImpressionWalk walk(choices, type);
    return walk.result();
}

// The order of the calls fixes both the item numbers and the order of the normal names. Steps that
// set a flag must come before the step that reads it.
QString ImpressionWalk::result()
{
    single(Organ::Heart, u"heart");
    withNormalSide(Organ::NeckVessels, u"neck");
    paired({Organ::RightEye, Organ::LeftEye, u"eyes", u"eye.right", u"eye.left", true});
    single(Organ::Thyroid, u"thyroid");
    breasts();
    single(Organ::Stomach, u"stomach");
    single(Organ::Liver, u"liver");
    mayBeHidden(Organ::Gallbladder, u"gallbladder", m_gallbladderHidden);
    mayBeHidden(Organ::Pancreas, u"pancreas", m_pancreasHidden);
    mayBeHidden(Organ::Spleen, u"spleen", m_spleenHidden);
    kidneys();
    mayBeHidden(Organ::Bladder, u"bladder", m_bladderHidden);
    mayBeHidden(Organ::Prostate, u"prostate", m_prostateHidden);
    withNormalSide(Organ::SeminalVesicles, u"seminalVesicles");
    paired({Organ::RightTestis, Organ::LeftTestis, u"testes", u"testis.right", u"testis.left", true});
    optional(Organ::Appendix, m_appendixNormal);
    optional(Organ::Bowel, m_bowelNormal);
    uterus();
    earlyPregnancy(Organ::VeryEarlyPregnancy, u"veryEarlyPregnancy", u"k");
    // The pregnancy stages exclude each other, earliest first. As a result m_earlyNormal and
    // m_fetalNormal are never both set, which placed() relies on.
    if (!ticked(Organ::VeryEarlyPregnancy))
        earlyPregnancy(Organ::EarlyPregnancy, u"earlyPregnancy", u"i");
    if (!ticked(Organ::VeryEarlyPregnancy) && !ticked(Organ::EarlyPregnancy)) {
        fetus(Organ::EarlyMidPregnancy, u"earlyMidPregnancy");
        if (!ticked(Organ::EarlyMidPregnancy))
            fetus(Organ::MidLatePregnancy, u"midLatePregnancy");
    }
    // With "w" in the uterus slot the adnexa are passed over, and the ovulation text further down
    // is held back by the same test.
    if (!m_choices.slotHas(Organ::Uterus, u"w"))
        adnexa();
    // The uterus and an early pregnancy can both report this fluid; the shared flag turns that
    // into one item. It has to follow both of them and stand before the closing step.
    if (m_pelvicFluid)
        addItem(text(u"pelvicFluid"));
    // Must run after the organs that set the hidden and normal flags, and before fluids(), whose
    // body surface phrase starts a new sentence.
    closeNormalSentence();
    fluids();
    paired({Organ::RightLowerLimb, Organ::LeftLowerLimb, u"lowerLimbs", u"lowerLimb.right", u"lowerLimb.left",
            false});

    QString appended = placed();
    // Ovulation is added behind the finished text without a number, and it does not count as
    // maternal content for placed().
    if (!m_choices.slotHas(Organ::Uterus, u"w") && ticked(Organ::Ovulation))
        appended += text(u"ovulation");
    return appended;
}

void ImpressionWalk::single(int organ, QStringView key)
{
    if (!ticked(organ))
        return;
    if (empty(organ))
        name(key);
    else
        addItem(built(organ).text);
}

// An organ that was chosen but names no disease gets no item. Its flag keeps it for
// closeNormalSentence(), and m_maternal is set here because neither name() nor addItem() runs in
// that branch.
void ImpressionWalk::mayBeHidden(int organ, QStringView key, bool &notShown)
{
    if (!ticked(organ))
        return;
    if (empty(organ)) {
        name(key);
        return;
    }
    const ImpressionResult r = built(organ);
    if (r.namesDisease) {
        addItem(r.text);
    } else {
        notShown = true;
        m_maternal = true;
    }
}

void ImpressionWalk::withNormalSide(int organ, QStringView key)
{
    if (!ticked(organ))
        return;
    if (empty(organ)) {
        name(key);
        return;
    }
    const ImpressionResult r = built(organ);
    addItem(r.text);
    // normalSide is already the wording and not a phrase key, so it goes to appendNormal()
    // directly. addItem() has set m_maternal by then.
    if (!r.normalSide.isEmpty())
        appendNormal(r.normalSide);
}

// The side word of the first breast comes from the joint, as in "1、右" + text. When the two sides
// differ, they share one number: "1、右" + right text + "左" + left text.
void ImpressionWalk::breasts()
{
    const bool right = ticked(Organ::RightBreast);
    const bool left = ticked(Organ::LeftBreast);
    const QString rightSlot = m_choices.slot(Organ::RightBreast);
    const QString leftSlot = m_choices.slot(Organ::LeftBreast);
    if (right && left) {
        if (rightSlot.isEmpty() && leftSlot.isEmpty()) {
            name(u"breasts");
        } else if (leftSlot.isEmpty()) {
            addItem(built(Organ::RightBreast, u"右"_s).text, u"、右"_s);
            name(u"breast.left.other");
        } else if (rightSlot.isEmpty()) {
            // The item goes to m_items and the name to m_normals, so the order of these two calls
            // does not show in the result.
            addItem(built(Organ::LeftBreast, u"左"_s).text, u"、左"_s);
            name(u"breast.right.other");
        } else if (rightSlot == leftSlot) {
            addItem(built(Organ::RightBreast, u"双"_s).text, u"、双"_s);
        } else {
            addItem(built(Organ::RightBreast, u"右"_s).text + u"左"_s +
                        built(Organ::LeftBreast, u"左"_s).text,
                    u"、右"_s);
        }
    } else if (right) {
        rightSlot.isEmpty() ? name(u"breast.right")
                            : addItem(built(Organ::RightBreast, u"右"_s).text, u"、右"_s);
    } else if (left) {
        leftSlot.isEmpty() ? name(u"breast.left")
                           : addItem(built(Organ::LeftBreast, u"左"_s).text, u"、左"_s);
    }
}

// The ureters are gathered as two flags while the kidneys are written and are named last, so that
// two normal ones can be joined in one phrase.
void ImpressionWalk::kidneys()
{
    const bool right = ticked(Organ::RightKidney);
    const bool left = ticked(Organ::LeftKidney);
    const QString rightSlot = m_choices.slot(Organ::RightKidney);
    const QString leftSlot = m_choices.slot(Organ::LeftKidney);
    if (right && left) {
        if (rightSlot.isEmpty() && leftSlot.isEmpty()) {
            name(u"kidneys");
        } else if (leftSlot.isEmpty()) {
            const ImpressionResult r = built(Organ::RightKidney, u"右"_s);
            addItem(r.text);
            // The builder decides whether the ureter beside a diseased kidney may be called
            // normal; the one beside the normal kidney is set to true without asking. If the
            // builder agrees, both flags are set and "ureters" is written once; if not, only
            // "ureter.left".
            m_ureterRight = r.ureterNormal;
            name(u"kidney.left");
            m_ureterLeft = true;
        } else if (rightSlot.isEmpty()) {
            const ImpressionResult l = built(Organ::LeftKidney, u"左"_s);
            addItem(l.text);
            m_ureterLeft = l.ureterNormal;
            name(u"kidney.right");
            m_ureterRight = true;
        } else if (rightSlot == leftSlot) {
            const ImpressionResult both = built(Organ::RightKidney, u"双"_s);
            addItem(both.text);
            m_ureterRight = m_ureterLeft = both.ureterNormal;
        } else {
            const ImpressionResult r = built(Organ::RightKidney, u"右"_s);
            const ImpressionResult l = built(Organ::LeftKidney, u"左"_s);
            addItem(r.text + l.text);
            m_ureterRight = r.ureterNormal;
            m_ureterLeft = l.ureterNormal;
        }
    } else if (right) {
        if (rightSlot.isEmpty()) {
            // A lone normal kidney has its own phrase and sets no ureter flag, so no separate
            // ureter name follows. The same holds for two normal kidneys.
            name(u"kidney.right.alone");
        } else {
            const ImpressionResult r = built(Organ::RightKidney, u"右"_s);
            addItem(r.text);
            m_ureterRight = r.ureterNormal;
        }
    } else if (left) {
        if (leftSlot.isEmpty()) {
            name(u"kidney.left.alone");
        } else {
            const ImpressionResult l = built(Organ::LeftKidney, u"左"_s);
            addItem(l.text);
            m_ureterLeft = l.ureterNormal;
        }
    }
    if (m_ureterRight && m_ureterLeft)
        name(u"ureters");
    else if (m_ureterRight)
        name(u"ureter.right");
    else if (m_ureterLeft)
        name(u"ureter.left");
}

// A normal organ is not named at once, because its phrase belongs behind the end of the normal
// sentence. When the builder names no disease, nothing is written and m_maternal stays as it was.
void ImpressionWalk::optional(int organ, bool &normalFlag)
{
    if (!ticked(organ))
        return;
    if (empty(organ)) {
        normalFlag = true;
        m_maternal = true;
        return;
    }
    const ImpressionResult r = built(organ);
    if (r.namesDisease)
        addItem(r.text);
}

void ImpressionWalk::uterus()
{
    if (!ticked(Organ::Uterus))
        return;
    const QString slot = m_choices.slot(Organ::Uterus);
    // A slot that is exactly "v" still counts as a normal uterus and only raises the fluid flag.
    // Together with other markers the slot goes to the builder, which reports the fluid in its
    // result.
    if (slot.isEmpty() || slot == u"v") {
        name(u"uterus");
        m_pelvicFluid = m_pelvicFluid || slot == u"v";
        return;
    }
    const ImpressionResult r = built(Organ::Uterus);
    addItem(r.text);
    m_pelvicFluid = m_pelvicFluid || r.pelvicFluid;
}

// pelvicFluidOnly is the whole slot that still leaves the pregnancy normal. The normal text does
// not set m_maternal, so a normal early pregnancy alone is returned by placed() without a number;
// if fluid was chosen, its later item sets m_maternal and the pregnancy becomes "2、".
void ImpressionWalk::earlyPregnancy(int organ, QStringView normalKey, QStringView pelvicFluidOnly)
{
    if (!ticked(organ))
        return;
    const QString slot = m_choices.slot(organ);
    if (slot.isEmpty() || slot == pelvicFluidOnly) {
        m_earlyNormal = text(normalKey);
        m_pelvicFluid = m_pelvicFluid || !slot.isEmpty();
        return;
    }
    const ImpressionResult r = built(organ);
    addItem(r.text);
    m_pelvicFluid = m_pelvicFluid || r.pelvicFluid;
}

// A normal fetus leaves m_maternal unset, while diseases become an ordinary numbered item, which
// sets it.
void ImpressionWalk::fetus(int organ, QStringView normalKey)
{
    if (!ticked(organ))
        return;
    if (empty(organ))
        m_fetalNormal = text(normalKey);
    else
        addItem(built(organ).text);
}

// The builders are called without a side, since the joint or the text between the two parts names
// it.
void ImpressionWalk::adnexa()
{
    const bool right = ticked(Organ::RightAdnexa);
    const bool left = ticked(Organ::LeftAdnexa);
    const QString rightSlot = m_choices.slot(Organ::RightAdnexa);
    const QString leftSlot = m_choices.slot(Organ::LeftAdnexa);
    const bool bothOvaries =
        AdnexaMarkers::concernBothOvaries(rightSlot) || AdnexaMarkers::concernBothOvaries(leftSlot);
    if (right && left) {
        if (rightSlot.isEmpty() && leftSlot.isEmpty()) {
            name(u"adnexa");
        } else if (bothOvaries) {
            adnexaBothOvaries(rightSlot, leftSlot);
        } else if (rightSlot == leftSlot) {
            addItem(built(Organ::RightAdnexa).text, u"、双附件"_s);
        } else if (leftSlot.isEmpty()) {
            addItem(built(Organ::RightAdnexa).text, u"、右附件"_s);
            name(u"adnexa.left");
        } else if (rightSlot.isEmpty()) {
            addItem(built(Organ::LeftAdnexa).text, u"、左附件"_s);
            name(u"adnexa.right");
        } else {
            addItem(built(Organ::RightAdnexa).text + u"左附件"_s + built(Organ::LeftAdnexa).text,
                    u"、右附件"_s);
        }
        return;
    }
    if (!right && !left)
        return;
    // The views passed on below point into this string, so it has to outlive the call.
    const QString slot = right ? rightSlot : leftSlot;
    if (slot.isEmpty())
        name(right ? u"adnexa.right" : u"adnexa.left");
    else if (bothOvaries)
        adnexaBothOvaries(right ? QStringView(slot) : QStringView(),
                          right ? QStringView() : QStringView(slot));
    else
        addItem(built(right ? Organ::RightAdnexa : Organ::LeftAdnexa).text,
                right ? u"、右附件"_s : u"、左附件"_s);
}

// A diagnosis of both ovaries stands once under "双附件"; each side's own diseases follow under
// that side's name, so none of them is written as if it were on both sides.
void ImpressionWalk::adnexaBothOvaries(QStringView right, QStringView left)
{
    // Each part loses its full stop, and a single one is put back at the end. With shared text
    // "甲。" and a right-sided "乙。" the first item reads "1、双附件甲，", then the right adnexa phrase,
    // then "乙。".
    QString item = withoutFullStop(
        Impression::adnexa(AdnexaMarkers::bothOvaries(QString(right.toString() + left.toString()))).text);
    if (const QString rest = AdnexaMarkers::oneSide(right); !rest.isEmpty())
        item += u"，"_s + text(u"adnexa.right") + withoutFullStop(Impression::adnexa(rest).text);
    if (const QString rest = AdnexaMarkers::oneSide(left); !rest.isEmpty())
        item += u"，"_s + text(u"adnexa.left") + withoutFullStop(Impression::adnexa(rest).text);
    addItem(item + u"。"_s, u"、双附件"_s);
}

// Ends the list of normal names, then adds what was held back. With a normal liver and a hidden
// gallbladder the result is liver + normalEnd + "，" + notShown.gallbladder + "。"; without the
// liver it starts at the gallbladder phrase.
void ImpressionWalk::closeNormalSentence()
{
    if (m_maternal && !m_normals.isEmpty())
        m_normals += text(u"normalEnd");
    // The order of this table is the order in the sentence. The appendix shares it because its
    // normal phrase is joined by "，" in the same way.
    const std::pair<bool, QStringView> hidden[] = {
        {m_gallbladderHidden, u"notShown.gallbladder"}, {m_pancreasHidden, u"notShown.pancreas"},
        {m_spleenHidden, u"notShown.spleen"},           {m_bladderHidden, u"notShown.bladder"},
        {m_prostateHidden, u"notShown.prostate"},       {m_appendixNormal, u"appendix"},
    };
    for (const auto &[set, key] : hidden) {
        if (set)
            m_normals += (m_normals.isEmpty() ? QString() : u"，"_s) + text(key);
    }
    // The bowel comes last and has two wordings, one for opening the sentence and one for
    // following other text, so no comma is added here.
    if (m_bowelNormal)
        m_normals += text(m_normals.isEmpty() ? u"bowel.first" : u"bowel.later");
    if (m_maternal && !m_normals.isEmpty())
        m_normals += u"。"_s;
}

// The sentence of normal organs is closed by now, so a normal body surface stands behind its full
// stop. A chosen body surface that names no disease leaves no trace.
void ImpressionWalk::fluids()
{
    if (ticked(Organ::PleuralEffusion))
        addItem(text(u"pleural"));
    if (ticked(Organ::Ascites))
        addItem(text(u"ascites"));
    if (ticked(Organ::BodySurface)) {
        if (empty(Organ::BodySurface)) {
            name(u"bodySurface");
        } else if (const ImpressionResult r = built(Organ::BodySurface); r.namesDisease) {
            addItem(r.text);
        }
    }
}

// A pair of organs written by side: a ticked side without diseases is named among the normal
// organs, a side with diseases gets its item. Where the organ has a phrase for both sides,
// equal slots make one item with "双".
void ImpressionWalk::paired(const PairedOrgans &pair)
{
    const bool right = ticked(pair.right);
    const bool left = ticked(pair.left);
    const QString rightSlot = m_choices.slot(pair.right);
    const QString leftSlot = m_choices.slot(pair.left);
    // The builders run only when a lambda is called, so a side with an empty slot is never sent to
    // one.
    const auto rightItem = [&] { return built(pair.right, u"右"_s).text; };
    const auto leftItem = [&] { return built(pair.left, u"左"_s).text; };
    if (right && left) {
        if (rightSlot.isEmpty() && leftSlot.isEmpty()) {
            name(pair.bothNormal);
        } else if (leftSlot.isEmpty()) {
            addItem(rightItem());
            name(pair.leftNormal);
        } else if (rightSlot.isEmpty()) {
            addItem(leftItem());
            name(pair.rightNormal);
        } else if (pair.bothSidesPhrase && rightSlot == leftSlot) {
            addItem(built(pair.right, u"双"_s).text);
        } else {
            // Two different sides share one number. Equal slots also end here when bothSidesPhrase
            // is false, as for the lower limbs, so the text is written once for each side.
            addItem(rightItem() + leftItem());
        }
    } else if (right) {
        rightSlot.isEmpty() ? name(pair.rightNormal) : addItem(rightItem());
    } else if (left) {
        leftSlot.isEmpty() ? name(pair.leftNormal) : addItem(leftItem());
    }
}

// Puts the parts together. The last sentence takes the next number only if items exist: with two
// items and normal organs it begins with "3、", while without items the normal sentence stands
// alone and unnumbered.
QString ImpressionWalk::placed() const
{
    const QString next = QString::number(m_count + 1) + u"、"_s;
    // The normal fetus comes first, and the mother's normal organs follow it under "母体" within the
    // same number.
    if (!m_fetalNormal.isEmpty() && m_maternal) {
        const QString mother = m_normals.isEmpty() ? QString() : u"母体"_s + m_normals;
        return m_items + (m_count == 0 ? QString() : next) + m_fetalNormal + mother;
    }
    if (m_fetalNormal.isEmpty() && m_earlyNormal.isEmpty() && m_maternal) {
        if (m_count == 0)
            return m_normals;
        return m_normals.isEmpty() ? m_items : m_items + next + m_normals;
    }
    // From here on a normal fetus means that nothing maternal was written, so its text is the
    // whole result.
    if (!m_fetalNormal.isEmpty())
        return m_fetalNormal;
    if (!m_earlyNormal.isEmpty() && m_maternal)
        return m_items + (m_count == 0 ? QString() : next) + m_earlyNormal + m_normals;
    // Also reached when nothing applied at all; the string is then empty, and so is the result.
    return m_earlyNormal;
}

// Only returns the result and changes no state, so each caller has to carry over the flags it
// needs, such as pelvicFluid or ureterNormal.
ImpressionResult ImpressionWalk::built(int organ, const QString &side) const
{
    return Impression::forOrgan(organ, m_choices.slot(organ), side, m_type);
}

QString ImpressionWalk::text(QStringView key) const
{
    return Phrases::normalImpressions().text(key);
}

// Numbers start at 1 because the count is raised first. The line break at the end puts the next
// item, or the closing sentence from placed(), on its own line.
void ImpressionWalk::addItem(const QString &text, QStringView joint)
{
    ++m_count;
    m_items += QString::number(m_count) + joint.toString() + text + crlf;
    m_maternal = true;
}

void ImpressionWalk::name(QStringView key)
{
    appendNormal(text(key));
    m_maternal = true;
}

// The names of normal organs are set apart by "、" so that none reads as part of the next; a
// sentence already closed (体表…。) starts afresh.
void ImpressionWalk::appendNormal(const QString &name)
{
    if (!m_normals.isEmpty() && !m_normals.endsWith(u'。'))
        m_normals += u"、"_s;
    m_normals += name;
}
