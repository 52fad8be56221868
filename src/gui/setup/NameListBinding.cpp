#include "gui/setup/NameListBinding.h"

#include "core/settings/Preferences.h"
#include "gui/setup/ComboItems.h"

#include <QComboBox>

namespace
{

// Departments are settings keys: one department whatever the case of its letters.
bool sameDepartment(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

namespace NameListBinding
{

void physicians(QObject *context, Preferences &preferences, QComboBox *box)
{
    QObject::connect(&preferences, &Preferences::physicianAdded, context,
                     [box](const QString &name) { ComboItems::append(box, name); });
    QObject::connect(&preferences, &Preferences::physiciansRemoved, context,
                     [box](const QList<int> &rows) { ComboItems::remove(box, rows); });
}

void departments(QObject *context, Preferences &preferences, QComboBox *box, int offset)
{
    QObject::connect(&preferences, &Preferences::departmentAdded, context,
                     [box](const QString &department) { ComboItems::append(box, department); });
    QObject::connect(
        &preferences, &Preferences::departmentRemoved, context,
        [box, offset](const QString &, const QList<int> &rows) { ComboItems::remove(box, rows, offset); });
}

void referringPhysicians(QObject *context, Preferences &preferences, QComboBox *box,
                         std::function<QString()> shownDepartment)
{
    QObject::connect(&preferences, &Preferences::referringPhysicianAdded, context,
                     [box, shownDepartment](const QString &department, const QString &name) {
                         if (sameDepartment(shownDepartment(), department))
                             ComboItems::append(box, name);
                     });
    QObject::connect(&preferences, &Preferences::referringPhysiciansRemoved, context,
                     [box, shownDepartment](const QString &department, const QList<int> &rows) {
                         if (sameDepartment(shownDepartment(), department))
                             ComboItems::remove(box, rows);
                     });
}

} // namespace NameListBinding
