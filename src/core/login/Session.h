#pragma once

#include <QObject>
#include <QString>

#include <memory>

class ExaminationDatabase;
class RecordStore;
class SqliteRecordStore;

// Whether the physician is logged in, with which password, to which open database: the room's
// file or the department's server. Logging out closes it; whoever shows its records empties
// them on loggedOut(). What the store says of other stations and of its connection is passed on.
class Session final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Session)

public:
    explicit Session(ExaminationDatabase &database, QObject *parent = nullptr);
    ~Session() override;

    bool isLoggedIn() const { return m_loggedIn; }
    // The password of this login, normalised; in memory only, empty when none is set.
    const QString &currentPassword() const { return m_currentPassword; }
    void setCurrentPassword(const QString &normalised) { m_currentPassword = normalised; }

    // The examinations worked on: the server's once one is in use, else the file's.
    RecordStore &store();
    const RecordStore &store() const;
    // Whether the examinations are on the department's server (the file is then not open).
    bool onServer() const { return m_server != nullptr; }
    // Works on the server's store from now on, until logging out.
    void useServer(std::unique_ptr<RecordStore> server);

    // Who acts, for the audit rows of the file and of the server.
    void setPhysician(const QString &name);

    // The database is open and its records shown: the other pages may be used.
    void logIn();
    // Closes the database and ends the login.
    void logOut();

signals:
    void loggedIn();
    void loggedOut();
    // Another station saved or deleted.
    void changedElsewhere();
    void connectionLost(const QString &reason);
    void connectionRestored();

private:
    ExaminationDatabase &m_database;
    std::unique_ptr<SqliteRecordStore> m_file;
    std::unique_ptr<RecordStore> m_server;
    QString m_physician;
    bool m_loggedIn = false;
    QString m_currentPassword;
};
