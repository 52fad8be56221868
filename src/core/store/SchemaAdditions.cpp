/*
 * One list of steps drives both the check and the upgrade, so a step added to it reaches both.
 */
#include "core/store/SchemaAdditions.h"

#include "core/dicom/PacsOutbox.h"
#include "core/store/AuditTrail.h"
#include "core/store/ExaminationSchema.h"
#include "core/store/RecycleBin.h"
#include "core/store/SqliteConnection.h"

#include <QString>

#include <array>

using namespace Qt::StringLiterals;

namespace
{

struct Step {
    // A table (or index) the step makes: the step runs when it is missing.
    QString table;
    void (*add)(SqliteConnection &);
};

const std::array steps{
    Step{RecycleBin::entryTable, &RecycleBin::createTables},
    Step{AuditTrail::table, &AuditTrail::createTable},
    Step{u"PACS发送对象"_s, &PacsOutbox::createTables},
    Step{ExaminationSchema::recordIndex, &ExaminationSchema::addRecordIndex},
};

} // namespace

bool SchemaAdditions::missing(const SqliteConnection &connection)
{
    // tableExists matches any name in sqlite_master, so an index's name works here as well as a
    // table's.
    for (const Step &step : steps) {
        if (!connection.tableExists(step.table))
            return true;
    }
    return false;
}

void SchemaAdditions::add(SqliteConnection &connection)
{
    // One missing step reruns them all, so each function must accept what already exists.
    for (const Step &step : steps)
        step.add(connection);
}
