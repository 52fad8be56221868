#pragma once

#include <QDialog>

#include <memory>

class MedicalLogo;

namespace Ui
{
class LogoDialog;
}

// The dialog 选择医疗标志: the built-in logo or an own picture, with the current logo beside the
// choice. It is not modal; the 设置 page stays usable while it is open.
class LogoDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LogoDialog)

public:
    LogoDialog(QWidget *parent, MedicalLogo &logo, QString documentsDir);
    ~LogoDialog() override;

    // The dialog opens: the kind last chosen becomes the logo again and is shown.
    void restore();

private:
    void useBuiltIn();
    void useOwn();
    void chooseOwn();
    void showLogo();

    std::unique_ptr<Ui::LogoDialog> m_ui;
    MedicalLogo &m_logo;
    QString m_documentsDir;
};
