/*
 * Checks a typed name and then changes one of three lists through the preferences: physicians,
 * departments, or the physicians of one department. The methods that change a list share one
 * order: tidy the name, compare it with the list, write, and report the first obstacle as the
 * outcome. The preferences are touched last, so an outcome other than Done or NotWritten means
 * that no write was tried. Names are compared without regard to the case of their letters.
 */
#include "core/setup/StaffLists.h"

#include "core/settings/Preferences.h"
#include "core/settings/SettingsName.h"
#include "core/text/TextNormalise.h"

namespace
{

using Change = StaffLists::Change;
using Outcome = StaffLists::Outcome;

// The checks every added name passes before it reaches the file.
Change checkedName(const QString &typed)
{
    Change change;
    // Spaces go before the test for emptiness, so a text of nothing but spaces is an EmptyName.
    // The outcome stays Done when both checks pass, which is what the callers test for.
    change.name = withoutSpaces(typed);
    if (change.name.isEmpty())
        change.outcome = Outcome::EmptyName;
    else if (!SettingsName::isStorable(change.name))
        change.outcome = Outcome::Refused;
    return change;
}

} // namespace

StaffLists::StaffLists(Preferences &preferences) : m_preferences(preferences) {}

Change StaffLists::addPhysician(const QString &typed)
{
    Change change = checkedName(typed);
    if (change.outcome != Outcome::Done)
        return change;
    // With "Wang" in the list, "wang" is AlreadyListed.
    if (m_preferences.physicians().contains(change.name, Qt::CaseInsensitive)) {
        change.outcome = Outcome::AlreadyListed;
        return change;
    }
    if (!m_preferences.addPhysician(change.name))
        change.outcome = Outcome::NotWritten;
    return change;
}

// Skips isStorable(), unlike adding: a name that is already in the list can be removed even if it
// would be refused today.
Change StaffLists::removePhysician(const QString &typed)
{
    Change change;
    change.name = withoutSpaces(typed);
    if (change.name.isEmpty()) {
        change.outcome = Outcome::EmptyName;
        return change;
    }
    if (!m_preferences.physicians().contains(change.name, Qt::CaseInsensitive)) {
        change.outcome = Outcome::NotListed;
        return change;
    }
    change.removedRows = m_preferences.removePhysician(change.name);
    // The name was found in the list just above, so no removed rows can only mean that the write
    // failed. The rows come last first, so a caller can delete them one by one without shifting
    // those still to go.
    if (change.removedRows.isEmpty())
        change.outcome = Outcome::NotWritten;
    return change;
}

Change StaffLists::addDepartment(const QString &typed)
{
    Change change = checkedName(typed);
    if (change.outcome != Outcome::Done)
        return change;
    // Keys of the settings file are one key whatever the case of their letters: 内科A and 内科a
    // would share one line, and the second would empty the physicians of the first.
    if (m_preferences.departments().contains(change.name, Qt::CaseInsensitive)) {
        change.outcome = Outcome::AlreadyListed;
        return change;
    }
    // The name becomes a key in the settings file, which is why checkedName() must have refused
    // "=" and the other structural characters by now.
    if (!m_preferences.addDepartment(change.name))
        change.outcome = Outcome::NotWritten;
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
    // Departments are matched as they are when added, so a name typed in another letter case still
    // finds its entry.
    if (!m_preferences.departments().contains(change.name, Qt::CaseInsensitive)) {
        change.outcome = Outcome::NotListed;
        return change;
    }
    change.removedRows = m_preferences.removeDepartment(change.name);
    if (change.removedRows.isEmpty())
        change.outcome = Outcome::NotWritten;
    return change;
}

QStringList StaffLists::referringPhysicians(const QString &department) const
{
    return m_preferences.referringPhysicians(department);
}

Change StaffLists::addReferringPhysician(const QString &department, const QString &typed)
{
    // The department is compared as given, without removing spaces. This test comes before the
    // name is looked at, so with no valid department the result carries an empty name whatever was
    // typed.
    if (department.isEmpty() || !m_preferences.departments().contains(department, Qt::CaseInsensitive))
        return {Outcome::NoDepartment, {}, {}};
    Change change = checkedName(typed);
    if (change.outcome != Outcome::Done)
        return change;
    // Looks in this department's list alone: the same name may stand under several departments.
    if (m_preferences.referringPhysicians(department).contains(change.name, Qt::CaseInsensitive)) {
        change.outcome = Outcome::AlreadyListed;
        return change;
    }
    if (!m_preferences.addReferringPhysician(department, change.name))
        change.outcome = Outcome::NotWritten;
    return change;
}

Change StaffLists::removeReferringPhysician(const QString &department, const QString &typed)
{
    // The same guard as for adding: without it a missing department would look like an empty list
    // and be reported as NotListed.
    if (department.isEmpty() || !m_preferences.departments().contains(department, Qt::CaseInsensitive))
        return {Outcome::NoDepartment, {}, {}};
    Change change;
    change.name = withoutSpaces(typed);
    if (change.name.isEmpty()) {
        change.outcome = Outcome::EmptyName;
        return change;
    }
    if (!m_preferences.referringPhysicians(department).contains(change.name, Qt::CaseInsensitive)) {
        change.outcome = Outcome::NotListed;
        return change;
    }
    // As with the other lists, an empty result here is read as a failed write, because the name
    // was found a moment ago.
    change.removedRows = m_preferences.removeReferringPhysician(department, change.name);
    if (change.removedRows.isEmpty())
        change.outcome = Outcome::NotWritten;
    return change;
}
