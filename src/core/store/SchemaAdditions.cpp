#include "core/store/SchemaAdditions.h"

#include "core/dicom/PacsOutbox.h"
#include "core/store/SqliteConnection.h"

#include <functional>

namespace SchemaAdditions
{

void apply(SqliteConnection &connection)
{
    // One line per addition; a new one goes at the end.
    const std::function<void(SqliteConnection &)> steps[] = {
        PacsOutbox::createTables,
    };
    for (const auto &step : steps)
        step(connection);
}

} // namespace SchemaAdditions
