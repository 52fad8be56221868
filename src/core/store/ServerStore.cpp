/*
 * Hands the caller a PostgreSQL store only once it has opened.
 */
#include "core/store/ServerStore.h"

#include "core/store/postgres/PostgresRecordStore.h"

std::unique_ptr<RecordStore> openServerStore(const QString &address, const QString &password,
                                             const QString &stationFolder, QString *error)
{
    auto store = std::make_unique<PostgresRecordStore>(stationFolder);
    if (store->open(address, password))
        return store;
    // Read before returning, which destroys the failed store; error may be null.
    if (error)
        *error = store->lastError();
    return nullptr;
}
