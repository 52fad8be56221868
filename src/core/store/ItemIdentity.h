#pragma once

#include <QDateTime>
#include <QString>

// Which item a position held when it was read: its serial number (项目编号), its name
// (项目名称) and its time (时间; unset for a year or month). An action meant for the item
// shown checks that the position still holds it.
struct ItemIdentity {
    int number = 0;
    QString name;
    QDateTime time;

    bool operator==(const ItemIdentity &) const = default;
};
