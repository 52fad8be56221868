#pragma once

#include "core/platform/Environment.h"
#include "gui/app/MainWindow.h"
#include "gui/diagnosis/DiagnosisPage.h"
#include "gui/login/LoginPage.h"
#include "gui/records/RecordsPage.h"
#include "gui/setup/SetupPage.h"

#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

class QDialog;

// A machine of scratch folders for one test: run directory, desktop, documents and temp,
// all inside a temporary folder that is removed afterwards. Nothing touches the real home.
class ScratchMachine final
{
public:
    // runFolder: the name of the run directory's folder, which tests of odd paths choose.
    explicit ScratchMachine(const QString &runFolder = u"run"_s);

    Environment environment() const;
    QString runDir() const;
    QString path(const QString &relative) const { return m_root.filePath(relative); }

    // Writes `set.dll` in the run directory, GBK-compatible, from UTF-8 text.
    void putSettings(const QString &text) const;
    QString readSettings() const;

    // The main window on these folders, started and shown (offscreen in the tests).
    std::unique_ptr<MainWindow> startMainWindow() const;

private:
    QTemporaryDir m_root;
    QString m_runFolder;
};

// Fails the running test function with `message`. Where the failure can end the test function
// (a test run with GUI_TEST_MAIN, see GuiTestCase.h, or the answer given to a dialog) it ends it
// there, and this does not return; elsewhere it only records the failure, and the caller must stop.
void failTest(const QString &message);

// Runs `work` where failTest() ends it: a failure inside ends `work` and nothing more.
// Returns false when a failure ended it.
bool runStoppable(const std::function<void()> &work);

// A control of a window by its name, as a user finds it on the screen. A missing control
// fails the test (see failTest); where the test cannot be ended there, the answer is null.
template <class Control> Control *control(const QWidget &window, const char *name)
{
    auto *found = window.findChild<Control *>(QString::fromUtf8(name));
    if (!found)
        failTest(u"no control named %1 in %2"_s.arg(QString::fromUtf8(name), window.objectName()));
    return found;
}

// Logged in: the 诊断 page is shown and the pages that need a login are open.
bool loggedIn(const QWidget &window);

// Clicks the header of a page of 高级选择夹1, as a user changes pages.
void clickPage(const QWidget &window, int page);

// Runs `answer` on the next modal dialog as soon as it is open, as a user answers it. A dialog
// that has not opened within `deadline` fails the test, and the answer is dropped.
void whenDialogOpens(std::function<void(QDialog &)> answer,
                     std::chrono::milliseconds deadline = std::chrono::seconds(5));

// Drops every answer still waiting for its dialog, so that none reaches a later test function.
// Returns how many there were.
int dropDialogAnswers();

// Moves the mouse over a point of a control (its centre by default), as a pointing hand
// would: the move enters at the window and reaches whatever widget lies there.
void hover(QWidget *control, QPoint at = {});

// Presses and releases a mouse button over a point of a control (its centre by default), as
// a hand would: the press enters at the window and reaches whatever widget lies there.
void clickAt(QWidget *control, Qt::MouseButton button = Qt::LeftButton, QPoint at = {});
