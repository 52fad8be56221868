#pragma once

#include <QObject>

class PaperChoice;
class Preferences;

namespace Ui
{
class DiagnosisPage;
}

// 送检科室组合框 fills 送检医师组合框 with the referring physicians of its department; every change of
// department empties the physician, who is chosen or typed after the department.
class ReferringPhysicians final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReferringPhysicians)

public:
    ReferringPhysicians(QObject *parent, Ui::DiagnosisPage &page, const Preferences &preferences,
                        PaperChoice &paper);

private:
    void departmentTyped(const QString &text);
    void departmentChosen(int index);
    void loadPhysicians(const QString &department);
    void emptyPhysicians();

    Ui::DiagnosisPage &m_page;
    const Preferences &m_preferences;
    PaperChoice &m_paper;
};
