#pragma once

#include <QString>

#include <functional>

class Preferences;
class QComboBox;
class QObject;

// A combo box that shows one of the name lists follows every change of that list, whichever
// page made it: new names join at the end, removed ones leave, and the box's choice and typed
// text stay as they were.
namespace NameListBinding
{

void physicians(QObject *context, Preferences &preferences, QComboBox *box);
// `offset`: the rows the box shows before the list (the export list's "所有科").
void departments(QObject *context, Preferences &preferences, QComboBox *box, int offset = 0);
// The box shows the physicians of the department `shownDepartment` tells at the moment of the change.
void referringPhysicians(QObject *context, Preferences &preferences, QComboBox *box,
                         std::function<QString()> shownDepartment);

} // namespace NameListBinding
