#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class FontSizeSetting;
namespace Ui
{
class DiagnosisPage;
}
class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;

// The context menu "字体右键" of the three text boxes (the standard editing commands, font size,
// and "清空" for the box it was opened on) and the double click on a box's caption label, which
// empties that box. Emptying is an edit of the box: Ctrl+Z brings the text back.
class TextBoxCommands final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TextBoxCommands)

public:
    TextBoxCommands(QWidget *parent, Ui::DiagnosisPage &page, FontSizeSetting &fontSize);

    QMenu *contextMenu() const { return m_menu; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct TextBox {
        QPlainTextEdit *box;
        QLabel *caption;
        QAction *clear;
        bool opensOnRelease;
    };
    struct EditActions {
        QAction *cut;
        QAction *copy;
        QAction *paste;
        QAction *selectAll;
    };

    void addEditActions();
    void addBox(QPlainTextEdit *box, QLabel *caption, bool opensOnRelease);
    void popUp(const TextBox &textBox, QPoint globalPos);
    static void clear(QPlainTextEdit *box);

    QMenu *m_menu;
    EditActions m_edit{};
    // The box the menu was last opened on: the editing commands act on it.
    QPointer<QPlainTextEdit> m_target;
    QList<TextBox> m_boxes;
};
