#pragma once

#include "core/store/ItemKey.h"

#include <QString>

// One row of the result list.
struct SearchResult {
    QString caption; // the patient's name, or the item's name for a year or month
    int icon = 4;    // 0 male, 2 female, 4 neither
    int selectedIcon = 5;
    QString sexText; // 男, 女 or empty
    QString path;    // 2018年\6月\16—张三
    int number = 0;  // from 1, in the order found
    ItemKey key;     // the item, as choosing the row names it to the records tree

    bool operator==(const SearchResult &) const = default;
};
