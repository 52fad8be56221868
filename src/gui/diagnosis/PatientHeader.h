#pragma once

#include <QObject>

class PaperChoice;
class QMenu;

namespace Ui
{
class DiagnosisPage;
}

// The header row of 诊断分组框: the sex toggle, the age unit and address identifier menus, Num Lock
// for the age box, and the paper hint when the name box is pressed.
class PatientHeader final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PatientHeader)

public:
    PatientHeader(QWidget *parent, Ui::DiagnosisPage &page, PaperChoice &paper);

    QMenu *ageUnitMenu() const { return m_ageUnits; }
    void setAddressIdentifier(const QString &caption);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QMenu *makeMenu(const QString &name, const QStringList &items);
    bool onPress(QObject *watched, Qt::MouseButton button, QPoint globalPos);
    void toggleSex();

    Ui::DiagnosisPage &m_page;
    PaperChoice &m_paper;
    QWidget *m_window;
    QMenu *m_ageUnits;
    QMenu *m_addressNames;
};
