/*
 * Changes a combo box's items while keeping its choice and typed text, which are read before the
 * change and put back after it.
 */
#include "gui/setup/ComboItems.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace ComboItems
{

void append(QComboBox *box, const QString &text)
{
    const int current = box->currentIndex();
    const QString typed = box->currentText();
    // Nothing the box shows changes, so nothing is announced.
    const QSignalBlocker quiet(box);
    box->addItem(text);
    // An empty box goes from -1 to 0 here and is set back to -1. The text follows last, since
    // changing the index can overwrite it.
    if (box->currentIndex() != current)
        box->setCurrentIndex(current);
    if (box->isEditable() && box->currentText() != typed)
        box->setEditText(typed);
}

void chooseNothing(QComboBox *box)
{
    box->setCurrentIndex(-1);
    box->clearEditText();
}

void remove(QComboBox *box, const QList<int> &rows, int offset)
{
    const QString typed = box->currentText();
    for (int row : rows) {
        // With offset 1, row 2 is item 3; removing it first leaves row 0 at item 1.
        const int item = row + offset;
        if (item < 0 || item >= box->count())
            continue;
        const bool wasCurrent = item == box->currentIndex();
        box->removeItem(item);
        if (wasCurrent)
            box->setCurrentIndex(-1);
    }
    if (box->isEditable() && box->currentText() != typed)
        box->setEditText(typed);
}

} // namespace ComboItems
