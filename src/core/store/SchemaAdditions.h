#pragma once

class SqliteConnection;

// Tables that later versions keep beside the records (the recycle bin, the audit trail, …).
// Each step adds what it needs when it is missing and leaves a file that has it as it is; a new
// step is one more line in the list of SchemaAdditions.cpp. A file without them is still an
// examination database: the steps run after the login's open and upgrade.
namespace SchemaAdditions
{
// Whether a step has something to add to the open file.
bool missing(const SqliteConnection &connection);
// Runs every step, inside the caller's transaction.
void add(SqliteConnection &connection);
} // namespace SchemaAdditions
