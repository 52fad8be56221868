#include "GuiTest.h"

#include <QDir>
#include <QFile>
#include <QProcess>

// Two real processes of the program on one machine: the second ends at once, silently,
// while the first goes on.
class SingleInstanceTest : public QObject
{
    Q_OBJECT

private:
    ScratchMachine m_machine;

    void prepare(QProcess &process) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("HOME"), m_machine.path(QStringLiteral("home")));
        environment.insert(QStringLiteral("XDG_DESKTOP_DIR"), m_machine.path(QStringLiteral("desktop")));
        environment.insert(QStringLiteral("temp"), m_machine.path(QStringLiteral("temp")));
        process.setProcessEnvironment(environment);
        process.setProgram(QDir(m_machine.runDir()).filePath(QStringLiteral("veltrane")));
    }

private slots:
    void secondProcessEndsSilentlyWhileTheFirstRuns()
    {
        QDir().mkpath(m_machine.path(QStringLiteral("home")));
        QVERIFY(QFile::copy(QStringLiteral(VELTRANE_PROGRAM), QDir(m_machine.runDir()).filePath(QStringLiteral("veltrane"))));

        QProcess first;
        prepare(first);
        first.start();
        QVERIFY(first.waitForStarted());
        const QString lockFile = m_machine.path(QStringLiteral("temp/vtrnwks.txt"));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(lockFile), 20000);
        // The first process holds the lock from now on; let it reach its event loop.
        QTest::qWait(500);
        QCOMPARE(first.state(), QProcess::Running);

        QProcess second;
        prepare(second);
        second.start();
        QVERIFY(second.waitForFinished(20000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(second.readAllStandardOutput(), QByteArray());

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
};

QTEST_MAIN(SingleInstanceTest)
#include "tst_singleinstance.moc"
