/*
 * Checks where Environment puts the workstation's settings and run files, for three kinds of
 * program folder. Each data row builds its own folder tree under one scratch folder, constructs an
 * Environment as a program start would, and looks at the paths it reports and the folders it made.
 * The home folder is shared by the rows and emptied of its XDG folders before each one. The
 * read-only case drops root rights for the construction, as root could write there regardless.
 */
#include "core/platform/Environment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace
{

enum class ProgramFolder { Writable, InstalledLayout, ReadOnly };

// Runs `work` as the unprivileged user `nobody` when the test runs as root (for whom every
// folder is writable), and returns to root afterwards through the saved user id.
template <class Work> auto asUnprivileged(Work work)
{
    // When the test already runs as an ordinary user nothing is switched, and the work simply runs
    // as that user.
    const passwd *nobody = ::getpwnam("nobody");
    const bool drop = ::geteuid() == 0 && nobody;
    // The group goes first, because once the user id is given up the process may no longer change
    // its group. The third argument keeps 0 as the saved id, which is what makes the way back
    // possible.
    if (drop && (::setresgid(nobody->pw_gid, nobody->pw_gid, 0) != 0 ||
                 ::setresuid(nobody->pw_uid, nobody->pw_uid, 0) != 0))
        qFatal("cannot become the user nobody");
    // Kept in a variable so that root is restored before returning; the work therefore has to
    // return a value.
    auto result = work();
    // The reverse order: the user id becomes root again first, and that gives the right to set the
    // group. A failure is fatal, since all later tests would run as the wrong user.
    if (drop && (::setresuid(0, 0, 0) != 0 || ::setresgid(0, 0, 0) != 0))
        qFatal("cannot return to root");
    return result;
}

} // namespace

// Where the workstation keeps its own files: beside the program when its folder can take them,
// else in the user's XDG folders, which it makes.
class TestEnvironment : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString path(const QString &relative) const { return m_dir.filePath(relative); }

    Environment::UserFolders userFolders() const
    {
        return {path(u"home/.config"_s), path(u"home/.local/share"_s)};
    }

    Environment environmentFor(const QString &programFile) const
    {
        return Environment(programFile, path(u"home/Desktop"_s), path(u"home"_s), path(u"temp"_s),
                           userFolders());
    }

private slots:
    void initTestCase()
    {
        // The unprivileged user reaches its home through the scratch folder, and nothing else.
        QVERIFY(QFile::setPermissions(m_dir.path(), QFile::permissions(m_dir.path()) | QFile::ExeOther));
        QVERIFY(QDir().mkpath(path(u"home"_s)));
        // The home folder was made by root, so it is handed to nobody, who must create .config and
        // .local inside it.
        if (::geteuid() == 0) {
            const passwd *nobody = ::getpwnam("nobody");
            QVERIFY(nobody);
            QCOMPARE(::chown(QFile::encodeName(path(u"home"_s)).constData(), nobody->pw_uid, nobody->pw_gid),
                     0);
        }
    }

    // Runs before every data row. Folders left by an earlier row would spoil both the check that
    // none were made and the check that a first start makes them.
    void init()
    {
        QDir(path(u"home/.config"_s)).removeRecursively();
        QDir(path(u"home/.local"_s)).removeRecursively();
    }

    void filesFollowTheProgramFolder_data()
    {
        QTest::addColumn<ProgramFolder>("folder");
        QTest::addColumn<bool>("besideProgram");
        QTest::newRow("writable: portable, as today") << ProgramFolder::Writable << true;
        // This bin folder is writable, so it is the share/veltrane folder next to it that must
        // turn the files away from the program.
        QTest::newRow("<prefix>/bin beside <prefix>/share/veltrane")
            << ProgramFolder::InstalledLayout << false;
        QTest::newRow("read-only folder") << ProgramFolder::ReadOnly << false;
    }

    void filesFollowTheProgramFolder()
    {
        QFETCH(ProgramFolder, folder);
        QFETCH(bool, besideProgram);
        // The number of the kind names the tree (0, 1 or 2), so the share folder of one row cannot
        // change the layout of another.
        const QString root = path(QString::number(int(folder)));
        const QString programDir = root + u"/usr/bin"_s;
        QVERIFY(QDir().mkpath(programDir));
        if (folder == ProgramFolder::InstalledLayout)
            QVERIFY(QDir().mkpath(root + u"/usr/share/veltrane"_s));
        if (folder == ProgramFolder::ReadOnly)
            QVERIFY(QFile::setPermissions(programDir, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                          QFile::ExeGroup | QFile::ReadOther |
                                                          QFile::ExeOther));
        // Only the path matters; no program file is put there.
        const QString programFile = programDir + u"/veltrane"_s;

        // A start of the program, by a user who cannot write a read-only folder.
        const auto start = [&] {
            return folder == ProgramFolder::ReadOnly
                       ? asUnprivileged([&] { return environmentFor(programFile); })
                       : environmentFor(programFile);
        };
        // Constructing the object is the whole start: the folders checked below must exist from
        // this alone.
        const Environment environment = start();

        QCOMPARE(environment.keepsFilesBesideProgram(), besideProgram);
        QCOMPARE(environment.programFile(), programFile);
        if (besideProgram) {
            QCOMPARE(environment.runDir(), programDir);
            QCOMPARE(environment.settingsDir(), programDir);
            // A portable program must leave the user's home as it found it.
            QVERIFY2(!QFileInfo::exists(path(u"home/.config/veltrane"_s)), "no folder made for nothing");
            QVERIFY(!QFileInfo::exists(path(u"home/.local/share/veltrane"_s)));
            return;
        }
        QCOMPARE(environment.settingsDir(), path(u"home/.config/veltrane"_s));
        QCOMPARE(environment.runDir(), path(u"home/.local/share/veltrane"_s));
        QCOMPARE(environment.runFile(u"排序库.edb"_s), path(u"home/.local/share/veltrane/排序库.edb"_s));
        QVERIFY2(QFileInfo(environment.settingsDir()).isDir(), "made on the first start");
        QVERIFY(QFileInfo(environment.runDir()).isDir());

        // A later start finds the user's files as they were.
        QFile settings(QDir(environment.settingsDir()).filePath(u"set.dll"_s));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("[set]\r\nbgdzz=1\r\n");
        settings.close();
        // The second start meets existing folders and a settings file and must keep both. The file
        // is opened without text translation, so the line ends are compared byte for byte too.
        const Environment again = start();
        QCOMPARE(again.settingsDir(), environment.settingsDir());
        QVERIFY(settings.open(QIODevice::ReadOnly));
        QCOMPARE(settings.readAll(), QByteArray("[set]\r\nbgdzz=1\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestEnvironment)
#include "tst_environment.moc"
