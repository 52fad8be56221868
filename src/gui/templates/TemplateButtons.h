#pragma once

#include <QObject>

class MainWindow;
class OrganSelection;

// 快速描述, 快速结论 and 快速备注: the drafts written from the organ selection into the three boxes.
class TemplateButtons final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TemplateButtons)

public:
    TemplateButtons(MainWindow &window, const OrganSelection &selection);

private:
    void describe();
    void conclude();
    void remark();

    MainWindow &m_window;
    const OrganSelection &m_selection;
};
