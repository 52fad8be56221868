/*
 * Builds the Debian package twice from one build tree, the second time with a higher version, and
 * checks its files, its declared dependencies and how its program runs for an unprivileged user.
 * initTestCase must succeed first: it sets the user, both package paths and the private display
 * that the test functions share. Unpacking replaces the root folder each time, while the home
 * folder lasts through the whole run, so settings and data pass from one start of the program to
 * the next. Outside tools are mostly called through run(), and prepare() sets up each start of the
 * program.
 */
#include "core/settings/Settings.h"
#include "core/store/Examination.h"
#include "core/store/ExaminationDatabase.h"
#include "core/store/ExaminationStore.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace
{

// The exit code stays -1 unless the program ended normally, so callers need only compare it with
// 0.
struct Result {
    int exitCode = -1;
    QString output; // standard output and error together
};

// Blocks until the program ends, by default for at most five minutes.
Result run(const QString &program, const QStringList &arguments, int timeoutMs = 300000)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // This also catches a program that could not be started, since waitForFinished then returns
    // false, and one that crashed.
    if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit)
        return {-1, u"%1 did not finish: %2"_s.arg(program, process.errorString())};
    return {process.exitCode(), QString::fromUtf8(process.readAll())};
}

// The package names of a Depends field, alternatives included, without their versions.
QStringList packageNames(const QString &field)
{
    QStringList names;
    // A version follows a space and an architecture follows a colon: "libc6:amd64 (>= 2.34)"
    // becomes "libc6:amd64" and then "libc6". "a | b (>= 1), c" gives a, b and c.
    for (const QString &alternative : field.split(QRegularExpression(u"[,|]"_s), Qt::SkipEmptyParts))
        names.append(alternative.trimmed().section(u' ', 0, 0).section(u':', 0, 0));
    return names;
}

// The shared libraries the program names itself (DT_NEEDED).
QStringList linkedLibraries(const QString &program)
{
    const Result dump = run(u"objdump"_s, {u"-p"_s, program});
    QStringList names;
    // The multiline option lets ^ and $ match at each line of the dump. Without it they would
    // match only at the ends of the whole text and no library would be found.
    static const QRegularExpression needed(u"^\\s*NEEDED\\s+(\\S+)$"_s, QRegularExpression::MultilineOption);
    for (const QRegularExpressionMatch &match : needed.globalMatch(dump.output))
        names.append(match.captured(1));
    return names;
}

// The packages of this machine that hold a file of that name.
QStringList packagesHolding(const QString &fileName)
{
    QStringList packages;
    for (const QString &line : run(u"dpkg"_s, {u"-S"_s, u"*/"_s + fileName}).output.split(u'\n')) {
        // The space after the colon matters: in "libc6:amd64: /usr/lib/libc.so.6" the match is at
        // 11, behind the architecture, not at 5. What stands before it can name several packages
        // with commas between them, which packageNames splits.
        const qsizetype colon = line.indexOf(u": "_s);
        if (colon > 0 && line.endsWith(u'/' + fileName))
            packages.append(packageNames(line.left(colon)));
    }
    return packages;
}

} // namespace

// The Debian package, built from this build tree and unpacked in a scratch folder that the
// unprivileged user who runs it cannot write (never installed into this machine).
class TestPackage : public QObject
{
    Q_OBJECT

private:
    // Holds the built packages, the unpacked root, the user's home and the control files, and
    // removes them all when the test object is destroyed.
    QTemporaryDir m_dir;
    QString m_package;
    QString m_newer;
    // Points into storage owned by getpwnam: it is not to be freed, and a later call of the getpw
    // functions may overwrite it.
    const passwd *m_user = nullptr;
    QProcess m_display;
    // A colon and the number reported by Xvfb, such as ":1"; empty until initTestCase has read it.
    QString m_displayName;

    QString path(const QString &relative) const { return m_dir.filePath(relative); }
    QString unpacked() const { return path(u"root"_s); }
    QString program() const { return path(u"root/usr/bin/veltrane"_s); }
    QString home() const { return path(u"home"_s); }
    // This and the data folder must agree with XDG_CONFIG_HOME and XDG_DATA_HOME in prepare(), or
    // the tests would look where the program does not write.
    QString configFolder() const { return path(u"home/.config/veltrane"_s); }
    QString dataFolder() const { return path(u"home/.local/share/veltrane"_s); }

    // Returns the path of the built package, or an empty string after logging the script's output
    // if the build failed.
    QString buildPackage(const QStringList &options)
    {
        const Result built = run(QStringLiteral(VELTRANE_SOURCE_DIR "/scripts/package"),
                                 QStringList{u"--build-dir"_s, QStringLiteral(VELTRANE_BUILD_DIR),
                                             u"--output"_s, path(u"packages"_s), u"--no-deps"_s} +
                                     options);
        if (built.exitCode != 0) {
            qWarning().noquote() << built.output;
            return {};
        }
        // The path is taken from the last line of the output. Trimming comes first, since a final
        // line break would make that last line empty.
        return built.output.trimmed().section(u'\n', -1);
    }

    void unpack(const QString &package)
    {
        // Files of the package unpacked before must go first, or those that the new one lacks
        // would remain and be taken for its own.
        QDir(unpacked()).removeRecursively();
        const Result extracted = run(u"dpkg-deb"_s, {u"-x"_s, package, unpacked()});
        QVERIFY2(extracted.exitCode == 0, qPrintable(extracted.output));
        QVERIFY(QFileInfo(program()).isExecutable());
    }

    // The unpacked program, started as the unprivileged user on the scratch display.
    void prepare(QProcess &process) const
    {
        // Starts empty instead of copying the caller's environment, so the caller's home, language
        // and X authority file do not reach the program.
        QProcessEnvironment environment;
        environment.insert(u"PATH"_s, u"/usr/bin:/bin"_s);
        environment.insert(u"HOME"_s, home());
        environment.insert(u"XDG_CONFIG_HOME"_s, path(u"home/.config"_s));
        environment.insert(u"XDG_DATA_HOME"_s, path(u"home/.local/share"_s));
        environment.insert(u"XDG_RUNTIME_DIR"_s, path(u"home/runtime"_s));
        environment.insert(u"TMPDIR"_s, path(u"home/tmp"_s));
        environment.insert(u"DISPLAY"_s, m_displayName);
        environment.insert(u"LANG"_s, u"C.UTF-8"_s);
        environment.insert(u"VELTRANE_VIDEO_SOURCE"_s, u"none"_s);
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.setProgram(u"setpriv"_s);
        // setpriv changes user and group, drops the other groups and then replaces itself with the
        // program. The process held here is therefore the program itself, and terminate() reaches
        // it directly.
        process.setArguments({u"--reuid=%1"_s.arg(m_user->pw_uid), u"--regid=%1"_s.arg(m_user->pw_gid),
                              u"--clear-groups"_s, u"--"_s, program()});
    }

    // Looks once, without waiting for a window to appear; startAndShowWindow repeats the call.
    bool windowShown() const
    {
        QProcess search;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"DISPLAY"_s, m_displayName);
        search.setProcessEnvironment(environment);
        search.start(u"xdotool"_s, {u"search"_s, u"--onlyvisible"_s, u"--name"_s, u"超声工作站"_s});
        return search.waitForFinished(10000) && search.exitCode() == 0 &&
               !search.readAll().trimmed().isEmpty();
    }

    void startAndShowWindow(QProcess &process)
    {
        prepare(process);
        process.start();
        QVERIFY(process.waitForStarted());
        // The wait also ends when the program does, so an early exit is reported by the next check
        // at once instead of after 30 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(windowShown() || process.state() != QProcess::Running, 30000);
        QCOMPARE(process.state(), QProcess::Running);
    }

    // Waits for the end as well as asking for it, so that the program no longer uses its files
    // when the caller reads them or starts another copy.
    static void stop(QProcess &process)
    {
        process.terminate();
        QVERIFY(process.waitForFinished(20000));
    }

    bool ownedByUser(const QString &file) const
    {
        // The word struct is needed because a function has the same name.
        struct stat status {
        };
        // A missing file counts as not owned: stat fails and the owner is not compared.
        return ::stat(QFile::encodeName(file).constData(), &status) == 0 && status.st_uid == m_user->pw_uid;
    }

    // Needed after the test has made files in the home folder, because they belong to root and the
    // program could not write them.
    void chownToUser(const QString &folder) const
    {
        const Result changed =
            run(u"chown"_s, {u"-R"_s, u"%1:%2"_s.arg(m_user->pw_uid).arg(m_user->pw_gid), folder});
        QVERIFY2(changed.exitCode == 0, qPrintable(changed.output));
    }

private slots:
    void initTestCase()
    {
        // Skipping here skips the test functions too.
        if (::geteuid() != 0)
            QSKIP("runs the unpacked program as another user, which needs root");
        m_user = ::getpwnam("nobody");
        QVERIFY(m_user);
        // Everyone may pass through the scratch folder; only root writes the unpacked files.
        QVERIFY(QFile::setPermissions(m_dir.path(), QFile::permissions(m_dir.path()) | QFile::ExeGroup |
                                                        QFile::ReadOther | QFile::ExeOther));
        for (const char *folder : {"home/Desktop", "home/runtime", "home/tmp"})
            QVERIFY(QDir().mkpath(path(QString::fromLatin1(folder))));
        // The XDG rules want the runtime folder open to its owner alone, mode 0700.
        QVERIFY(QFile::setPermissions(path(u"home/runtime"_s),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // Comes after the folders are made, since chown reaches only what exists by then.
        chownToUser(home());

        m_package = buildPackage({});
        QVERIFY2(!m_package.isEmpty(), "scripts/package failed (lintian errors fail it too)");
        QVERIFY(QFileInfo(m_package).fileName().contains(
            QRegularExpression(u"^veltrane_[0-9.]+_amd64\\.deb$"_s)));
        const QString version = run(u"dpkg-deb"_s, {u"-f"_s, m_package, u"Version"_s}).output.trimmed();
        // The same program under a higher number: 1.4.0 would become 1.4.0.1. The check below
        // makes sure that dpkg ranks it as newer.
        m_newer = buildPackage({u"--version"_s, version + u".1"_s, u"--no-lintian"_s});
        QVERIFY(!m_newer.isEmpty());
        QCOMPARE(run(u"dpkg"_s, {u"--compare-versions"_s, version + u".1"_s, u"gt"_s, version}).exitCode, 0);

        // A display of the test's own: the user reaches it without the caller's authority file.
        m_display.setProgram(u"Xvfb"_s);
        // With -displayfd 1 the server picks a free display number itself and writes it to its
        // standard output once it is ready.
        m_display.setArguments({u"-displayfd"_s, u"1"_s, u"-screen"_s, u"0"_s, u"1280x1024x24"_s,
                                u"-nolisten"_s, u"tcp"_s, u"-noreset"_s});
        m_display.start();
        QVERIFY(m_display.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(m_display.canReadLine() || m_display.state() != QProcess::Running, 20000);
        // The line "1" gives ":1". If the server ended without a word only ":" is left, which the
        // size check refuses.
        m_displayName = u':' + QString::fromLatin1(m_display.readLine().trimmed());
        QVERIFY(m_displayName.size() > 1);
    }

    void cleanupTestCase()
    {
        // The display may never have started, as when the tests were skipped.
        if (m_display.state() == QProcess::Running) {
            m_display.terminate();
            m_display.waitForFinished(10000);
        }
    }

    // The files a hospital's IT staff expects, and nothing more.
    void packageHoldsTheProgramTheMenuEntryAndTheHelpFile()
    {
        unpack(m_package);
        QStringList files;
        QDirIterator it(unpacked(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        // Cutting off the length of the root folder leaves the path as installed, such as
        // /usr/bin/veltrane.
        while (it.hasNext())
            files.append(it.next().mid(unpacked().size()));
        // The iterator promises no order, so both lists are sorted before they are compared.
        files.sort();
        QStringList expected{u"/usr/bin/veltrane"_s,
                             u"/usr/share/applications/veltrane.desktop"_s,
                             u"/usr/share/doc/veltrane/changelog.gz"_s,
                             u"/usr/share/man/man1/veltrane.1.gz"_s,
                             u"/usr/share/doc/veltrane/copyright"_s,
                             u"/usr/share/veltrane/Veltrane超声工作站使用帮助.chm"_s};
        // Seven icons join the six files above. The one argument replaces both %1, so 16 gives
        // 16x16.
        for (int size : {16, 24, 32, 48, 64, 128, 256})
            expected.append(u"/usr/share/icons/hicolor/%1x%1/apps/veltrane.png"_s.arg(size));
        expected.sort();
        QCOMPARE(files, expected);

        // No maintainer scripts: installing, upgrading, removing and purging touch no user's files.
        const Result control = run(u"dpkg-deb"_s, {u"-e"_s, m_package, path(u"control"_s)});
        QVERIFY2(control.exitCode == 0, qPrintable(control.output));
        QCOMPARE(QDir(path(u"control"_s)).entryList(QDir::Files, QDir::Name),
                 QStringList({u"control"_s, u"md5sums"_s}));

        QFile entry(path(u"root/usr/share/applications/veltrane.desktop"_s));
        QVERIFY(entry.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(entry.readAll());
        // The line breaks at both ends make the whole line count: an Exec line with arguments
        // would not match.
        QVERIFY(text.contains(u"\nExec=veltrane\n"_s));
        QVERIFY(text.contains(u"\nName[zh_CN]=Veltrane超声工作站\n"_s));
        QVERIFY(text.contains(u"\nCategories=Science;MedicalSoftware;\n"_s));
        QVERIFY(text.contains(u"\nIcon=veltrane\n"_s));
        const Result valid = run(u"desktop-file-validate"_s, {entry.fileName()});
        // The output must be empty too, so a mere warning or hint fails the test.
        QVERIFY2(valid.exitCode == 0 && valid.output.isEmpty(), qPrintable(valid.output));
        for (int size : {16, 48, 256}) {
            const QImage icon(path(u"root/usr/share/icons/hicolor/%1x%1/apps/veltrane.png"_s.arg(size)));
            // An icon that is missing or cannot be read gives an empty image, whose size differs
            // as well.
            QCOMPARE(icon.size(), QSize(size, size));
        }
    }

    // Every library the program links is declared through its package, with nothing from the
    // build machine's development packages; what the program loads by name is declared by hand.
    void dependenciesAreThoseOfTheLinkedLibraries()
    {
        const QStringList declared =
            packageNames(run(u"dpkg-deb"_s, {u"-f"_s, m_package, u"Depends"_s}).output.trimmed());
        // An empty list would let the loop below pass without checking anything.
        QVERIFY(!declared.isEmpty());
        for (const QString &name : declared)
            QVERIFY2(!name.endsWith(u"-dev"_s), qPrintable(name));
        // Unpacks nothing itself: the program must still lie in the root folder from an earlier
        // test function.
        const QStringList libraries = linkedLibraries(program());
        QVERIFY(libraries.contains(u"libQt6Widgets.so.6"_s));
        for (const QString &library : libraries) {
            // Several packages may hold a file of this name, and one declared among them is
            // enough. A library that no package holds fails, since any_of is false for an empty
            // list.
            const QStringList holders = packagesHolding(library);
            const bool covered = std::any_of(holders.begin(), holders.end(),
                                             [&](const QString &p) { return declared.contains(p); });
            QVERIFY2(covered,
                     qPrintable(u"%1 (in %2) is not declared"_s.arg(library, holders.join(u", "_s))));
        }
        for (const QString &loaded :
             {u"gstreamer1.0-plugins-base"_s, u"gstreamer1.0-plugins-good"_s, u"fonts-noto-cjk"_s})
            QVERIFY2(declared.contains(loaded), qPrintable(loaded));
    }

    // Run by a user who cannot write the program's folder, the program keeps its files in the
    // user's folders and starts once.
    void unpackedProgramRunsForAnUnprivilegedUser()
    {
        unpack(m_package);
        QProcess first;
        startAndShowWindow(first);
        QVERIFY2(QFileInfo(configFolder()).isDir() && ownedByUser(configFolder()), "settings folder made");
        QVERIFY2(QFileInfo(dataFolder()).isDir() && ownedByUser(dataFolder()), "data folder made");
        QVERIFY(ownedByUser(path(u"home/Desktop/Veltrane超声工作站.desktop"_s)));

        QProcess second;
        prepare(second);
        // Started without startAndShowWindow, which expects the program to keep running: this
        // second copy has to end by itself with code 0 while the first goes on.
        second.start();
        QVERIFY(second.waitForFinished(20000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.state(), QProcess::Running);
        stop(first);
    }

    // Replacing the program's files by a newer package leaves the user's settings and
    // examinations as they were, and the newer program starts on them.
    void examinationSurvivesAnUpgrade()
    {
        unpack(m_package);
        QVERIFY(QDir().mkpath(configFolder()) && QDir().mkpath(dataFolder()));
        const QString database = QDir(dataFolder()).filePath(u"超声数据库.edb"_s);
        // The home folder may hold such a file from an earlier start. The result is not checked,
        // because there may be none.
        QFile::remove(database);
        {
            QVERIFY(ExaminationDatabase::create(database));
            // Lives only in this block, so it is gone before the file changes its owner and the
            // program starts.
            ExaminationDatabase opened;
            QCOMPARE(opened.open(database), ExaminationDatabase::OpenResult::Opened);
            Examination examination;
            examination.name = u"张三"_s;
            examination.time = QDateTime(QDate(2026, 12, 1), QTime(9, 30));
            examination.findings = u"肝脏大小形态正常。"_s;
            QVERIFY(ExaminationStore(opened).save(examination));
        }
        // Points the program to the database made above, through the settings folder it reads at
        // its start.
        Settings(configFolder()).setText(Keys::databasePath, database);
        chownToUser(home());
        QProcess older;
        startAndShowWindow(older);
        stop(older);

        // Replaces the root folder only; settings and database in the home folder stay as the
        // older program left them.
        unpack(m_newer);
        QProcess newer;
        startAndShowWindow(newer);
        stop(newer);

        QCOMPARE(Settings(configFolder()).text(Keys::databasePath), database);
        // Opened only after the newer program has ended, so the record read is what both versions
        // left on disk.
        ExaminationDatabase reopened;
        QCOMPARE(reopened.open(database), ExaminationDatabase::OpenResult::Opened);
        const auto last = ExaminationStore(reopened).lastRecord();
        QVERIFY(last);
        QCOMPARE(last->examination.name, u"张三"_s);
        QCOMPARE(last->examination.findings, u"肝脏大小形态正常。"_s);
    }
};

// The test needs no display for itself: only the program it starts and the window search use one.
QTEST_GUILESS_MAIN(TestPackage)
#include "tst_package.moc"
