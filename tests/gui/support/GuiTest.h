#pragma once

#include "gui/app/MainWindow.h"
#include "gui/diagnosis/DiagnosisPage.h"
#include "gui/login/LoginPage.h"
#include "gui/records/RecordsPage.h"
#include "gui/setup/SetupPage.h"
#include "core/platform/Environment.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

class QDialog;

// A machine of scratch folders for one test: run directory, desktop, documents and temp,
// all inside a temporary folder that is removed afterwards. Nothing touches the real home.
class ScratchMachine final
{
public:
    ScratchMachine();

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
};

// A control of a window by its name, as a user finds it on the screen. Fails the test
// when there is none.
template <class Control>
Control *control(const QWidget &window, const char *name)
{
    auto *found = window.findChild<Control *>(QString::fromUtf8(name));
    if (!found)
        qWarning("no control named %s", name);
    return found;
}

// Clicks the header of a page of 高级选择夹1, as a user changes pages.
void clickPage(const QWidget &window, int page);

// Runs `answer` on the next modal dialog as soon as it is open, as a user answers it.
void whenDialogOpens(std::function<void(QDialog &)> answer);

// Moves the mouse over a point of a control (its centre by default), as a pointing hand
// would: the move enters at the window and reaches whatever widget lies there.
void hover(QWidget *control, QPoint at = {});

// Presses and releases a mouse button over a point of a control (its centre by default), as
// a hand would: the press enters at the window and reaches whatever widget lies there.
void clickAt(QWidget *control, Qt::MouseButton button = Qt::LeftButton, QPoint at = {});
