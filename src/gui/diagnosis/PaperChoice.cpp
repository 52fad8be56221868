/*
 * Lets a right click on the print button choose the report paper. The menu entries write the
 * preference and nothing else; the hint follows from the preference's change signal, so a choice
 * made elsewhere reaches the status line the same way.
 */
#include "gui/diagnosis/PaperChoice.h"

#include "core/settings/Preferences.h"

#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

using namespace Qt::StringLiterals;

PaperChoice::PaperChoice(QWidget *page, QWidget *printButton, QLabel *hintLine, Preferences &preferences)
    : QObject(page), m_hintLine(hintLine), m_preferences(preferences), m_menu(new QMenu(u"纸张右键"_s, page))
{
    m_menu->setObjectName(u"纸张右键"_s);
    connect(m_menu->addAction(u"用16开纸打印"_s), &QAction::triggered, this,
            [this] { m_preferences.setPaperA4(false); });
    connect(m_menu->addAction(u"用A4纸打印"_s), &QAction::triggered, this,
            [this] { m_preferences.setPaperA4(true); });
    // Whichever page changed the paper, the status line tells the paper now in use.
    connect(&m_preferences, &Preferences::paperChanged, this, &PaperChoice::showHint);
    printButton->installEventFilter(this);
}

void PaperChoice::showHint()
{
    m_hintLine->setText(
        m_preferences.paperA4()
            ? u"当前用A4纸打印报告，若需16开纸打印请右击<打印报告>按钮或到设置标签页进行设置。"_s
            : u"当前用16开纸打印报告，若需A4纸打印请右击<打印报告>按钮或到设置标签页进行设置。"_s);
}

bool PaperChoice::eventFilter(QObject *, QEvent *event)
{
    // The menu opens when the right button is released, at the pointer's place in screen
    // coordinates, as popup expects.
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton)
            m_menu->popup(mouse->globalPosition().toPoint());
    }
    // False passes the event on, so the button still handles its own clicks.
    return false;
}
