#pragma once

#include <QHash>
#include <QObject>

#include <functional>

class QLabel;
class QTabWidget;
class QWidget;

// The hover hints of the status line 提示透明标签: moving the mouse over a control writes
// what the control does; moving over the larger containers clears the line. Other parts
// of the window write their own messages into the same label, which keeps its text until
// the next hint.
class StatusHints final : public QObject
{
    Q_OBJECT

public:
    using PaperIsA4 = std::function<bool()>;

    StatusHints(QWidget *window, QLabel *line, QTabWidget *pages, PaperIsA4 paperIsA4);

    // The hint of a control, composed at the moment of the move; empty for no hint.
    QString hintFor(const QWidget *control) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    QLabel *m_line;
    QTabWidget *m_pages;
    PaperIsA4 m_paperIsA4;
    QWidget *m_addressLabel = nullptr;
    QHash<QString, QString> m_fixedHints;
};
