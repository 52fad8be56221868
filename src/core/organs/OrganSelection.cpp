/*
 * Applies the rules that tie organ ticks, caption colours and disease markers together. Clicks
 * arrive in organClicked(); a disease list goes through openDiseaseList(), itemTickChanged() and
 * confirmAndClose(), which share m_currentOrgan. Both paths end in the same exclusions: one organ
 * of the pregnancy group at a time, and ovulation or the adnexa but not both.
 */
#include "core/organs/OrganSelection.h"

#include "core/organs/DiseaseLists.h"
#include "core/organs/DiseaseMarkers.h"

namespace
{
constexpr int pregnancyGroup[] = {Organ::Uterus, Organ::VeryEarlyPregnancy, Organ::EarlyPregnancy,
                                  Organ::EarlyMidPregnancy, Organ::MidLatePregnancy};

bool inPregnancyGroup(int organ)
{
    return std::find(std::begin(pregnancyGroup), std::end(pregnancyGroup), organ) != std::end(pregnancyGroup);
}

bool isAdnexa(int organ)
{
    return organ == Organ::RightAdnexa || organ == Organ::LeftAdnexa;
}

bool isEffusion(int organ)
{
    return organ == Organ::PleuralEffusion || organ == Organ::Ascites;
}
} // namespace

unsigned OrganSelection::captionColour(int organ) const
{
    // The range is tested before m_blue is indexed; other organs read as black.
    return organ >= Organ::First && organ <= Organ::Last && m_blue[organ] ? Blue : Black;
}

QStringList OrganSelection::diseaseItems() const
{
    return DiseaseLists::entries(m_currentOrgan);
}

QList<bool> OrganSelection::itemTicks() const
{
    QList<bool> ticks;
    // With the slot "ca" and a list of four items the result is true, false, true, false: the
    // order inside the slot does not matter.
    const QString markers = m_choices.slot(m_currentOrgan);
    for (int i = 1; i <= diseaseItems().size(); ++i)
        ticks.append(markers.contains(DiseaseMarkers::marker(i)));
    return ticks;
}

void OrganSelection::organClicked(int organ, bool tickedNow)
{
    if (organ < Organ::First || organ > Organ::Last)
        return;
    m_choices.setTicked(organ, tickedNow);
    if (isEffusion(organ)) {
        // Both effusions show blue while ticked: each is a finding in itself.
        m_blue[organ] = tickedNow;
        return;
    }
    // Unticking drops the organ's markers and colour and excludes nothing; only a new tick
    // displaces other organs.
    if (!tickedNow) {
        forget(organ);
        return;
    }
    if (inPregnancyGroup(organ)) {
        excludePregnancyPartners(organ);
    } else if (isAdnexa(organ)) {
        forget(Organ::Ovulation);
        m_choices.setTicked(Organ::Ovulation, false);
    } else if (organ == Organ::Ovulation) {
        for (int adnexa : {Organ::RightAdnexa, Organ::LeftAdnexa}) {
            m_choices.setTicked(adnexa, false);
            forget(adnexa);
        }
        // The open list may belong to an adnexa just cleared; left open, it would go on editing
        // the slot of an unticked organ.
        hideBoxIfShowing({Organ::RightAdnexa, Organ::LeftAdnexa});
    }
}

bool OrganSelection::openDiseaseList(int organ)
{
    // Refusing while a list is open keeps m_currentOrgan from changing under the items on show.
    if (m_boxVisible || !DiseaseLists::hasList(organ))
        return false;
    m_currentOrgan = organ;
    m_boxVisible = true;
    return true;
}

void OrganSelection::itemTickChanged(int position, bool ticked)
{
    if (m_currentOrgan == 0)
        return;
    const QString marker = DiseaseMarkers::marker(position);
    if (marker.isEmpty())
        return;
    QString markers = m_choices.slot(m_currentOrgan);
    // A marker is added once, in the order of ticking: positions 3 then 1 give "ca". Unticking
    // removes every occurrence.
    if (ticked && !markers.contains(marker))
        markers.append(marker);
    else if (!ticked)
        markers.remove(marker);
    m_choices.setSlot(m_currentOrgan, markers);
    recolour(m_currentOrgan);
}

void OrganSelection::confirmAndClose()
{
    m_boxVisible = false;
    if (m_currentOrgan == 0 || m_choices.slot(m_currentOrgan).isEmpty())
        return;
    // A chosen disease ticks its organ even if the box was never clicked. With an empty slot the
    // function has already returned, and the tick stays as it was.
    m_choices.setTicked(m_currentOrgan, true);
    if (inPregnancyGroup(m_currentOrgan))
        excludePregnancyPartners(m_currentOrgan);
    // Ovulation and a diseased adnexa exclude one another, as they do on a click.
    if (isAdnexa(m_currentOrgan)) {
        m_choices.setTicked(Organ::Ovulation, false);
        forget(Organ::Ovulation);
    }
}

void OrganSelection::clearAllItems()
{
    if (m_currentOrgan == 0)
        return;
    m_choices.setSlot(m_currentOrgan, QString());
    m_blue[m_currentOrgan] = false;
}

void OrganSelection::reset()
{
    // m_currentOrgan is kept, so diseaseItems() still lists the last organ opened, now with no
    // item ticked.
    m_boxVisible = false;
    m_choices = OrganChoices();
    m_blue.fill(false);
}

void OrganSelection::forget(int organ)
{
    // Indexes m_blue unchecked, so the caller must pass a valid organ number. The tick is left for
    // the caller to change.
    m_blue[organ] = false;
    m_choices.setSlot(organ, QString());
}

void OrganSelection::excludePregnancyPartners(int keep)
{
    QList<int> partners;
    for (int organ : pregnancyGroup) {
        if (organ == keep)
            continue;
        m_choices.setTicked(organ, false);
        forget(organ);
        partners.append(organ);
    }
    // Matters for clicks made while a list is open; confirmAndClose() has already hidden the box
    // by the time it gets here.
    if (m_boxVisible && partners.contains(m_currentOrgan))
        m_boxVisible = false;
}

void OrganSelection::hideBoxIfShowing(std::initializer_list<int> organs)
{
    if (m_boxVisible && std::find(organs.begin(), organs.end(), m_currentOrgan) != organs.end())
        m_boxVisible = false;
}

void OrganSelection::recolour(int organ)
{
    // Blue means that the slot holds at least one marker, so removing the last one turns the
    // caption black.
    m_blue[organ] = !m_choices.slot(organ).isEmpty();
}
