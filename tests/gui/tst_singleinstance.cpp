#include "GuiTest.h"

#include "core/platform/SingleInstanceLock.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// Two real processes of the program on one machine: the second ends at once, silently,
// while the first goes on.
class TestSingleInstance : public QObject
{
    Q_OBJECT

private:
    ScratchMachine m_machine;

    QString lockFile() const
    {
        return QDir(m_machine.path(u"temp"_s)).filePath(SingleInstanceLock::fileName());
    }

    void prepare(QProcess &process) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        environment.insert(u"HOME"_s, m_machine.path(u"home"_s));
        environment.insert(u"XDG_DESKTOP_DIR"_s, m_machine.path(u"desktop"_s));
        environment.insert(u"temp"_s, m_machine.path(u"temp"_s));
        process.setProcessEnvironment(environment);
        process.setProgram(QDir(m_machine.runDir()).filePath(u"veltrane"_s));
    }

private slots:
    void initTestCase()
    {
        QDir().mkpath(m_machine.path(u"home"_s));
        QVERIFY(QFile::copy(QString::fromUtf8(VELTRANE_PROGRAM),
                            QDir(m_machine.runDir()).filePath(u"veltrane"_s)));
    }

    // The second start ends before it touches a file: the sort database of the first,
    // with its log and index, stays as it is.
    void secondProcessEndsSilentlyWhileTheFirstRuns()
    {
        const QStringList sortFiles{u"排序库.edb"_s, u"排序库.edb-wal"_s, u"排序库.edb-shm"_s};

        QProcess first;
        prepare(first);
        first.start();
        QVERIFY(first.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(lockFile()), 20000);
        // The first process holds the lock from now on; let it reach its event loop.
        QTest::qWait(500);
        QCOMPARE(first.state(), QProcess::Running);
        for (const QString &name : sortFiles) {
            QFile file(QDir(m_machine.runDir()).filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(name.toUtf8());
        }

        QProcess second;
        prepare(second);
        second.start();
        QVERIFY(second.waitForFinished(20000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(second.readAllStandardOutput(), QByteArray());
        for (const QString &name : sortFiles) {
            QFile file(QDir(m_machine.runDir()).filePath(name));
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name));
            QCOMPARE(file.readAll(), name.toUtf8());
        }

        QCOMPARE(first.state(), QProcess::Running);
        first.terminate();
        QVERIFY(first.waitForFinished(20000));

        // Once the first has ended, the program starts again.
        QProcess third;
        prepare(third);
        third.start();
        QVERIFY(third.waitForStarted());
        QTest::qWait(1500);
        QCOMPARE(third.state(), QProcess::Running);
        third.terminate();
        QVERIFY(third.waitForFinished(20000));
    }

    // A lock held under another account's name, or one that cannot be made at all, does
    // not stop the program: only a running instance of the same user does.
    void lockThatCannotBeMadeDoesNotStopTheStart()
    {
        const QString othersLock = QDir(m_machine.path(u"temp"_s)).filePath(u"vtrnwks.txt"_s);
        const int held = ::open(QFile::encodeName(othersLock).constData(), O_WRONLY | O_CREAT, 0600);
        QVERIFY(held >= 0);
        QCOMPARE(::flock(held, LOCK_EX | LOCK_NB), 0);
        QFile::remove(lockFile());
        QVERIFY(QDir().mkpath(lockFile())); // a folder where the lock file would go

        QProcess process;
        prepare(process);
        process.start();
        QVERIFY(process.waitForStarted());
        QTest::qWait(1500);
        QCOMPARE(process.state(), QProcess::Running);
        process.terminate();
        QVERIFY(process.waitForFinished(20000));
        ::close(held);
        QDir().rmdir(lockFile());
    }
};

QTEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
