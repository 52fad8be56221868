#pragma once

class SqliteConnection;

// Tables the program keeps beside the examination records, added to a database of the
// current layout when it is opened. Each step leaves a file that already has its tables as
// it is, so the steps run at every open, in order, in one transaction; a file that already
// has some of them gets only the rest.
namespace SchemaAdditions
{

void apply(SqliteConnection &connection);

} // namespace SchemaAdditions
