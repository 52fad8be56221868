#pragma once

#include <QList>
#include <QObject>

class FontSizeSetting;
namespace Ui
{
class DiagnosisPage;
}
class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;

// The context menu "字体右键" of the three text boxes (font size, and "清空" for the box it was
// opened on) and the double click on a box's caption label, which empties that box.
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

    void addBox(QPlainTextEdit *box, QLabel *caption, bool opensOnRelease);
    void popUp(const TextBox &textBox, QPoint globalPos);

    QMenu *m_menu;
    QList<TextBox> m_boxes;
};
