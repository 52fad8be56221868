#pragma once

#include "core/organs/Organ.h"

#include <QString>

#include <array>

// What the walks read: which organ boxes are ticked and the disease markers of each slot.
class OrganChoices
{
public:
    bool isTicked(int organ) const;
    void setTicked(int organ, bool ticked);

    // Slot numbers run from 1 to Organ::SlotCount; any other number reads as empty.
    QString slot(int number) const;
    void setSlot(int number, const QString &markers);
    bool slotHas(int number, QStringView marker) const;

    // The same choices with the slot of every unticked organ empty: diseases ticked in a list
    // that was left without confirming are not read.
    OrganChoices tickedOnly() const;

    bool operator==(const OrganChoices &other) const = default;

private:
    std::array<bool, Organ::SlotCount + 1> m_ticked{};
    std::array<QString, Organ::SlotCount + 1> m_slots{};
};
