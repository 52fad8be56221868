#include "gui/records/DeleteQuestion.h"

#include "core/store/DeleteQuestions.h"
#include "core/store/RecordStore.h"
#include "core/store/StoreTexts.h"
#include "gui/platform/MessageBox.h"
#include "gui/records/RecordsTree.h"

#include <QModelIndex>

using namespace Qt::StringLiterals;

namespace
{

QString nameOf(const QModelIndex &entry)
{
    return entry.data().toString();
}

// Where the tree files an examination: its year, its month and the day its entry begins with.
QString filedDate(const QModelIndex &entry)
{
    const QString day = nameOf(entry).section(u"—"_s, 0, 0);
    return nameOf(entry.parent().parent()) + nameOf(entry.parent()) + day + u"日"_s;
}

QString question(const RecordStore &store, const QModelIndex &entry)
{
    const auto key = entry.data(RecordsTree::keyRole).value<ItemKey>();
    // The patient the physician pointed at, as the tree shows them: should another program have
    // deleted them meanwhile, the delete itself finds out and removes nobody.
    if (entry.data(RecordsTree::imageRole).toInt() < 4)
        return DeleteQuestions::examination(nameOf(entry).section(u"—"_s, 1), filedDate(entry));
    if (entry.parent().isValid())
        return DeleteQuestions::month(nameOf(entry.parent()), nameOf(entry), store.monthCount(key));
    return DeleteQuestions::year(nameOf(entry), store.yearCount(key));
}

} // namespace

bool DeleteQuestion::confirm(QWidget *window, const RecordStore &store, const QModelIndex &entry)
{
    return MessageBox::ask(window, StoreTexts::deleteQuestionTitle, question(store, entry),
                           MessageBox::Answer::No);
}
