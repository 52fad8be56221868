#include "GuiTestCase.h"

#include "core/settings/Settings.h"
#include "gui/capture/CaptureRegionController.h"
#include "gui/capture/GrabController.h"
#include "gui/capture/VideoController.h"
#include "gui/platform/GlobalHotkey.h"
#include "gui/platform/MessageBox.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>

// After the Qt headers: Xlib defines macros (None, Bool, Status) that Qt's names would collide with.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

using namespace Qt::StringLiterals;

namespace
{

// Another program on the same X display: its own connection, its own window.
class OtherProgram final
{
public:
    OtherProgram() : m_display(XOpenDisplay(nullptr)) {}
    ~OtherProgram()
    {
        if (m_window)
            XDestroyWindow(m_display, m_window);
        XCloseDisplay(m_display);
    }

    // Opens a window and gives it the keyboard focus.
    void focusOwnWindow()
    {
        m_window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 600, 600, 200, 100, 0, 0, 0);
        XMapRaised(m_display, m_window);
        XSync(m_display, False);
        QTest::qWait(100);
        XSetInputFocus(m_display, m_window, RevertToParent, CurrentTime);
        XSync(m_display, False);
    }

    void holdF4()
    {
        XGrabKey(m_display, f4(), 0, DefaultRootWindow(m_display), True, GrabModeAsync, GrabModeAsync);
    }
    void pressF4() { pressKey(f4()); }
    // Key presses this program received through its grab.
    int pressesReceived()
    {
        int presses = 0;
        XSync(m_display, False);
        while (XPending(m_display)) {
            XEvent event;
            XNextEvent(m_display, &event);
            presses += event.type == KeyPress;
        }
        return presses;
    }

    // The hardware pointer, as a hand moves it.
    void movePointer(QPoint global)
    {
        XTestFakeMotionEvent(m_display, -1, global.x(), global.y(), CurrentTime);
        XSync(m_display, False);
        QTest::qWait(50);
    }
    void leftButton(bool down)
    {
        XTestFakeButtonEvent(m_display, 1, down, CurrentTime);
        XSync(m_display, False);
        QTest::qWait(50);
    }

private:
    KeyCode f4() const { return XKeysymToKeycode(m_display, XK_F4); }
    void pressKey(KeyCode key)
    {
        XTestFakeKeyEvent(m_display, key, True, CurrentTime);
        XTestFakeKeyEvent(m_display, key, False, CurrentTime);
        XSync(m_display, False);
    }

    Display *m_display;
    Window m_window = 0;
};

} // namespace

// What needs a real X server: F4 from anywhere on the desktop, and the bar drag holding the
// pointer. The window runs on the X display itself (the xcb platform), not offscreen.
class TestCaptureX11 : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ScratchMachine> m_machine;
    std::unique_ptr<MainWindow> m_window;

    void start()
    {
        m_machine = std::make_unique<ScratchMachine>();
        m_window = m_machine->startMainWindow();
        m_window->move(0, 0);
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QTRY_VERIFY(m_window->diagnosisPage().video().isVideoOn());
    }

    QStringList grabbedFiles() const
    {
        return QDir(m_machine->path(u"desktop/超声检查图片"_s)).entryList({u"*.bmp"_s}, QDir::Files);
    }

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != u"xcb")
            QSKIP("needs an X display (the suite runs under xvfb-run)");
        MessageBox::setTestMode(true);
        qputenv("VELTRANE_VIDEO_SOURCE", "test:720x576");
    }

    void cleanup()
    {
        m_window.reset();
        m_machine.reset();
    }

    void f4GrabsWhileAnotherWindowHasTheFocus()
    {
        start();
        QVERIFY(m_window->hotkey() && m_window->hotkey()->isActive());
        QSignalSpy grabbed(&m_window->diagnosisPage().grabber(), &GrabController::pictureGrabbed);
        OtherProgram other;

        // Locked pages: F4 is ignored.
        other.focusOwnWindow();
        QTRY_VERIFY(!m_window->isActiveWindow());
        other.pressF4();
        QTest::qWait(300);
        QVERIFY(grabbed.isEmpty());

        m_window->unlockPages();
        m_window->showPage(MainWindow::Records);
        other.pressF4();
        QVERIFY(grabbed.wait(3000));
        QCOMPARE(control<QTabWidget>(*m_window, "高级选择夹1")->currentIndex(), int(MainWindow::Diagnosis));
        QCOMPARE(grabbedFiles().size(), 1);
        QVERIFY(!m_window->isActiveWindow());
    }

    void f4HeldByAnotherProgram()
    {
        OtherProgram other;
        other.holdF4();
        other.pressesReceived();
        start();
        // The workstation runs without the hotkey and says nothing about it.
        QVERIFY(m_window->hotkey() && !m_window->hotkey()->isActive());
        QVERIFY(MessageBox::shownMessages().isEmpty());
        m_window->unlockPages();
        QSignalSpy grabbed(&m_window->diagnosisPage().grabber(), &GrabController::pictureGrabbed);
        other.pressF4();
        QTest::qWait(300);
        QVERIFY(grabbed.isEmpty());
        QCOMPARE(other.pressesReceived(), 1);
        // The button still grabs.
        m_window->showPage(MainWindow::Diagnosis);
        QVERIFY(!m_window->diagnosisPage().grabber().grab().isEmpty());
    }

    void aBarDragFollowsThePointerOutsideTheWindow()
    {
        start();
        m_window->unlockPages();
        m_window->showPage(MainWindow::Diagnosis);
        clickAt(control<QPushButton>(*m_window, "采集区域按钮"));
        auto *bar = control<QLabel>(*m_window, "右标签");
        QTRY_VERIFY(bar->isVisible());
        OtherProgram hand;
        const QPoint onBar = bar->mapToGlobal(bar->rect().center());
        hand.movePointer(onBar);
        hand.leftButton(true);
        QTRY_VERIFY(m_window->diagnosisPage().captureRegion().isDragging());
        // Far to the left, beyond the window: the region stops 15 pixels wide.
        hand.movePointer(QPoint(onBar.x() - 2000 < 0 ? 0 : onBar.x() - 2000, onBar.y() + 500));
        hand.movePointer(QPoint(0, onBar.y() + 500));
        // Released outside the window: the drag still ends and the region is stored.
        hand.leftButton(false);
        QTRY_VERIFY(!m_window->diagnosisPage().captureRegion().isDragging());
        QCOMPARE(bar->x(), 26);
        QCOMPARE(m_window->settings().text(Keys::regionWidth), u"15"_s);
        QCOMPARE(m_window->preferences().captureRegion().width, 15);
    }

    void f4WithTheVideoStoppedSaysSoOnTheHintLine()
    {
        start();
        m_window->unlockPages();
        m_window->showPage(MainWindow::Diagnosis);
        // A right click on 启动/停止 stops the video.
        clickAt(control<QPushButton>(*m_window, "启动视频按钮"), Qt::RightButton);
        QTRY_VERIFY(!m_window->diagnosisPage().video().isVideoOn());
        m_window->showPage(MainWindow::Records);
        auto *hint = control<QLabel>(*m_window, "提示透明标签");
        hint->clear();
        QSignalSpy grabbed(&m_window->diagnosisPage().grabber(), &GrabController::pictureGrabbed);
        OtherProgram other;
        other.pressF4();
        QTRY_COMPARE(hint->text(), u"视频未启动，无法采集图像：请先单击<启动/停止>按钮启动视频。"_s);
        QVERIFY(grabbed.isEmpty());
        QVERIFY(grabbedFiles().isEmpty());
    }
};

int main(int argc, char **argv)
{
    // The real window system when there is one; offscreen otherwise, where every test skips.
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);
    StoppableTest<TestCaptureX11> test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_capturex11.moc"
