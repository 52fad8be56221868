#pragma once

#include <QString>

// Names, ages, addresses, departments and physicians are taken with all spaces removed
// (the ASCII space and the full-width space an input method types).
QString withoutSpaces(const QString &text);

// Full-width forms (U+FF01..U+FF5E and the full-width space) become their half-width
// ASCII forms; every other character stays.
QString toHalfWidth(const QString &text);
