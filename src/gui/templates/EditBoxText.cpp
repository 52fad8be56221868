#include "gui/templates/EditBoxText.h"

#include <QPlainTextEdit>

namespace {
const QString crlf = QStringLiteral("\r\n");
const QString lf = QStringLiteral("\n");
} // namespace

namespace EditBoxText {

QString read(const QPlainTextEdit *box)
{
    return box->toPlainText().replace(lf, crlf);
}

void write(QPlainTextEdit *box, const QString &crlfText)
{
    box->setPlainText(QString(crlfText).replace(crlf, lf));
}

void append(QPlainTextEdit *box, const QString &crlfText)
{
    if (!crlfText.isEmpty())
        write(box, read(box) + crlfText);
}

} // namespace EditBoxText
