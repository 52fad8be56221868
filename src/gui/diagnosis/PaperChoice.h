#pragma once

#include <QObject>

class Preferences;
class QLabel;
class QMenu;
class QWidget;

// The report paper: the menu "纸张右键" that a right click on the print button pops up, and the
// hint on the status line that tells which paper is in use.
class PaperChoice final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PaperChoice)

public:
    PaperChoice(QWidget *page, QWidget *printButton, QLabel *hintLine, Preferences &preferences);

    void showHint();
    QMenu *menu() const { return m_menu; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_hintLine;
    Preferences &m_preferences;
    QMenu *m_menu;
};
