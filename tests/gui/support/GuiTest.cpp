#include "GuiTest.h"

#include <QDialog>
#include <QDir>
#include <QTimer>
#include <QFile>
#include <QTabBar>
#include <QTabWidget>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QWindow>

ScratchMachine::ScratchMachine()
{
    for (const char *folder : {"run", "desktop", "documents", "temp"})
        QDir().mkpath(m_root.filePath(QString::fromLatin1(folder)));
}

Environment ScratchMachine::environment() const
{
    return Environment(m_root.filePath(QStringLiteral("run/veltrane")), m_root.filePath(QStringLiteral("desktop")),
                       m_root.filePath(QStringLiteral("documents")), m_root.filePath(QStringLiteral("temp")));
}

QString ScratchMachine::runDir() const
{
    return m_root.filePath(QStringLiteral("run"));
}

void ScratchMachine::putSettings(const QString &text) const
{
    QFile file(QDir(runDir()).filePath(QStringLiteral("set.dll")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write the scratch settings file");
    QStringEncoder encoder("GB18030");
    file.write(encoder.encode(text));
}

QString ScratchMachine::readSettings() const
{
    QFile file(QDir(runDir()).filePath(QStringLiteral("set.dll")));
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

namespace {

// A point of a control in the coordinates of the control's window, with that window.
std::pair<QWindow *, QPoint> windowPoint(QWidget *control, QPoint at)
{
    QWindow *window = control->window()->windowHandle();
    return {window, window->mapFromGlobal(control->mapToGlobal(at))};
}

} // namespace

void hover(QWidget *control, QPoint at)
{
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
    if (at.isNull())
        at = control->rect().center();
    const auto [window, point] = windowPoint(control, at);
    QTest::mouseClick(window, button, {}, point);
}

void clickPage(const QWidget &window, int page)
{
    auto *pages = control<QTabWidget>(window, "高级选择夹1");
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, Qt::NoModifier, pages->tabBar()->tabRect(page).center());
}

void whenDialogOpens(std::function<void(QDialog &)> answer)
{
    QTimer::singleShot(0, [answer] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            // Not open yet: look again once the event loop has shown it.
            whenDialogOpens(answer);
            return;
        }
        answer(*dialog);
    });
}
