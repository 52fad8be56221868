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
    fontSize.addSubmenu(m_menu);
    addBox(page.超声所见编辑框, page.超声所见透明标签, false);
    addBox(page.超声提示编辑框, page.超声提示透明标签, false);
    addBox(page.备注编辑框, page.备注透明标签, true);
}

void TextBoxCommands::addBox(QPlainTextEdit *box, QLabel *caption, bool opensOnRelease)
{
    QAction *clear = m_menu->addAction(u"清空"_s);
    clear->setVisible(false);
    connect(clear, &QAction::triggered, box, [box] { EditBoxText::write(box, QString()); });
    // The box's own menu would stand in the way of "字体右键".
    box->setContextMenuPolicy(Qt::NoContextMenu);
    box->viewport()->installEventFilter(this);
    caption->installEventFilter(this);
    // A caption reaches a few pixels into the boxes; there the boxes keep their clicks.
    caption->lower();
    m_boxes.append({box, caption, clear, opensOnRelease});
}

bool TextBoxCommands::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    for (const TextBox &textBox : std::as_const(m_boxes)) {
        if (watched == textBox.caption && type == QEvent::MouseButtonDblClick) {
            EditBoxText::write(textBox.box, QString());
            return true;
        }
        if (watched != textBox.box->viewport())
            continue;
        const QEvent::Type opening =
            textBox.opensOnRelease ? QEvent::MouseButtonRelease : QEvent::MouseButtonPress;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (type == opening && mouse->button() == Qt::RightButton)
            popUp(textBox, mouse->globalPosition().toPoint());
    }
    return false;
}

void TextBoxCommands::popUp(const TextBox &textBox, QPoint globalPos)
{
    for (const TextBox &other : std::as_const(m_boxes))
        other.clear->setVisible(&other == &textBox && Remarks::canClear(other.box->toPlainText()));
    m_menu->popup(globalPos);
}
