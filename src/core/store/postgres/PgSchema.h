#pragma once

class PgConnection;

// The tables of the department's examination database on the server. An empty database is given
// them on first use; an older one is upgraded, every step in one transaction. Stations starting
// together take turns on an advisory lock, so only the first creates or upgrades.
namespace PgSchema
{

enum class State {
    Ready,
    NotOurs, // the database holds tables of something else
    Newer,   // made by a later version of the program
};

// Throws PgError when the server refuses (e.g. no right to create the tables).
State prepare(PgConnection &connection);

// The notification channel every station listens on.
inline constexpr const char *channel = "examinations_changed";

} // namespace PgSchema
