/*
 * Keeps ticks and marker texts in two arrays indexed by organ number; a number out of range reads
 * as false or empty, and a write to it is dropped.
 */
#include "core/organs/OrganChoices.h"

namespace
{
bool inRange(int number, int last)
{
    // Element 0 of both arrays exists but is not reachable, as numbers start at 1.
    return number >= 1 && number <= last;
}
} // namespace

bool OrganChoices::isTicked(int organ) const
{
    return inRange(organ, Organ::Last) && m_ticked[organ];
}

void OrganChoices::setTicked(int organ, bool ticked)
{
    if (inRange(organ, Organ::Last))
        m_ticked[organ] = ticked;
}

QString OrganChoices::slot(int number) const
{
    return inRange(number, Organ::SlotCount) ? m_slots[number] : QString();
}

void OrganChoices::setSlot(int number, const QString &markers)
{
    if (inRange(number, Organ::SlotCount))
        m_slots[number] = markers;
}

OrganChoices OrganChoices::tickedOnly() const
{
    OrganChoices result = *this;
    for (int number = 1; number <= Organ::SlotCount; ++number) {
        // Slot 35 can hold markers but cannot be ticked, so it is always cleared here.
        if (!isTicked(number))
            result.m_slots[number].clear();
    }
    return result;
}

bool OrganChoices::slotHas(int number, QStringView marker) const
{
    return slot(number).contains(marker);
}
