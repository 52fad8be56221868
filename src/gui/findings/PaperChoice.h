#pragma once

#include <QObject>

class MainWindow;
class QMenu;

// The report paper: the menu "纸张右键" that a right click on the print button pops up, and the
// hint on the status line that tells which paper is in use.
class PaperChoice final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PaperChoice)

public:
    explicit PaperChoice(MainWindow &window);

    void choose(bool a4);
    void showHint();
    QMenu *menu() const { return m_menu; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MainWindow &m_window;
    QMenu *m_menu;
};
