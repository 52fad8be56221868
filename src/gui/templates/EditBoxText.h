#pragma once

#include <QString>

class QPlainTextEdit;

// The one place where the report's CR LF line ends meet the edit boxes, which hold "\n".
namespace EditBoxText
{

// The box's text with CR LF line ends, as the templates, the store and the report use it.
QString read(const QPlainTextEdit *box);
// Replaces the box's text in one write.
void write(QPlainTextEdit *box, const QString &crlfText);
// Empties the box as an edit of its own, so that Ctrl+Z brings the text back.
void clear(QPlainTextEdit *box);
// Appends a template's text directly after what the box holds; nothing is written for an empty text.
void append(QPlainTextEdit *box, const QString &crlfText);

} // namespace EditBoxText
