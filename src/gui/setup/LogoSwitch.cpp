#include "gui/setup/LogoSwitch.h"

#include "core/settings/Preferences.h"
#include "gui/setup/LogoDialog.h"

#include <QCheckBox>
#include <QMouseEvent>

LogoSwitch::LogoSwitch(QWidget *window, QCheckBox *box, const Preferences &preferences, MedicalLogo &logo,
                       QString documentsDir)
    : QObject(window), m_window(window), m_box(box), m_preferences(preferences),
      m_documentsDir(std::move(documentsDir)), m_logo(logo)
{
    connect(m_box, &QCheckBox::clicked, this, &LogoSwitch::clicked);
    m_box->installEventFilter(this);
}

void LogoSwitch::loadAtStartup()
{
    m_logo.load();
    // A ticked box while reports print without a logo would say the opposite of what happens.
    m_box->setChecked(m_preferences.logoState() == MedicalLogo::builtInKind() ||
                      m_preferences.logoState() == MedicalLogo::ownKind());
}

void LogoSwitch::clicked(bool ticked)
{
    if (ticked) {
        openDialog();
        return;
    }
    // An open dialog goes without ticking the box again: the logo is off.
    if (m_dialog) {
        m_dialog->disconnect(this);
        m_dialog->close();
    }
    m_logo.switchOff();
}

void LogoSwitch::openDialog()
{
    if (m_dialog) {
        m_dialog->restore();
    } else {
        m_dialog = new LogoDialog(m_window, m_logo, m_documentsDir);
        m_dialog->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_dialog, &QDialog::finished, this, [this] { m_box->setChecked(true); });
    }
    m_dialog->show();
    m_dialog->raise();
    m_dialog->activateWindow();
}

bool LogoSwitch::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
        openDialog();
    return false;
}
