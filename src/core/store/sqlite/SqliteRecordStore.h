/*
 * Declares the RecordStore implementation that works on a local SQLite database, so callers can
 * use the common interface without knowing which store answers. It refers to a database owned
 * elsewhere and owns the PACS queue built on it. Many results are std::optional and must be tested
 * before use.
 */
#pragma once

#include "core/dicom/FilePacsQueue.h"
#include "core/store/RecordStore.h"

class ExaminationDatabase;

// The room's own examination database file behind the common interface: the records tree in
// the file's order, saves appended at its end (see ExaminationStore), the keyword index's search.
class SqliteRecordStore final : public RecordStore
{
    Q_OBJECT

public:
    explicit SqliteRecordStore(ExaminationDatabase &database, QObject *parent = nullptr);

    ExaminationDatabase &database() { return m_database; }

    bool appendsSavesAtEnd() const override { return true; }

    std::optional<TreeRows> readTree() const override;
    int recordCount() const override;
    std::optional<ItemRow> item(const ItemKey &key) const override;
    std::optional<ExaminationRecord> record(const ItemKey &key) const override;

    using RecordStore::save;
    // An override named save hides the base class's other overloads of that name; the
    // using-declaration above keeps them callable on this type.
    std::optional<SaveResult> save(const Examination &examination, bool queueForPacs) override;
    std::optional<DeleteResult> deleteItem(const ItemKey &key) override;
    std::optional<QList<BinEntry>> binEntries() const override;
    std::optional<int> restoreFromBin(const QList<qint64> &entries) override;
    std::optional<int> purgeBin(const QDateTime &before) override;
    std::optional<ItemRow> setExpanded(const ItemKey &key, bool expanded) override;

    int dayCount(const ItemKey &examination) const override;
    int monthCount(const ItemKey &month) const override;
    int yearCount(const ItemKey &year) const override;

    std::optional<QList<SearchResult>> search(const SearchCriteria &criteria) const override;
    // The exported pointer is passed on to ExportQuery as it comes, without a check here.
    std::optional<QList<QVariantList>> exportRows(const ExportFilter &filter,
                                                  QList<AuditSubject> *exported) const override;

    void setPhysician(const QString &name) override;
    bool audit(const QString &action, const QList<AuditSubject> &subjects) override;
    std::optional<QList<AuditRow>> auditRows(const QDate &from, const QDate &to) const override;
    std::optional<std::optional<AuditBreak>> checkAudit() const override;

    // The reference points into this store and must not be kept after the store is destroyed.
    PacsQueue &pacsQueue() override;

    QString lastError() const override;

private:
    // Not owned: the creator keeps the database alive for as long as this store.
    ExaminationDatabase &m_database;
    FilePacsQueue m_pacsQueue;
};
