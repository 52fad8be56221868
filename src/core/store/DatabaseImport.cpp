/*
 * Reads the examinations of a room's file in batches and hands each batch to the server under the
 * file's source name. The count taken first gives progress its total and ends the run before
 * anything is sent if it fails. The read callback returns false to end the run, after setting
 * either the error or the stopped flag.
 */
#include "core/store/DatabaseImport.h"

#include "core/store/ExaminationDatabase.h"
#include "core/store/ExaminationStore.h"
#include "core/store/StoreTexts.h"
#include "core/store/postgres/PostgresRecordStore.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace
{

QString openError(ExaminationDatabase::OpenResult result)
{
    switch (result) {
    case ExaminationDatabase::OpenResult::InUse:
        return StoreTexts::databaseInUse;
    case ExaminationDatabase::OpenResult::Unlockable:
        return StoreTexts::databaseUnlockable;
    // A missing file ends up here too.
    default:
        return StoreTexts::importNotADatabase;
    }
}

} // namespace

QString DatabaseImport::sourceOf(const QString &filePath)
{
    const QFileInfo file(filePath);
    const QString canonical = file.canonicalFilePath();
    // The canonical path is empty when the file does not exist. Otherwise it resolves links, so a
    // file reached by two paths keeps one source name.
    return canonical.isEmpty() ? file.absoluteFilePath() : canonical;
}

DatabaseImport::Outcome DatabaseImport::run(const QString &filePath, PostgresRecordStore &server,
                                            const Progress &progress)
{
    Outcome outcome;
    ExaminationDatabase file;
    if (const auto opened = file.open(filePath); opened != ExaminationDatabase::OpenResult::Opened) {
        outcome.error = openError(opened);
        return outcome;
    }
    // An older file is brought to this version's layout by a login to it first, which asks.
    if (file.needsUpgrade()) {
        outcome.error = StoreTexts::importNeedsUpgrade;
        return outcome;
    }
    const ExaminationStore store(file);
    outcome.inFile = store.examinationCount();
    if (outcome.inFile < 0) {
        outcome.error = StoreTexts::importUnreadable;
        return outcome;
    }
    const QString source = sourceOf(filePath);
    qint64 done = 0;
    // Asked before the first batch, so a stop here sends nothing.
    if (progress && !progress(0, outcome.inFile)) {
        outcome.stopped = true;
        return outcome;
    }
    const bool readAll = store.readExaminations(batchSize, [&](const QList<ExaminationRecord> &records) {
        QList<PostgresRecordStore::ImportedExamination> batch;
        batch.reserve(records.size());
        for (const ExaminationRecord &record : records)
            batch.append({record.number, record.examination});
        const auto added = server.importBatch(source, batch);
        if (!added) {
            outcome.error = server.lastError();
            return false;
        }
        // The two counts part on a repeated import: of 500 records read with 200 already on the
        // server, added grows by 300 but done by 500.
        outcome.added += *added;
        done += records.size();
        if (progress && !progress(done, outcome.inFile)) {
            outcome.stopped = true;
            return false;
        }
        return true;
    });
    // With neither a stop nor an error noted by the callback, the reading itself failed.
    if (!readAll && !outcome.stopped && outcome.error.isEmpty())
        outcome.error = StoreTexts::importUnreadable;
    outcome.completed = readAll;
    // Asked after a stop or failure too, since earlier batches stay on the server; an error
    // already noted is kept.
    if (const auto count = server.importedCount(source))
        outcome.onServer = *count;
    else if (outcome.error.isEmpty())
        outcome.error = server.lastError();
    return outcome;
}
