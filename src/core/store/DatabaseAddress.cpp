/*
 * Tells a server address from a file path by how the text begins, ignoring case and leading
 * blanks.
 */
#include "core/store/DatabaseAddress.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

bool DatabaseAddress::isServer(const QString &text)
{
    static const QRegularExpression server(u"^\\s*(postgres(ql)?://|service\\s*=)"_s,
                                           QRegularExpression::CaseInsensitiveOption);
    return server.match(text).hasMatch();
}
