#include "core/setup/StaffLists.h"

#include "core/app/WorkstationState.h"
#include "core/settings/Settings.h"
#include "core/settings/SettingsName.h"
#include "core/settings/TextList.h"
#include "core/text/TextNormalise.h"

namespace
{

using Change = StaffLists::Change;
using Outcome = StaffLists::Outcome;

// The checks every added name passes before it reaches the file.
Change checkedName(const QString &typed)
{
    Change change;
    change.name = withoutSpaces(typed);
    if (change.name.isEmpty())
        change.outcome = Outcome::EmptyName;
    else if (!SettingsName::isStorable(change.name))
        change.outcome = Outcome::Refused;
    return change;
}

// Removes every occurrence of `name`, the last first, and tells which rows left. A list the
// file holds twice over (edited by hand) keeps no copy that the file no longer has.
QList<int> removeAll(QStringList &names, const QString &name)
{
    QList<int> rows;
    for (qsizetype row = names.lastIndexOf(name); row >= 0; row = names.lastIndexOf(name, row - 1)) {
        names.removeAt(row);
        rows.append(int(row));
        if (row == 0)
            break;
    }
    return rows;
}

} // namespace

StaffLists::StaffLists(WorkstationState &state, Settings &settings) : m_state(state), m_settings(settings) {}

Change StaffLists::addPhysician(const QString &typed)
{
    Change change = checkedName(typed);
    if (change.outcome != Outcome::Done)
        return change;
    if (m_state.physicians.contains(change.name)) {
        change.outcome = Outcome::AlreadyListed;
        return change;
    }
    m_state.physiciansValue = TextList::append(m_state.physiciansValue, change.name);
    m_settings.setText(Keys::physicians, m_state.physiciansValue);
    m_state.physicians.append(change.name);
    return change;
}

Change StaffLists::removePhysician(const QString &typed)
{
    Change change;
    change.name = withoutSpaces(typed);
    if (change.name.isEmpty()) {
        change.outcome = Outcome::EmptyName;
        return change;
    }
    change.removedRows = removeAll(m_state.physicians, change.name);
    if (change.removedRows.isEmpty()) {
        change.outcome = Outcome::NotListed;
        return change;
    }
    m_state.physiciansValue = TextList::remove(m_state.physiciansValue, change.name);
    m_settings.setText(Keys::physicians, m_state.physiciansValue);
    return change;
}

Change StaffLists::addDepartment(const QString &typed)
{
    Change change = checkedName(typed);
    if (change.outcome != Outcome::Done)
        return change;
    // Keys of the settings file are one key whatever the case of their letters: 内科A and 内科a
    // would share one line, and the second would empty the physicians of the first.
    if (m_state.departments.contains(change.name, Qt::CaseInsensitive)) {
        change.outcome = Outcome::AlreadyListed;
        return change;
    }
    m_state.departments.append(change.name);
    m_settings.setDepartmentPhysicians(change.name, QString());
    return change;
}

Change StaffLists::removeDepartment(const QString &typed)
{
    Change change;
    change.name = withoutSpaces(typed);
    if (change.name.isEmpty()) {
        change.outcome = Outcome::EmptyName;
        return change;
    }
    change.removedRows = removeAll(m_state.departments, change.name);
    if (change.removedRows.isEmpty()) {
        change.outcome = Outcome::NotListed;
        return change;
    }
    // The department's physicians leave with its line.
    m_settings.removeDepartment(change.name);
    return change;
}

QStringList StaffLists::referringPhysicians(const QString &department) const
{
    return TextList::split(m_settings.departmentPhysicians(department));
}

Change StaffLists::addReferringPhysician(const QString &department, const QString &typed)
{
    if (department.isEmpty() || !m_state.departments.contains(department))
        return {Outcome::NoDepartment, {}, {}};
    Change change = checkedName(typed);
    if (change.outcome != Outcome::Done)
        return change;
    const QString value = m_settings.departmentPhysicians(department);
    if (TextList::split(value).contains(change.name)) {
        change.outcome = Outcome::AlreadyListed;
        return change;
    }
    m_settings.setDepartmentPhysicians(department, TextList::append(value, change.name));
    return change;
}

Change StaffLists::removeReferringPhysician(const QString &department, const QString &typed)
{
    if (department.isEmpty() || !m_state.departments.contains(department))
        return {Outcome::NoDepartment, {}, {}};
    Change change;
    change.name = withoutSpaces(typed);
    if (change.name.isEmpty()) {
        change.outcome = Outcome::EmptyName;
        return change;
    }
    const QString value = m_settings.departmentPhysicians(department);
    QStringList names = TextList::split(value);
    change.removedRows = removeAll(names, change.name);
    if (change.removedRows.isEmpty()) {
        change.outcome = Outcome::NotListed;
        return change;
    }
    m_settings.setDepartmentPhysicians(department, TextList::remove(value, change.name));
    return change;
}
