#pragma once

#include <QStringList>

// The disease list of each organ as the disease box shows it, in list order.
class DiseaseLists
{
public:
    // Empty for 测排卵, the two effusions and any number outside 1..34.
    static QStringList entries(int organ);
    static bool hasList(int organ);
};
