#pragma once

#include <QString>
#include <QStringList>

// Cuts a report text into printed lines no wider than a number of GBK bytes (74 for the
// findings and the impression, 97 for the remarks). The text keeps its own CR LF line ends;
// the breaker inserts a CR LF where it cuts. Widths count as GbkWidth does: a wide character
// is never split, and a CR LF pair always stays whole on one line.
namespace LineBreaker
{

// The text with CR LF inserted at every cut; a text no wider than `width` comes back unchanged.
// With a width of at least 2, no line of the result is wider than `width`.
QString breakText(const QString &text, int width);

// The printed lines: the broken text split at its CR LF line ends.
QStringList lines(const QString &text, int width);

} // namespace LineBreaker
