#include "core/capture/ThumbnailCaption.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

QString ThumbnailCaption::of(const QString &path)
{
    qsizetype start = qMax<qsizetype>(path.lastIndexOf(u' '), 0);
    const qsizetype dot = path.lastIndexOf(u'.');
    const qsizetype end = dot > start ? dot : path.size();
    // A later grab in the same second is "9-5-7 (2).bmp": its time stands before the copy number.
    static const QRegularExpression copyNumber(u"^ \\(\\d+\\)$"_s);
    if (start > 0 && copyNumber.match(path.mid(start, end - start)).hasMatch())
        start = qMax<qsizetype>(path.lastIndexOf(u' ', start - 1), 0);
    return path.mid(start, end - start);
}
