#pragma once

#include <QString>

// The family the report is drawn in: the system's "Noto Sans Mono CJK SC", registered once
// more under a name of its own with a character map that gives ideographs back as themselves
// in a PDF's text layer (see ReportFace). Falls back to the system face when that cannot be done.
namespace ReportFont
{

// The face the report is made for. Its Latin letters and digits are exactly half as wide as a
// Chinese character, so a line's GBK byte count is its printed width; a proportional face would
// carry lines of measurements past the paper's edge.
inline constexpr char systemFamily[] = "Noto Sans Mono CJK SC";

// Registers the rebuilt face on the first call (any thread); later calls return at once.
QString family();

} // namespace ReportFont
