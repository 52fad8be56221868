#include "GuiTest.h"

#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTabBar>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QWindow>

using namespace Qt::StringLiterals;

ScratchMachine::ScratchMachine(const QString &runFolder) : m_runFolder(runFolder)
{
    for (const QString &folder : {runFolder, u"desktop"_s, u"documents"_s, u"temp"_s})
        QDir().mkpath(m_root.filePath(folder));
}

Environment ScratchMachine::environment() const
{
    return Environment(m_root.filePath(m_runFolder + u"/veltrane"_s), m_root.filePath(u"desktop"_s),
                       m_root.filePath(u"documents"_s), m_root.filePath(u"temp"_s));
}

QString ScratchMachine::runDir() const
{
    return m_root.filePath(m_runFolder);
}

void ScratchMachine::putSettings(const QString &text) const
{
    QFile file(QDir(runDir()).filePath(u"set.dll"_s));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write the scratch settings file");
    QStringEncoder encoder("GB18030");
    file.write(encoder.encode(text));
}

QString ScratchMachine::readSettings() const
{
    QFile file(QDir(runDir()).filePath(u"set.dll"_s));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringDecoder decoder("GB18030");
    return decoder.decode(file.readAll());
}

std::unique_ptr<MainWindow> ScratchMachine::startMainWindow() const
{
    auto window = std::make_unique<MainWindow>(environment());
    if (!window->start())
        qFatal("the scratch temp folder is locked by another window");
    return window;
}

namespace
{

// A point of a control in the coordinates of the control's window, with that window.
std::pair<QWindow *, QPoint> windowPoint(QWidget *control, QPoint at)
{
    QWindow *window = control->window()->windowHandle();
    return {window, window->mapFromGlobal(control->mapToGlobal(at))};
}

} // namespace

void hover(QWidget *control, QPoint at)
{
    if (!control)
        return; // the failed lookup is told already
    if (at.isNull())
        at = control->rect().center();
    // The hand arrives from the neighbouring pixel inside the control: the window system sends
    // no move for a pointer that is already at rest on the point.
    const auto [window, from] = windowPoint(control, at + QPoint(at.x() > 0 ? -1 : 1, 0));
    QTest::mouseMove(window, from);
    QTest::mouseMove(window, windowPoint(control, at).second);
}

void clickAt(QWidget *control, Qt::MouseButton button, QPoint at)
{
    if (!control)
        return; // the failed lookup is told already
    if (at.isNull())
        at = control->rect().center();
    const auto [window, point] = windowPoint(control, at);
    QTest::mouseClick(window, button, {}, point);
}

void clickPage(const QWidget &window, int page)
{
    auto *pages = control<QTabWidget>(window, "高级选择夹1");
    if (!pages)
        return;
    clickAt(pages->tabBar(), Qt::LeftButton, pages->tabBar()->tabRect(page).center());
}

bool loggedIn(const QWidget &window)
{
    const auto *pages = control<QTabWidget>(window, "高级选择夹1");
    return pages && pages->currentIndex() == MainWindow::Diagnosis &&
           pages->isTabEnabled(MainWindow::Knowledge);
}

namespace
{

// The thrown failure that ends a stoppable piece of work; caught by runStoppable() only.
struct TestStopped {
};

// The event-loop depth of each stoppable piece of work running, innermost last. A failure ends
// the innermost one only when no event loop of the toolkit has started since: a failure never
// unwinds through the toolkit's own code.
thread_local QList<int> stoppableLevels;

// Answers given with whenDialogOpens() belong to the generation they were given in; dropping
// them starts a new one.
int answerGeneration = 0;
int waitingAnswers = 0;

void lookForDialog(std::function<void(QDialog &)> answer, QDeadlineTimer deadline, int generation)
{
    QTimer::singleShot(0, [answer = std::move(answer), deadline, generation] {
        if (generation != answerGeneration)
            return;
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            if (deadline.hasExpired()) {
                --waitingAnswers;
                QTest::qFail("no dialog opened to be answered", __FILE__, __LINE__);
                return;
            }
            // Not open yet: look again once the event loop has shown it.
            lookForDialog(answer, deadline, generation);
            return;
        }
        --waitingAnswers;
        // A failed answer closes the dialog, so that the test goes on to its end.
        if (!runStoppable([&] { answer(*dialog); }))
            dialog->reject();
    });
}

} // namespace

void failTest(const QString &message)
{
    QTest::qFail(qPrintable(message), __FILE__, __LINE__);
    if (!stoppableLevels.isEmpty() && stoppableLevels.constLast() == QThread::currentThread()->loopLevel())
        throw TestStopped();
}

bool runStoppable(const std::function<void()> &work)
{
    stoppableLevels.append(QThread::currentThread()->loopLevel());
    bool finished = true;
    try {
        work();
    } catch (const TestStopped &) {
        finished = false;
    }
    stoppableLevels.removeLast();
    return finished;
}

void whenDialogOpens(std::function<void(QDialog &)> answer, std::chrono::milliseconds deadline)
{
    ++waitingAnswers;
    lookForDialog(std::move(answer), QDeadlineTimer(deadline), answerGeneration);
}

int dropDialogAnswers()
{
    ++answerGeneration;
    return std::exchange(waitingAnswers, 0);
}
