#include "gui/setup/BuiltInLogo.h"

#include <QImage>

QImage builtInLogo()
{
    // The picture lives in a static library: register its resource before the first read.
    Q_INIT_RESOURCE(logo);
    return QImage(QStringLiteral(":/logo/medical-logo.jpg"));
}
