#pragma once

#include "core/search/ExportFilter.h"
#include "core/search/SearchCriteria.h"
#include "core/search/SearchResult.h"
#include "core/store/AuditTrail.h"
#include "core/store/Examination.h"
#include "core/store/ExaminationRecord.h"
#include "core/store/ItemKey.h"
#include "core/store/ItemRow.h"
#include "core/store/RecycleBin.h"
#include "core/store/StoreResults.h"
#include "core/store/TreeRows.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>

#include <optional>

class PacsQueue;

// The examinations the workstation works on, wherever they are kept: the room's own .edb file
// (SqliteRecordStore) or the department's PostgreSQL server (PostgresRecordStore). The pages
// see only this.
//
// Every action names its item by identity (see ItemKey) and finds it when it runs; an item that
// is gone is said to be gone, never taken for whatever now stands where it stood. A failed
// action returns nothing (or countFailed), changes nothing, and lastError() says why in words
// for the physician. The tree is years, months and examinations in depth-first order; a row's
// position is its index in readTree() at the time it was read.
class RecordStore : public QObject
{
    Q_OBJECT

public:
    static constexpr int countFailed = -1;

    using QObject::QObject;
    ~RecordStore() override = default;

    // Whether a save's rows are appended at the end of the tree (the .edb file, in save order)
    // or the tree must be read again after it (the server's tree, in examination time).
    virtual bool appendsSavesAtEnd() const = 0;

    virtual std::optional<TreeRows> readTree() const = 0;
    virtual int recordCount() const = 0;
    virtual std::optional<ItemRow> item(const ItemKey &key) const = 0;
    virtual std::optional<ExaminationRecord> record(const ItemKey &key) const = 0;

    std::optional<SaveResult> save(const Examination &examination) { return save(examination, false); }
    // queueForPacs: the examination is queued for the PACS in the save's own transaction.
    virtual std::optional<SaveResult> save(const Examination &examination, bool queueForPacs) = 0;
    virtual std::optional<DeleteResult> deleteItem(const ItemKey &key) = 0;
    virtual std::optional<QList<BinEntry>> binEntries() const = 0;
    virtual std::optional<int> restoreFromBin(const QList<qint64> &entries) = 0;
    virtual std::optional<int> purgeBin(const QDateTime &before) = 0;
    // The expand flag of a year or month, with its folder picture; nothing when it is gone.
    virtual std::optional<ItemRow> setExpanded(const ItemKey &key, bool expanded) = 0;

    virtual int dayCount(const ItemKey &examination) const = 0;
    virtual int monthCount(const ItemKey &month) const = 0;
    virtual int yearCount(const ItemKey &year) const = 0;

    // The items that meet every criterion, in tree order; nothing when the search could not be
    // made. Empty criteria find nothing.
    virtual std::optional<QList<SearchResult>> search(const SearchCriteria &criteria) const = 0;
    // The export's rows (see ExportQuery); `exported` gets each examination's number and name.
    virtual std::optional<QList<QVariantList>> exportRows(const ExportFilter &filter,
                                                          QList<AuditSubject> *exported) const = 0;

    // Who acts, for the audit rows: the examining physician named on the form.
    virtual void setPhysician(const QString &name) = 0;
    // Appends audit rows for an action outside the store (print, PDF, export) in a transaction
    // of their own; false when they could not be written. The store's own changes (save,
    // delete, restore, purge) write theirs in their transaction.
    virtual bool audit(const QString &action, const QList<AuditSubject> &subjects) = 0;
    // The audit rows of the days from `from` to `to` (an invalid date leaves that end open),
    // newest first; nothing when they cannot be read.
    virtual std::optional<QList<AuditRow>> auditRows(const QDate &from, const QDate &to) const = 0;
    // The first audit row changed or removed outside the program (see AuditTrail::check).
    virtual std::optional<std::optional<AuditBreak>> checkAudit() const = 0;

    // The examinations waiting to go to the PACS, kept with these.
    virtual PacsQueue &pacsQueue() = 0;

    // Why the last action that failed failed, in words for the physician; empty when unknown.
    virtual QString lastError() const = 0;

signals:
    // Another station saved or deleted: the tree is out of date.
    void changedElsewhere();
    // The connection to the server is lost (reason in words); the store tries again by itself.
    void connectionLost(const QString &reason);
    void connectionRestored();
};
