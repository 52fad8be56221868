#pragma once

#include <QObject>

class MainWindow;
class PaperChoice;

// 送检科室组合框 fills 送检医师组合框 with the referring physicians of its department; every change of
// department empties the physician, who is chosen or typed after the department.
class ReferringPhysicians final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReferringPhysicians)

public:
    ReferringPhysicians(MainWindow &window, PaperChoice &paper);

private:
    void departmentTyped(const QString &text);
    void departmentChosen(int index);
    void loadPhysicians(const QString &department);
    void emptyPhysicians();

    MainWindow &m_window;
    PaperChoice &m_paper;
};
