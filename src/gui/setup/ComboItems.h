#pragma once

#include <QList>
#include <QString>

class QComboBox;

// Items joining and leaving a combo box without choosing anything on their own: the toolkit
// selects the first item added to an empty box and the next one when the current item goes,
// but a list changed on the 设置 page leaves every box's choice and typed text as they were.
namespace ComboItems
{

void append(QComboBox *box, const QString &text);
// Filling a box chooses its first item; a department or physician is still to be chosen.
void chooseNothing(QComboBox *box);
// Removes the rows (from 0, last first) of the list the box shows from `offset` on. A box whose
// current item goes is left with nothing chosen.
void remove(QComboBox *box, const QList<int> &rows, int offset = 0);

} // namespace ComboItems
