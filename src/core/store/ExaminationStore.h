#pragma once

#include "core/store/AuditTrail.h"
#include "core/store/Examination.h"
#include "core/store/ExaminationRecord.h"
#include "core/store/ItemIdentity.h"
#include "core/store/ItemRow.h"
#include "core/store/RecycleBin.h"
#include "core/store/TreeRows.h"

#include <QList>

#include <functional>
#include <optional>

class ExaminationDatabase;
struct sqlite3;

// Where saving filed an examination, and which tree entries it added.
struct SaveResult {
    int yearPosition = -1;
    int monthPosition = -1;
    int examinationPosition = -1;
    bool yearAdded = false;
    bool monthAdded = false;
};

// What a delete removed and which entry the tree selects next (-1 when none is left).
struct DeleteResult {
    int first = -1;
    int last = -1;
    int newCurrent = -1;
    // Nothing was removed: the position holds another item than the one expected.
    bool itemMoved = false;
};

// The items of the open examination database: the tree, the records, saving, deleting,
// the expand flags and the counts. Every change is one transaction: it is in the file
// whole or not at all. A failed change returns nothing and leaves the file as it was.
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
    std::optional<ItemRow> item(int position) const;
    std::optional<ExaminationRecord> record(int position) const;
    std::optional<ExaminationRecord> lastRecord() const;

    // The position of the last record of the item's subtree (the item itself when it has
    // no descendants); -1 when there is no such item.
    int subtreeEnd(int position) const;

    // Appends one item at the end of the file under parent (-1 for a year).
    std::optional<int> appendItem(int parent, const QString &name, int image);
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
    // Removes the item with its subtree, closes up the positions after it and returns the
    // parent's folder to closed. With `expected`, only when the position still holds that
    // item; otherwise nothing is removed and the result says so.
    std::optional<DeleteResult> deleteSubtree(int position,
                                              const std::optional<ItemIdentity> &expected = std::nullopt);
    // The recycle bin: a delete moves the examinations of the subtree there (see RecycleBin).
    // Its entries, the last deleted first; nothing when they cannot be read.
    std::optional<QList<BinEntry>> binEntries() const;
    // Puts the entries back into the tree at their own date; returns how many went back, nothing
    // when the file could not take them (then none did).
    std::optional<int> restoreFromBin(const QList<qint64> &entries);
    // Removes for good what was deleted before `before`; returns how many were removed.
    std::optional<int> purgeBin(const QDateTime &before);

    // Stores the expand flag of a year or month, switching its folder image between
    // closed and open; returns the item as it now is.
    std::optional<ItemRow> setExpanded(int position, bool expanded);

    // Examinations of the day of an examination item, of a month item, of a year item;
    // countFailed when the count could not be made.
    static constexpr int countFailed = -1;
    int dayCount(int examinationPosition) const;
    int monthCount(int monthPosition) const;
    int yearCount(int yearPosition) const;

    // The examination of that identity wherever it now stands; nothing when it is gone.
    std::optional<ExaminationRecord> record(const ItemIdentity &identity) const;

private:
    ExaminationDatabase &m_database;
};
