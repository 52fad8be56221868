#pragma once

#include <array>

// The font sizes offered for the three text boxes, in the order of the submenu "字体大小" and
// of 字体大小组合框 on the 设置 page.
namespace FontSizes
{

struct FontSize {
    int points;
    const char *menuItem;
};

inline constexpr std::array<FontSize, 5> offered{
    {{9, "小五9磅"}, {10, "默认10磅"}, {11, "五号11磅"}, {12, "小四12磅"}, {14, "四号14磅"}}};

// The place of a size among the offered ones, or -1.
constexpr int indexOf(int points)
{
    for (int index = 0; index < int(offered.size()); ++index) {
        if (offered[index].points == points)
            return index;
    }
    return -1;
}

} // namespace FontSizes
