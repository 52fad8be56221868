/*
 * Starts the application: checks for a display, loads the Chinese toolkit texts, then opens the
 * main window and runs the event loop.
 */
#include "core/platform/Environment.h"
#include "gui/app/MainWindow.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // Must come before QApplication, which aborts the process when it finds no display. A set
    // QT_QPA_PLATFORM skips the check, since a platform such as "offscreen" needs none.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fprintf(stderr, "veltrane: no display to show the window on (DISPLAY is not set).\n");
        return 1;
    }
#endif
    QApplication app(argc, argv);
    // The standard dialogs and menus of the toolkit speak Chinese too.
    QTranslator toolkitTexts;
    if (toolkitTexts.load(QLocale(QLocale::Chinese, QLocale::China), u"qtbase"_s, u"_"_s,
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&toolkitTexts);
    MainWindow window(Environment::fromSystem());
    if (!window.start())
        return 0; // another instance is running
    return app.exec();
}
