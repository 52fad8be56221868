#pragma once

#include "core/store/RecordStore.h"

#include <QString>

#include <memory>

// Opens the department server's examinations at `address` (see DatabaseAddress), with the
// password typed at login or, when it is empty, libpq's own (~/.pgpass, the service file).
// stationFolder keeps what is this station's own (the expand flags). Nothing, with the reason
// in words in `error`, when the server cannot be reached or refuses.
std::unique_ptr<RecordStore> openServerStore(const QString &address, const QString &password,
                                             const QString &stationFolder, QString *error);
