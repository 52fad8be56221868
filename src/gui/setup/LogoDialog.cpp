/*
 * Lets the user switch between the built-in logo and an own picture. Each handler first changes
 * the shared logo object and then calls showLogo(), which sets the ticks and the picture from that
 * object, so the controls show what is in use rather than what was clicked.
 */
#include "gui/setup/LogoDialog.h"

#include "core/setup/MedicalLogo.h"
#include "gui/platform/FileDialog.h"
#include "gui/platform/MessageBox.h"
#include "ui_LogoDialog.h"

#include <QPixmap>

using namespace Qt::StringLiterals;

LogoDialog::LogoDialog(QWidget *parent, MedicalLogo &logo, QString documentsDir)
    : QDialog(parent), m_ui(std::make_unique<Ui::LogoDialog>()), m_logo(logo),
      m_documentsDir(std::move(documentsDir))
{
    m_ui->setupUi(this);
    setFixedSize(size());
    // clicked comes only from the user; showLogo() sets the ticks with setChecked, which does not
    // emit it, so the handlers are not called again.
    connect(m_ui->默认标志单选框, &QRadioButton::clicked, this, &LogoDialog::useBuiltIn);
    connect(m_ui->自选标志单选框, &QRadioButton::clicked, this, &LogoDialog::useOwn);
    connect(m_ui->浏览标志, &QPushButton::clicked, this, &LogoDialog::chooseOwn);
    connect(m_ui->按钮1, &QPushButton::clicked, this, &QDialog::accept);
    restore();
}

// Defined here, where Ui::LogoDialog is complete, as the unique_ptr needs to delete it.
LogoDialog::~LogoDialog() = default;

void LogoDialog::restore()
{
    m_logo.restoreLastKind();
    showLogo();
}

void LogoDialog::useBuiltIn()
{
    m_logo.useBuiltIn();
    showLogo();
}

void LogoDialog::useOwn()
{
    // While no own picture was ever chosen, the built-in logo stays and so does its tick.
    m_logo.useOwn();
    showLogo();
}

void LogoDialog::chooseOwn()
{
    const QString path = FileDialog::openFileName(this, u"选择自定义标志"_s, m_documentsDir,
                                                  u"标志图片 (*.bmp *.jpg *.gif *.png *.tiff *.jpeg)"_s);
    if (path.isEmpty())
        return;
    switch (m_logo.chooseOwn(path)) {
    case MedicalLogo::Choice::Chosen:
        break;
    case MedicalLogo::Choice::NotAPicture:
        MessageBox::show(this, u"提示"_s,
                         u"所选文件不是可以识别的图片，标志未更换。\r\n"
                         "请选择bmp、jpg、gif、png或tiff格式的图片。"_s);
        break;
    case MedicalLogo::Choice::NotSaved:
        MessageBox::show(this, u"提示"_s, u"标志图片无法保存到程序所在的文件夹，标志未更换。"_s);
        break;
    }
    // Reached after a refused picture too, so the ticks again match the logo that stayed.
    showLogo();
}

void LogoDialog::showLogo()
{
    const bool own = m_logo.ownInUse();
    m_ui->自选标志单选框->setChecked(own);
    m_ui->默认标志单选框->setChecked(!own);
    m_ui->标志图片框->setPixmap(QPixmap::fromImage(m_logo.picture()));
}
