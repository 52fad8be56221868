#include "app/MainWindow.h"
#include "platform/Environment.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fprintf(stderr, "veltrane: no display to show the window on (DISPLAY is not set).\n");
        return 1;
    }
#endif
    QApplication app(argc, argv);
    MainWindow window(Environment::fromSystem());
    if (!window.start())
        return 0; // another instance is running
    return app.exec();
}
