#pragma once

#include <QString>

// Widths of printed text in bytes, as the report counts them in GBK: an ASCII character is one
// byte, every other character two. A character that GBK lacks still counts as one character of
// two bytes, so nothing a physician typed is ever split in half.
namespace GbkWidth
{

int of(const QString &text);

} // namespace GbkWidth
