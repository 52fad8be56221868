#pragma once

#include <QObject>
#include <QString>

class ExaminationDatabase;

// Whether the physician is logged in, with which password, to which open database. Logging
// out closes the database; whoever shows its records empties them on loggedOut().
class Session final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Session)

public:
    explicit Session(ExaminationDatabase &database, QObject *parent = nullptr);

    bool isLoggedIn() const { return m_loggedIn; }
    // The password of this login, normalised; in memory only, empty when none is set.
    const QString &currentPassword() const { return m_currentPassword; }
    void setCurrentPassword(const QString &normalised) { m_currentPassword = normalised; }

    // The database is open and its records shown: the other pages may be used.
    void logIn();
    // Closes the database and ends the login.
    void logOut();

signals:
    void loggedIn();
    void loggedOut();

private:
    ExaminationDatabase &m_database;
    bool m_loggedIn = false;
    QString m_currentPassword;
};
