#pragma once

#include "core/dicom/StudyToSend.h"
#include "core/store/ItemIdentity.h"

#include <QList>
#include <QString>

#include <optional>

class ExaminationDatabase;
class SqliteConnection;
struct sqlite3;

// The examinations waiting to go to the PACS, kept in the examination database: one entry
// per examination, named by its identity, with the UIDs of its study, series and objects
// fixed when it is first queued, and which objects the PACS has confirmed. An object is
// marked only after its confirmation, so an interrupted send repeats the rest with the
// same UIDs and the PACS holds each object once.
class PacsOutbox final
{
public:
    enum class State { Waiting, Sent, Failed };

    struct Status {
        State state = State::Waiting;
        QString reason; // why the last attempt failed
    };

    struct Object {
        StudyToSend::Object::Kind kind = StudyToSend::Object::Picture;
        int number = 1;
        QString sopInstanceUid;
        bool confirmed = false;
    };

    struct Entry {
        qint64 id = 0;
        ItemIdentity examination;
        QString studyInstanceUid;
        QString pictureSeriesUid;
        QString reportSeriesUid;
        QList<Object> objects;
    };

    // The tables, for a database that has none yet (one step of the schema additions).
    static void createTables(SqliteConnection &connection);

    // Queues the examination inside the caller's transaction: a new entry with new UIDs, or
    // the entry it already has, waiting again with none of its objects confirmed.
    static void queue(sqlite3 *db, const ItemIdentity &examination, bool hasPicture);

    explicit PacsOutbox(ExaminationDatabase &database);

    // Each change is a transaction of its own; false when it could not be written.
    bool queue(const ItemIdentity &examination, bool hasPicture);
    bool confirm(qint64 entry, const QString &sopInstanceUid);
    // Every object confirmed: the entry is sent.
    bool finish(qint64 entry);
    bool fail(qint64 entry, const QString &reason);
    // The examination is gone from the database: nothing is left to send.
    bool remove(qint64 entry);

    // The entry to send next: of those not sent, the one tried longest ago.
    std::optional<Entry> next() const;
    std::optional<Status> status(const ItemIdentity &examination) const;
    int waitingCount() const;

private:
    template <typename Change> bool change(Change change);

    ExaminationDatabase &m_database;
};
