/*
 * Starts the main window on a scratch tree laid out like an installed program, changes a setting
 * and opens the help page, then looks on disk for what each step wrote.
 */
#include "GuiTest.h"

#include "core/help/HelpFile.h"
#include "core/settings/Settings.h"

#include <QDir>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

// A program installed by the package writes its settings and files into the user's folders,
// never beside itself.
class TestUserFolders : public QObject
{
    Q_OBJECT

private slots:
    void installedProgramWritesOnlyIntoTheUsersFolders()
    {
        QTemporaryDir dir;
        for (const char *folder : {"usr/bin", "usr/share/veltrane", "desktop", "documents", "temp"})
            QVERIFY(QDir().mkpath(dir.filePath(QString::fromLatin1(folder))));
        // The last two folders, config and data, are not made above, so a file found below them
        // shows that its folder was made too.
        const Environment environment(dir.filePath(u"usr/bin/veltrane"_s), dir.filePath(u"desktop"_s),
                                      dir.filePath(u"documents"_s), dir.filePath(u"temp"_s),
                                      {dir.filePath(u"config"_s), dir.filePath(u"data"_s)});
        MainWindow window(environment);
        QVERIFY(window.start());

        window.preferences().setPaperA4(true);
        window.unlockPages();
        clickPage(window, MainWindow::Help);

        QCOMPARE(Settings(dir.filePath(u"config/veltrane"_s)).text(Keys::paperA4), u"1"_s);
        QVERIFY(QFile::exists(QDir(dir.filePath(u"data/veltrane"_s)).filePath(HelpFile::fileName)));
        // Hidden entries count as well. The program file itself is only named, never created, so
        // the list must be empty.
        QCOMPARE(QDir(dir.filePath(u"usr/bin"_s))
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }
};

QTEST_MAIN(TestUserFolders)
#include "tst_userfolders.moc"
