#include "GuiTestCase.h"

#include "gui/platform/NumLock.h"

#include <QApplication>
#include <QLineEdit>

using namespace Qt::StringLiterals;

// Num Lock lives in the X server: this test needs a real display (xvfb-run gives one) and is
// skipped without it.
class TestNumLock : public QObject
{
    Q_OBJECT

private:
    bool m_onAtStart = false;

    static bool onX11() { return QGuiApplication::platformName() == u"xcb"_s; }

private slots:
    void initTestCase()
    {
        if (!onX11())
            QSKIP("no X display");
        m_onAtStart = NumLock::isOn();
        if (m_onAtStart)
            NumLock::press();
        if (NumLock::isOn())
            QSKIP("the lock does not follow the key on this display");
    }

    void cleanupTestCase()
    {
        if (onX11() && NumLock::isOn() != m_onAtStart)
            NumLock::press();
    }

    void pressingTheAgeBoxSwitchesNumLockOn()
    {
        ScratchMachine machine;
        const auto window = machine.startMainWindow();
        window->unlockPages();
        clickPage(*window, MainWindow::Diagnosis);
        auto *age = control<QLineEdit>(*window, "年龄编辑框");

        clickAt(age);
        QVERIFY(NumLock::isOn());
        // A second press finds the lock on and leaves it so.
        clickAt(age);
        QVERIFY(NumLock::isOn());
    }
};

int main(int argc, char *argv[])
{
    // CTest asks for the offscreen platform; this test wants the X server when there is one.
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    StoppableTest<TestNumLock> test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_numlock.moc"
