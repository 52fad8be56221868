/*
 * Builds the login form and passes the calls made on the page to a LoginController.
 */
#include "gui/login/LoginPage.h"

#include "ui_LoginPage.h"

LoginPage::LoginPage(Session &session, Settings &settings, Preferences &preferences,
                     ExaminationDatabase &database, RecordsController &records, QWidget *recordsTree,
                     LoginController::Files files, QWidget *parent)
    : QWidget(parent), m_form(std::make_unique<Ui::LoginPage>())
{
    // Must precede the controller, whose constructor connects the form's widgets.
    m_form->setupUi(this);
    m_controller = new LoginController(this, *m_form, session, settings, preferences, database, records,
                                       recordsTree, std::move(files));
}

// Defined here because unique_ptr needs the complete Ui::LoginPage to delete it.
LoginPage::~LoginPage() = default;

void LoginPage::fill()
{
    m_controller->showStoredState();
}

void LoginPage::focusPassword()
{
    m_form->登陆码编辑框->setFocus();
}

void LoginPage::setDatabaseRowVisible(bool visible)
{
    m_controller->setDatabaseRowVisible(visible);
}
