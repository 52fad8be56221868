/*
 * Answers the record store's calls from one SQLite database by handing the work to other classes:
 * ExaminationStore for the tree, saves, deletions and the bin, RecordSearch and ExportQuery for
 * lookups, AuditTrail for the audit log. The first three are built as temporaries for a single
 * call, so what must last between calls belongs in the shared m_database or in m_pacsQueue. Their
 * results go back unchanged, and lastError words a failure from the state of the database.
 */
#include "core/store/sqlite/SqliteRecordStore.h"

#include "core/dicom/PacsOutbox.h"
#include "core/search/ExportQuery.h"
#include "core/search/RecordSearch.h"
#include "core/store/ExaminationDatabase.h"
#include "core/store/ExaminationStore.h"
#include "core/store/StoreTexts.h"

using namespace Qt::StringLiterals;

// The database is borrowed, and the queue is built on the same one, so it must outlive this store.
SqliteRecordStore::SqliteRecordStore(ExaminationDatabase &database, QObject *parent)
    : RecordStore(parent), m_database(database), m_pacsQueue(database)
{
}

std::optional<TreeRows> SqliteRecordStore::readTree() const
{
    return ExaminationStore(m_database).readTree();
}

int SqliteRecordStore::recordCount() const
{
    return ExaminationStore(m_database).recordCount();
}

std::optional<ItemRow> SqliteRecordStore::item(const ItemKey &key) const
{
    return ExaminationStore(m_database).item(key);
}

std::optional<ExaminationRecord> SqliteRecordStore::record(const ItemKey &key) const
{
    return ExaminationStore(m_database).record(key);
}

std::optional<SaveResult> SqliteRecordStore::save(const Examination &examination, bool queueForPacs)
{
    if (!queueForPacs)
        return ExaminationStore(m_database).save(examination);
    // Taken before the save, so the callback holds its own bool and no reference to the
    // examination.
    const bool hasPicture = !examination.picture.isEmpty();
    // Queueing needs the identity of the saved item, which the save itself supplies, so it runs as
    // a callback and uses the database handle passed to it.
    return ExaminationStore(m_database)
        .save(examination, [hasPicture](sqlite3 *db, const ItemIdentity &saved) {
            PacsOutbox::queue(db, saved, hasPicture);
        });
}

PacsQueue &SqliteRecordStore::pacsQueue()
{
    return m_pacsQueue;
}

std::optional<DeleteResult> SqliteRecordStore::deleteItem(const ItemKey &key)
{
    return ExaminationStore(m_database).deleteItem(key);
}

std::optional<QList<BinEntry>> SqliteRecordStore::binEntries() const
{
    return ExaminationStore(m_database).binEntries();
}

std::optional<int> SqliteRecordStore::restoreFromBin(const QList<qint64> &entries)
{
    return ExaminationStore(m_database).restoreFromBin(entries);
}

std::optional<int> SqliteRecordStore::purgeBin(const QDateTime &before)
{
    return ExaminationStore(m_database).purgeBin(before);
}

std::optional<ItemRow> SqliteRecordStore::setExpanded(const ItemKey &key, bool expanded)
{
    return ExaminationStore(m_database).setExpanded(key, expanded);
}

int SqliteRecordStore::dayCount(const ItemKey &examination) const
{
    return ExaminationStore(m_database).dayCount(examination);
}

int SqliteRecordStore::monthCount(const ItemKey &month) const
{
    return ExaminationStore(m_database).monthCount(month);
}

int SqliteRecordStore::yearCount(const ItemKey &year) const
{
    return ExaminationStore(m_database).yearCount(year);
}

std::optional<QList<SearchResult>> SqliteRecordStore::search(const SearchCriteria &criteria) const
{
    return RecordSearch(m_database).find(criteria);
}

std::optional<QList<QVariantList>> SqliteRecordStore::exportRows(const ExportFilter &filter,
                                                                 QList<AuditSubject> *exported) const
{
    return ExportQuery(m_database).rows(filter, exported);
}

void SqliteRecordStore::setPhysician(const QString &name)
{
    m_database.setPhysician(name);
}

bool SqliteRecordStore::audit(const QString &action, const QList<AuditSubject> &subjects)
{
    return AuditTrail::record(m_database, action, subjects);
}

std::optional<QList<AuditRow>> SqliteRecordStore::auditRows(const QDate &from, const QDate &to) const
{
    return AuditTrail::rows(m_database, from, to);
}

// Two separate answers are nested here: test the outer optional before looking into the inner one,
// which alone can hold an AuditBreak.
std::optional<std::optional<AuditBreak>> SqliteRecordStore::checkAudit() const
{
    return AuditTrail::check(m_database);
}

QString SqliteRecordStore::lastError() const
{
    // Tested first, so a change from outside is reported even when the database is also closed. No
    // error is stored: the text follows the state at the time of the call.
    if (m_database.changedOutside())
        return StoreTexts::changedOutside;
    return m_database.isOpen() ? StoreTexts::databaseNotWritten : StoreTexts::databaseClosed;
}
