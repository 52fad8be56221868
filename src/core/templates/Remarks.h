#pragma once

#include "core/organs/OrganChoices.h"

#include <QString>

// 快速备注 and the "清空" command of the three text boxes.
class Remarks
{
public:
    // The pregnancy remark when 早中孕 or 中晚孕 is ticked, the general remark otherwise; it replaces
    // the remarks box's text.
    static QString quickRemark(const OrganChoices &choices);
    // The context menu offers "清空" for a box unless it is empty once its spaces are removed, as
    // every other text is taken; line breaks and tabs are something to clear.
    static bool canClear(const QString &boxText);
};
