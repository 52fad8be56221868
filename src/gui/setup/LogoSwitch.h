#pragma once

#include "core/setup/MedicalLogo.h"

#include <QObject>
#include <QPointer>

class Preferences;
class LogoDialog;
class QCheckBox;
class QWidget;

// The check box 显示医疗标志 of the 设置 page: ticking it (or a right click on it) opens the
// dialog 选择医疗标志, unticking it prints reports without a logo. Closing the dialog leaves the
// box ticked.
class LogoSwitch final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LogoSwitch)

public:
    LogoSwitch(QWidget *window, QCheckBox *box, const Preferences &preferences, MedicalLogo &logo,
               QString documentsDir);

    // Start-up: the logo picture of the stored logo state; the box shows whether a logo prints.
    void loadAtStartup();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void clicked(bool ticked);
    void openDialog();

    QWidget *m_window;
    QCheckBox *m_box;
    const Preferences &m_preferences;
    QString m_documentsDir;
    MedicalLogo &m_logo;
    QPointer<LogoDialog> m_dialog;
};
