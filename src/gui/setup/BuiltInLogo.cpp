#include "gui/setup/BuiltInLogo.h"

#include <QImage>

using namespace Qt::StringLiterals;

QImage builtInLogo()
{
    // The picture lives in a static library: register its resource before the first read.
    Q_INIT_RESOURCE(logo);
    return QImage(u":/logo/medical-logo.jpg"_s);
}
