/*
 * Gives each test function a scratch machine and, on request, a main window on it, then clears
 * what the test left behind. Qt Test calls init() and cleanup() around each test function, while
 * the test itself calls start() or startOnPage(); the other helpers work on m_window and need one
 * of these first. start() may be called again on the same machine, whose folders last until
 * cleanup().
 */
#include "GuiTestCase.h"

#include "gui/platform/FileDialog.h"
#include "gui/platform/MessageBox.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace
{

void testModesOn()
{
    MessageBox::setTestMode(true);
    FileDialog::setTestMode(true);
}

} // namespace

void GuiTestCase::initTestCase()
{
    testModesOn();
}

void GuiTestCase::init()
{
    m_machine = std::make_unique<ScratchMachine>();
}

void GuiTestCase::cleanup()
{
    // The count is taken first and the failure told last, after the state shared by all tests has
    // been reset.
    const int unanswered = dropDialogAnswers();
    // The window goes before the folders it works on.
    m_window.reset();
    m_machine.reset();
    MessageBox::clearShownMessages();
    MessageBox::setNextAnswer(true);
    FileDialog::setNextFileName({});
    // A test function that turned a test mode off to meet the real dialog leaves it on again.
    testModesOn();
    if (unanswered > 0)
        QTest::qFail("a dialog to be answered never opened", __FILE__, __LINE__);
}

MainWindow *GuiTestCase::start(const QString &settings)
{
    // The old window goes first: startMainWindow() aborts the run when the temp folder is still
    // locked by another window.
    m_window.reset();
    if (!settings.isEmpty())
        m_machine->putSettings(settings);
    m_window = m_machine->startMainWindow();
    // The window system makes a new window the active one; clicks then find it so.
    m_window->activateWindow();
    if (!QTest::qWaitForWindowActive(m_window.get()))
        failTest(u"the main window did not become active"_s);
    return m_window.get();
}

MainWindow *GuiTestCase::startOnPage(int page, const QString &settings)
{
    start(settings);
    m_window->unlockPages();
    clickPage(*m_window, page);
    return m_window.get();
}

void GuiTestCase::logIn(const QString &password)
{
    if (!password.isEmpty()) {
        auto *box = control<QLineEdit>(*m_window, "登陆码编辑框");
        clickAt(box);
        QTest::keyClicks(box, password);
    }
    clickAt(control<QWidget>(*m_window, "确定登录按钮"));
    if (!loggedIn(*m_window))
        failTest(u"the login did not open the 诊断 page"_s);
}

void GuiTestCase::press(const char *button) const
{
    clickAt(control<QAbstractButton>(*m_window, button));
}

void GuiTestCase::trigger(const char *menuName, const QString &item) const
{
    auto *menu = control<QMenu>(*m_window, menuName);
    if (!menu)
        return;
    for (QAction *action : menu->actions()) {
        if (action->text() == item) {
            action->trigger();
            menu->hide();
            return;
        }
    }
    failTest(u"no item "_s + item + u" in "_s + menu->objectName());
}
