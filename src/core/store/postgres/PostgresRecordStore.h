#pragma once

#include "core/store/RecordStore.h"
#include "core/store/postgres/ExpandFlags.h"
#include "core/store/postgres/PostgresPacsQueue.h"
#include "core/store/postgres/ServerLink.h"

class PgConnection;
class PgError;

// The department's examinations on a PostgreSQL server, shared by every room. The tree is not
// stored: it is derived from the examination times (years, months, then examinations by time and
// id), so two rooms saving at once never contend for positions. An examination is named by its
// id (bigserial, never given again); a deleted one waits in the recycle bin (deleted_at set)
// until purged. Every change is one transaction and tells the other stations (NOTIFY), whose
// stores say changedElsewhere(). Which years and months are shown open is this station's own.
class PostgresRecordStore final : public RecordStore
{
    Q_OBJECT

public:
    // stationFolder: where this station keeps what is its own (the expand flags of years and months).
    explicit PostgresRecordStore(const QString &stationFolder, QObject *parent = nullptr);

    // address: anything libpq takes as conninfo ("postgresql://host:port/dbname?sslmode=require",
    // "service=name"). An empty password leaves libpq to find one (~/.pgpass, the service file).
    // False with lastError() when the server cannot be reached, refuses the login, or the
    // database is not one of this program.
    bool open(const QString &address, const QString &password);
    void close();
    bool isOpen() const;

    // The import of a room's file: one batch in one transaction, skipping every examination
    // already imported from that source (by source file and serial number); returns how many
    // were inserted.
    struct ImportedExamination {
        int sourceNumber = 0;
        Examination examination;
    };
    std::optional<int> importBatch(const QString &sourceFile, const QList<ImportedExamination> &batch);
    // How many examinations from that source are in the records (not in the bin).
    std::optional<qint64> importedCount(const QString &sourceFile) const;

    bool appendsSavesAtEnd() const override { return false; }

    std::optional<TreeRows> readTree() const override;
    int recordCount() const override;
    std::optional<ItemRow> item(const ItemKey &key) const override;
    std::optional<ExaminationRecord> record(const ItemKey &key) const override;

    using RecordStore::save;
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
    std::optional<QList<QVariantList>> exportRows(const ExportFilter &filter,
                                                  QList<AuditSubject> *exported) const override;

    void setPhysician(const QString &name) override { m_physician = name; }
    bool audit(const QString &action, const QList<AuditSubject> &subjects) override;
    std::optional<QList<AuditRow>> auditRows(const QDate &from, const QDate &to) const override;
    std::optional<std::optional<AuditBreak>> checkAudit() const override;

    PacsQueue &pacsQueue() override { return m_pacsQueue; }

    QString lastError() const override { return m_error; }

private:
    // The outbox shares the connection, its failures and their words.
    friend class PostgresPacsQueue;

    // Runs a reading on the connection; nothing (and lastError) when it cannot.
    template <typename T, typename Read> std::optional<T> reading(const Read &read) const;
    // Runs a change in one transaction that tells the other stations; nothing when it fails.
    template <typename T, typename Change> std::optional<T> changing(const Change &change);
    bool ready() const;
    void failed(const PgError &error, const QString &text) const;

    std::optional<ItemRow> folderRow(PgConnection &connection, const ItemKey &key) const;
    int countIn(const ItemKey &key) const;

    QString m_stationFolder;
    // The server as the audit rows name it (the address without a password); who acts.
    QString m_auditedAddress;
    QString m_physician;
    ExpandFlags m_flags;
    mutable ServerLink m_link;
    mutable QString m_error;
    PostgresPacsQueue m_pacsQueue{*this};
};
