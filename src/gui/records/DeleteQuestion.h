#pragma once

class RecordStore;
class QModelIndex;
class QWidget;

// The question before a delete from the records tree: it names the patient and the date, or
// the month or year with its number of examinations. Enter answers 否.
namespace DeleteQuestion
{

// True when the physician answered 是 for the entry of the tree.
bool confirm(QWidget *window, const RecordStore &store, const QModelIndex &entry);

} // namespace DeleteQuestion
