#include "core/login/Session.h"

#include "core/store/ExaminationDatabase.h"

Session::Session(ExaminationDatabase &database, QObject *parent) : QObject(parent), m_database(database) {}

void Session::logIn()
{
    m_loggedIn = true;
    emit loggedIn();
}

void Session::logOut()
{
    m_database.close();
    m_loggedIn = false;
    emit loggedOut();
}
