#include "core/store/postgres/PgSchema.h"

#include "core/store/postgres/PgConnection.h"
#include "core/store/postgres/PgTransaction.h"

#include <array>

namespace
{

// Marks the database as this program's (program column of the version table).
const char *const program = "ultrasound-examinations";
// Any number, the same on every station: the lock of the schema's creation and upgrades.
constexpr const char *schemaLock = "SELECT pg_advisory_xact_lock(7301946602)";

// Step n takes the database from version n to n + 1.
const std::array<const char *, 4> upgrades{
    R"sql(
CREATE EXTENSION IF NOT EXISTS pg_trgm;
CREATE TABLE examination (
    id bigserial PRIMARY KEY,
    name text NOT NULL DEFAULT '',
    sex integer NOT NULL DEFAULT 0,
    age_unit integer NOT NULL DEFAULT 0,
    age text NOT NULL DEFAULT '',
    address_kind integer NOT NULL DEFAULT 0,
    address text NOT NULL DEFAULT '',
    department text NOT NULL DEFAULT '',
    findings text NOT NULL DEFAULT '',
    impression text NOT NULL DEFAULT '',
    remarks text NOT NULL DEFAULT '',
    referring_physician text NOT NULL DEFAULT '',
    examining_physician text NOT NULL DEFAULT '',
    exam_time timestamp(0) NOT NULL,
    picture bytea,
    patient_id text NOT NULL DEFAULT '',
    birth_date date,
    accession_number text NOT NULL DEFAULT '',
    study_instance_uid text NOT NULL DEFAULT '',
    person_name text NOT NULL DEFAULT '',
    search_text text NOT NULL DEFAULT '',
    saved_at timestamp(0) NOT NULL DEFAULT localtimestamp,
    deleted_at timestamp(0),
    source_file text,
    source_number integer,
    CONSTRAINT examination_source UNIQUE (source_file, source_number)
);
CREATE INDEX examination_tree ON examination (exam_time, id) INCLUDE (sex, name) WHERE deleted_at IS NULL;
CREATE INDEX examination_bin ON examination (deleted_at) WHERE deleted_at IS NOT NULL;
CREATE INDEX examination_search ON examination USING gin (search_text gin_trgm_ops);
CREATE INDEX examination_name ON examination USING gin (name gin_trgm_ops);
)sql",
    // The audit rows: who did what to which examination, from which station, chained.
    R"sql(
CREATE TABLE audit (
    row_number bigint PRIMARY KEY,
    at timestamp(0) NOT NULL,
    station text NOT NULL,
    database text NOT NULL,
    physician text NOT NULL,
    action text NOT NULL,
    number integer NOT NULL,
    name text NOT NULL,
    chain text NOT NULL
);
CREATE INDEX audit_at ON audit (at);
)sql",
    // The outbox to the PACS: one entry per examination with its UIDs fixed, the objects the
    // PACS confirmed, and which station is sending it (taken until claimed_at is old).
    R"sql(
CREATE SEQUENCE pacs_round;
CREATE TABLE pacs_outbox (
    id bigserial PRIMARY KEY,
    examination bigint NOT NULL UNIQUE REFERENCES examination (id) ON DELETE CASCADE,
    study_uid text NOT NULL,
    picture_series_uid text NOT NULL,
    report_series_uid text NOT NULL,
    state integer NOT NULL DEFAULT 0,
    reason text NOT NULL DEFAULT '',
    round bigint NOT NULL DEFAULT nextval('pacs_round'),
    claimed_by text,
    claimed_at timestamp(0)
);
CREATE INDEX pacs_outbox_next ON pacs_outbox (round, id) WHERE state <> 1;
CREATE TABLE pacs_object (
    entry bigint NOT NULL REFERENCES pacs_outbox (id) ON DELETE CASCADE,
    kind integer NOT NULL,
    number integer NOT NULL,
    instance_uid text NOT NULL,
    confirmed boolean NOT NULL DEFAULT false,
    PRIMARY KEY (entry, kind, number)
);
)sql",
    // The characters and the pairs of neighbouring characters of each examination's search text
    // and of its name (see FoldedSearchText::words), in arrays an ordinary GIN index covers:
    // a keyword or a name of any script and length narrows the search to the examinations holding
    // all of its own, whatever the server's locale (a trigram index skips characters its locale
    // does not call letters, and never helps a text of one or two characters, as most names are);
    // the trigram indexes they replace go.
    R"sql(
ALTER TABLE examination ADD COLUMN words bigint[] NOT NULL DEFAULT '{}';
CREATE INDEX examination_words_index ON examination USING gin (words);
ALTER TABLE examination ADD COLUMN name_words bigint[] NOT NULL DEFAULT '{}';
CREATE INDEX examination_name_words_index ON examination USING gin (name_words);
DROP INDEX examination_search;
DROP INDEX examination_name;
)sql"};

bool tableExists(PgConnection &connection, const char *name)
{
    PgParams params;
    params.add(QString::fromLatin1(name));
    return connection.exec("SELECT to_regclass($1) IS NOT NULL", params).text(0, 0) == QLatin1String("t");
}

int userTableCount(PgConnection &connection)
{
    return connection
        .exec("SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
              "WHERE c.relkind IN ('r', 'v', 'p') AND n.nspname = current_schema()")
        .integer(0, 0);
}

} // namespace

PgSchema::State PgSchema::prepare(PgConnection &connection)
{
    PgTransaction transaction(connection);
    connection.exec(schemaLock);
    int version = 0;
    if (tableExists(connection, "schema_version")) {
        const PgResult row = connection.exec("SELECT program, version FROM schema_version");
        if (row.rows() != 1 || row.text(0, 0) != QLatin1String(program))
            return State::NotOurs;
        version = row.integer(0, 1);
    } else if (userTableCount(connection) > 0) {
        return State::NotOurs;
    } else {
        PgParams params;
        params.add(QString::fromLatin1(program));
        connection.exec("CREATE TABLE schema_version (program text NOT NULL, version integer NOT NULL)");
        connection.exec("INSERT INTO schema_version VALUES ($1, 0)", params);
    }
    if (version > int(upgrades.size()))
        return State::Newer;
    for (int step = version; step < int(upgrades.size()); ++step) {
        connection.execScript(upgrades.at(step));
        PgParams params;
        params.add(step + 1);
        connection.exec("UPDATE schema_version SET version = $1", params);
    }
    transaction.commit();
    return State::Ready;
}
