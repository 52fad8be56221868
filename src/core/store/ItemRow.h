#pragma once

#include <QString>

// One entry of the records tree: the part of an item the tree shows, in file order.
struct ItemRow {
    int position = -1; // 项目索引, counted from 0
    int parent = -1;   // 父项索引, -1 for a year
    QString name;      // 项目名称
    int image = 0;     // 图片索引
    int selectedImage = 1;
    bool expanded = false;
    qint64 record = 0; // the record id 记录, which never changes (see ItemKey)

    bool isExamination() const { return image < 4; }
    bool isYear() const { return !isExamination() && parent == -1; }
    bool operator==(const ItemRow &) const = default;
};

// The image numbers of the records tree.
namespace ItemImage
{
constexpr int male = 0;
constexpr int female = 2;
constexpr int closedFolder = 4;
constexpr int openFolder = 6;
} // namespace ItemImage
