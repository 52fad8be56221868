#pragma once

#include "core/organs/OrganChoices.h"

#include <QList>
#include <QPoint>
#include <QStringList>

// The organ selector of the 诊断 page without its widgets: organ ticks, caption colours, the slots
// of disease markers and the disease box. Each event method is called after the widget has
// changed its own state (a clicked box has already toggled); afterwards the widget layer
// redraws every box, caption and list item from the queries. Ticks set here never run the
// click rules again.
class OrganSelection
{
public:
    static constexpr unsigned Black = 0x000000;
    static constexpr unsigned Blue = 0xFF0000; // 0x00BBGGRR

    // --- state the widgets show
    bool isTicked(int organ) const { return m_choices.isTicked(organ); }
    unsigned captionColour(int organ) const;
    QString slot(int number) const { return m_choices.slot(number); }
    const OrganChoices &choices() const { return m_choices; }
    bool isDiseaseBoxVisible() const { return m_boxVisible; }
    // 0 until a list is first opened.
    int currentOrgan() const { return m_currentOrgan; }
    QStringList diseaseItems() const;
    QList<bool> itemTicks() const;
    // The picture buttons switch the organ pages only while the disease box is hidden.
    bool canChangePage() const { return !m_boxVisible; }

    // Where the disease box opens beside an organ box: positions within their parents as the form
    // gives them (the tab control's own top does not count), so organs at the same place on the two
    // pages share a place.
    static QPoint diseaseBoxPosition(QPoint group, QPoint tabControl, QPoint organBox, int boxHeight)
    {
        return {group.x() + tabControl.x() + organBox.x() - 10, group.y() + organBox.y() - boxHeight + 5};
    }

    // --- events
    void organClicked(int organ, bool tickedNow);
    // Right button on an organ box; false when ignored (box already open, organ without list).
    bool openDiseaseList(int organ);
    // position counts from 1.
    void itemTickChanged(int position, bool ticked);
    void confirmAndClose();
    void clearAllItems();
    // 清空选择, and the same on 新建.
    void reset();

private:
    void forget(int organ);
    void excludePregnancyPartners(int keep);
    void hideBoxIfShowing(std::initializer_list<int> organs);
    void recolour(int organ);

    OrganChoices m_choices;
    QList<bool> m_blue = QList<bool>(Organ::Last + 1, false);
    bool m_boxVisible = false;
    int m_currentOrgan = 0;
};
