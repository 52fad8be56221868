/*
 * Gives the three report text boxes one shared context menu and lets a double click on a caption
 * empty its box. The constructor builds the menu and registers a record per box; the event filter
 * matches the watched widget against those records and either empties the box or opens the menu.
 * Opening stores the target box and sets the entries' state, so the editing commands, triggered
 * later, know where to act.
 */
#include "gui/templates/TextBoxCommands.h"

#include "core/templates/Remarks.h"
#include "gui/diagnosis/FontSizeSetting.h"
#include "gui/templates/EditBoxText.h"
#include "ui_DiagnosisPage.h"

#include <QMenu>
#include <QMouseEvent>

using namespace Qt::StringLiterals;

TextBoxCommands::TextBoxCommands(QWidget *parent, Ui::DiagnosisPage &page, FontSizeSetting &fontSize)
    : QObject(parent), m_menu(new QMenu(u"字体右键"_s, parent))
{
    m_menu->setObjectName(u"字体右键"_s);
    addEditActions();
    m_menu->addSeparator();
    fontSize.addSubmenu(m_menu);
    addBox(page.超声所见编辑框, page.超声所见透明标签, false);
    addBox(page.超声提示编辑框, page.超声提示透明标签, false);
    addBox(page.备注编辑框, page.备注透明标签, true);
}

void TextBoxCommands::addEditActions()
{
    const auto add = [this](const QString &text, QKeySequence::StandardKey keys,
                            void (QPlainTextEdit::*command)()) {
        QAction *action = m_menu->addAction(text);
        // The keys are the box's own; the menu shows them.
        action->setShortcut(keys);
        // With this context the shortcut fires only while a widget holding the action has the
        // focus, so it does not compete with the box for the key.
        action->setShortcutContext(Qt::WidgetShortcut);
        connect(action, &QAction::triggered, this, [this, command] {
            if (m_target)
                (m_target->*command)();
        });
        return action;
    };
    m_edit.cut = add(u"剪切"_s, QKeySequence::Cut, &QPlainTextEdit::cut);
    m_edit.copy = add(u"复制"_s, QKeySequence::Copy, &QPlainTextEdit::copy);
    m_edit.paste = add(u"粘贴"_s, QKeySequence::Paste, &QPlainTextEdit::paste);
    m_menu->addSeparator();
    m_edit.selectAll = add(u"全选"_s, QKeySequence::SelectAll, &QPlainTextEdit::selectAll);
}

void TextBoxCommands::addBox(QPlainTextEdit *box, QLabel *caption, bool opensOnRelease)
{
    // Each box gets its own entry of this text, hidden at first; popUp() shows at most the one
    // that belongs to the box it opens on.
    QAction *clearAction = m_menu->addAction(u"清空"_s);
    clearAction->setVisible(false);
    connect(clearAction, &QAction::triggered, box, [box] { clear(box); });
    // The box's own menu would stand in the way of "字体右键".
    box->setContextMenuPolicy(Qt::NoContextMenu);
    box->viewport()->installEventFilter(this);
    caption->installEventFilter(this);
    // A caption reaches a few pixels into the boxes; there the boxes keep their clicks.
    caption->lower();
    m_boxes.append({box, caption, clearAction, opensOnRelease});
}

bool TextBoxCommands::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    for (const TextBox &textBox : std::as_const(m_boxes)) {
        if (watched == textBox.caption && type == QEvent::MouseButtonDblClick) {
            clear(textBox.box);
            return true;
        }
        if (watched != textBox.box->viewport())
            continue;
        const QEvent::Type opening =
            textBox.opensOnRelease ? QEvent::MouseButtonRelease : QEvent::MouseButtonPress;
        // The cast holds only for mouse events. The type test stands first in the condition, so
        // button() is not read from another kind of event.
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (type == opening && mouse->button() == Qt::RightButton)
            popUp(textBox, mouse->globalPosition().toPoint());
    }
    return false;
}

void TextBoxCommands::popUp(const TextBox &textBox, QPoint globalPos)
{
    QPlainTextEdit *box = textBox.box;
    m_target = box;
    const bool selected = box->textCursor().hasSelection();
    m_edit.cut->setEnabled(selected && !box->isReadOnly());
    m_edit.copy->setEnabled(selected);
    m_edit.paste->setEnabled(box->canPaste());
    m_edit.selectAll->setEnabled(!box->document()->isEmpty());
    // The boxes are told apart by the address of their record. textBox must therefore be an
    // element of m_boxes itself, as eventFilter() passes it; a copy would match none and leave
    // every 清空 hidden.
    for (const TextBox &other : std::as_const(m_boxes))
        other.clear->setVisible(&other == &textBox && Remarks::canClear(other.box->toPlainText()));
    m_menu->popup(globalPos);
}

void TextBoxCommands::clear(QPlainTextEdit *box)
{
    EditBoxText::clear(box);
    // Ctrl+Z reaches the box that was emptied, and the next words are typed into it.
    box->setFocus(Qt::OtherFocusReason);
}
