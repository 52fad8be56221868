#pragma once

#include "core/store/AuditTrail.h"
#include "core/store/Examination.h"
#include "core/store/ExaminationRecord.h"
#include "core/store/ItemIdentity.h"
#include "core/store/ItemKey.h"
#include "core/store/ItemRow.h"
#include "core/store/RecycleBin.h"
#include "core/store/StoreResults.h"
#include "core/store/TreeRows.h"

#include <QList>

#include <functional>
#include <optional>

class ExaminationDatabase;
struct sqlite3;

// The items of the open examination database: the tree, the records, saving, deleting,
// the expand flags and the counts. Every change is one transaction: it is in the file
// whole or not at all. A failed change returns nothing and leaves the file as it was.
//
// Every action names its item by identity (see ItemKey) and finds it when it runs, so an
// item that another writer moved is still the one acted on, and one it deleted is said to be
// gone, never taken for whatever now stands where it stood. Positions are the file's layout
// and show only in the rows of the tree, which is a view over the file in its order. A file
// may hold a year or month twice (an examination filed after a later one): acting on a year
// or month acts on every item of that value.
class ExaminationStore final
{
public:
    explicit ExaminationStore(ExaminationDatabase &database);

    // Every item in file order, read in one query, each with the position its key gives.
    QList<ItemRow> treeRows() const;
    // The same kept compact, what the records tree loads; nothing when the items cannot be
    // read or their positions are not 0, 1, 2, … in file order.
    std::optional<TreeRows> readTree() const;
    int recordCount() const;
    // The item of that identity as it now is (of a year or month held twice, the last); nothing
    // when there is none.
    std::optional<ItemRow> item(const ItemKey &key) const;
    // The examination of that identity; nothing when it is gone (or the key names no examination).
    std::optional<ExaminationRecord> record(const ItemKey &key) const;
    // The examination of that identity wherever it now stands; nothing when it is gone.
    std::optional<ExaminationRecord> record(const ItemIdentity &identity) const;
    // The examinations in file order, `batch` at a time; `take` returns false to stop. False when
    // the file could not be read to the end (or `take` stopped).
    using TakeExaminations = std::function<bool(const QList<ExaminationRecord> &records)>;
    bool readExaminations(int batch, const TakeExaminations &take) const;
    int examinationCount() const;
    // The record of the last item of the file.
    std::optional<ExaminationRecord> lastRecord() const;

    // Files an examination under the last year and month items when its date is of that
    // year and month, else under new ones appended at the end; names are taken without
    // spaces. Year, month, examination and every field go in together.
    std::optional<SaveResult> save(const Examination &examination);
    // A change that belongs to the save, made in its transaction with the new examination's
    // identity; it throws SqliteError to undo the whole save.
    using AlongWithSave = std::function<void(sqlite3 *db, const ItemIdentity &saved)>;
    std::optional<SaveResult> save(const Examination &examination, const AlongWithSave &alongWith);
    // Saves many examinations in one transaction, as an import does: all or none.
    bool saveAll(const QList<Examination> &examinations);
    // Removes the item with its subtree (a year or month: every item of that value), closes up
    // the positions after it and returns the parent's folder to closed. The examinations go to
    // the recycle bin (see RecycleBin).
    std::optional<DeleteResult> deleteItem(const ItemKey &key);
    // The recycle bin's entries, the last deleted first; nothing when they cannot be read.
    std::optional<QList<BinEntry>> binEntries() const;
    // Puts the entries back into the tree at their own date; returns how many went back, nothing
    // when the file could not take them (then none did).
    std::optional<int> restoreFromBin(const QList<qint64> &entries);
    // Removes for good what was deleted before `before`; returns how many were removed.
    std::optional<int> purgeBin(const QDateTime &before);

    // Stores the expand flag of a year or month, switching its folder image between
    // closed and open; returns the item as it now is, nothing when it is gone.
    std::optional<ItemRow> setExpanded(const ItemKey &key, bool expanded);

    // Examinations of the day of an examination, of a month, of a year; countFailed when the
    // count could not be made or the item is gone.
    static constexpr int countFailed = -1;
    int dayCount(const ItemKey &examination) const;
    int monthCount(const ItemKey &month) const;
    int yearCount(const ItemKey &year) const;

private:
    ExaminationDatabase &m_database;
};
