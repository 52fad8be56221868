#include "core/capture/ThumbnailCaption.h"

QString ThumbnailCaption::of(const QString &path)
{
    const qsizetype start = qMax<qsizetype>(path.lastIndexOf(u' '), 0);
    const qsizetype dot = path.lastIndexOf(u'.');
    const qsizetype end = dot > start ? dot : path.size();
    return path.mid(start, end - start);
}
