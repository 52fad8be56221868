/*
 * Switches the report paper from a context menu on the print button. The event filter pops up the
 * menu on a right-button release, and its actions call choose(), which brings the setting, the
 * combo box and the window's state into line and then rewrites the hint.
 */
#include "gui/findings/PaperChoice.h"

#include "gui/app/MainWindow.h"
#include "ui_DiagnosisPage.h"
#include "ui_MainWindow.h"
#include "ui_SetupPage.h"

#include <QMenu>
#include <QMouseEvent>

PaperChoice::PaperChoice(MainWindow &window)
    : QObject(&window), m_window(window), m_menu(new QMenu(QStringLiteral("纸张右键"), &window))
{
    m_menu->setObjectName(QStringLiteral("纸张右键"));
    connect(m_menu->addAction(QStringLiteral("用16开纸打印")), &QAction::triggered, this,
            [this] { choose(false); });
    connect(m_menu->addAction(QStringLiteral("用A4纸打印")), &QAction::triggered, this,
            [this] { choose(true); });
    window.diagnosisForm().打印诊断报告按钮->installEventFilter(this);
}

void PaperChoice::choose(bool a4)
{
    // 16开 is the empty value, never "0".
    m_window.settings().setText(Keys::paperA4, a4 ? QStringLiteral("1") : QString());
    // The combo box lists 16开 at index 0 and A4 at index 1.
    m_window.setupForm().报告单纸张组合框->setCurrentIndex(a4 ? 1 : 0);
    // showHint() takes the paper from the state, so this has to come before it.
    m_window.state().paperA4 = a4;
    showHint();
}

void PaperChoice::showHint()
{
    m_window.frameForm().提示透明标签->setText(
        m_window.state().paperA4
            ? QStringLiteral("当前用A4纸打印报告，若需16开纸打印请右击<打印报告>按钮或到设置标签页进行设置。")
            : QStringLiteral(
                  "当前用16开纸打印报告，若需A4纸打印请右击<打印报告>按钮或到设置标签页进行设置。"));
}

bool PaperChoice::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton)
            m_menu->popup(mouse->globalPosition().toPoint());
    }
    // The event is only watched: false passes it on, and the button still reacts to its clicks.
    return false;
}
