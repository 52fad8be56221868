#pragma once

#include <QString>

// What the database box of the 登录 page names: the room's own file (a path), or the
// department's server, as libpq takes it: "postgresql://host:port/dbname" (or "postgres://…")
// or "service=name" of libpq's service file.
namespace DatabaseAddress
{
bool isServer(const QString &text);
} // namespace DatabaseAddress
