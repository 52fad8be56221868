#include "gui/diagnosis/ReferringPhysicians.h"

#include "core/settings/Preferences.h"
#include "core/text/TextNormalise.h"
#include "gui/diagnosis/PaperChoice.h"
#include "ui_DiagnosisPage.h"

#include <QLineEdit>

ReferringPhysicians::ReferringPhysicians(QObject *parent, Ui::DiagnosisPage &page,
                                         const Preferences &preferences, PaperChoice &paper)
    : QObject(parent), m_page(page), m_preferences(preferences), m_paper(paper)
{
    QComboBox *departments = m_page.送检科室组合框;
    // textEdited, not editTextChanged: a department chosen from the list is handled on its own.
    connect(departments->lineEdit(), &QLineEdit::textEdited, this, &ReferringPhysicians::departmentTyped);
    connect(departments, &QComboBox::activated, this, &ReferringPhysicians::departmentChosen);
}

void ReferringPhysicians::departmentTyped(const QString &text)
{
    const QString department = withoutSpaces(text);
    const QStringList &known = m_preferences.departments();
    if (!known.isEmpty()) {
        // Departments are settings keys: "ent" is the listed ENT.
        if (department.isEmpty() || known.contains(department, Qt::CaseInsensitive))
            loadPhysicians(department);
        else
            emptyPhysicians();
    }
    m_paper.showHint();
}

void ReferringPhysicians::departmentChosen(int index)
{
    if (index >= 0)
        loadPhysicians(m_page.送检科室组合框->itemText(index));
    m_paper.showHint();
}

void ReferringPhysicians::loadPhysicians(const QString &department)
{
    const QStringList names =
        department.isEmpty() ? QStringList() : m_preferences.referringPhysicians(department);
    emptyPhysicians();
    QComboBox *physicians = m_page.送检医师组合框;
    physicians->addItems(names);
    // Adding to an empty box selects its first item; the physician is still to be chosen.
    physicians->setCurrentIndex(-1);
    physicians->clearEditText();
}

void ReferringPhysicians::emptyPhysicians()
{
    QComboBox *physicians = m_page.送检医师组合框;
    physicians->clear();
    physicians->clearEditText();
}
