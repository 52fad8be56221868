#include "gui/templates/EditBoxText.h"

#include <QPlainTextEdit>
#include <QTextCursor>

using namespace Qt::StringLiterals;

namespace
{
const QString crlf = u"\r\n"_s;
const QString lf = u"\n"_s;
} // namespace

namespace EditBoxText
{

QString read(const QPlainTextEdit *box)
{
    return box->toPlainText().replace(lf, crlf);
}

void write(QPlainTextEdit *box, const QString &crlfText)
{
    box->setPlainText(QString(crlfText).replace(crlf, lf));
}

void clear(QPlainTextEdit *box)
{
    QTextCursor cursor(box->document());
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
}

void append(QPlainTextEdit *box, const QString &crlfText)
{
    if (!crlfText.isEmpty())
        write(box, read(box) + crlfText);
}

} // namespace EditBoxText
