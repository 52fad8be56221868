#pragma once

#include "core/store/Examination.h"

#include <QString>

// The texts a keyword is looked for in, kept with each examination on the server in one column
// that a trigram index covers: each field folded as Qt folds letter case (one code point for one),
// the fields apart by a separator no keyword holds. "Some field contains the keyword, ignoring
// case" is then "the column contains the folded keyword", which LIKE answers from the index.
namespace FoldedSearchText
{

inline constexpr char16_t separator = u'\x01';

// Qt's case folding, code point by code point (what QString::contains(…, Qt::CaseInsensitive)
// compares).
QString folded(const QString &text);

// The item's name and the text fields; the numbers' digits and the time as the search writes
// it, which only keywords of digits (and of 年月日时分秒 for the time) can be found in.
QString of(const Examination &examination, const QString &itemName);

// The words of a text, as the server's GIN index over them takes them (an array literal of
// bigint): each code point, and each pair of neighbouring code points with bit 62 set, never
// across a separator. A text holding another holds all of the other's words.
QString words(const QString &text);

} // namespace FoldedSearchText
