/*
 * Routes record access to the server's store while one is set and otherwise to the file store,
 * which lives as long as the session. The physician's name is kept here so that a server store set
 * later receives it too.
 */
#include "core/login/Session.h"

#include "core/store/ExaminationDatabase.h"
#include "core/store/sqlite/SqliteRecordStore.h"

Session::Session(ExaminationDatabase &database, QObject *parent)
    : QObject(parent), m_database(database), m_file(std::make_unique<SqliteRecordStore>(database))
{
}

// Defined here because the unique_ptr members need the complete store types to delete them.
Session::~Session() = default;

RecordStore &Session::store()
{
    return m_server ? *m_server : static_cast<RecordStore &>(*m_file);
}

const RecordStore &Session::store() const
{
    return m_server ? *m_server : static_cast<const RecordStore &>(*m_file);
}

void Session::useServer(std::unique_ptr<RecordStore> server)
{
    // The file is closed even when server is null; store() then answers with the file store again.
    m_database.close();
    m_server = std::move(server);
    if (!m_server)
        return;
    m_server->setPhysician(m_physician);
    connect(m_server.get(), &RecordStore::changedElsewhere, this, &Session::changedElsewhere);
    connect(m_server.get(), &RecordStore::connectionLost, this, &Session::connectionLost);
    connect(m_server.get(), &RecordStore::connectionRestored, this, &Session::connectionRestored);
}

void Session::setPhysician(const QString &name)
{
    m_physician = name;
    m_database.setPhysician(name);
    if (m_server)
        m_server->setPhysician(name);
}

void Session::logIn()
{
    m_loggedIn = true;
    emit loggedIn();
}

void Session::logOut()
{
    m_database.close();
    m_server.reset();
    m_loggedIn = false;
    // Emitted last, so receivers already find isLoggedIn() false and the server's store gone.
    emit loggedOut();
}
