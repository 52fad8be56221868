#include "gui/setup/SetupPage.h"

#include "core/backup/BackupTexts.h"
#include "core/settings/Preferences.h"
#include "core/settings/SettingsTexts.h"
#include "core/setup/FontSizes.h"
#include "core/store/ExaminationDatabase.h"
#include "gui/app/DatabaseCare.h"
#include "gui/dicom/NetworkSettingsGroup.h"
#include "gui/login/PasswordChange.h"
#include "gui/platform/MessageBox.h"
#include "gui/setup/AuditLogDialog.h"
#include "gui/setup/ComboItems.h"
#include "gui/setup/LogoSwitch.h"
#include "gui/setup/NameListBinding.h"
#include "gui/setup/StaffListsEditor.h"
#include "ui_SetupPage.h"

#include <QDir>
#include <QScrollArea>

using namespace Qt::StringLiterals;

namespace
{
// The height of every page's form, the part of the window the pages share.
constexpr int pageHeight = 679;
} // namespace

SetupPage::SetupPage(Preferences &preferences, Session &session, Settings &settings, MedicalLogo &logo,
                     QString documentsDir, QWidget *parent)
    : QWidget(parent), m_form(std::make_unique<Ui::SetupPage>()), m_preferences(preferences),
      m_session(session), m_options(preferences), m_documentsDir(documentsDir)
{
    // The form is taller than a page: the 医院网络 group lies below the first screen, and the page
    // scrolls to it. The scroll area covers the page's place as every form does (its controls are
    // placed from the tab control's corner), so every other control keeps its place.
    auto *form = new QWidget;
    m_form->setupUi(form);
    const int formWidth = form->width();
    form->setMinimumHeight(form->height());
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(u"设置滚动区"_s);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setWidget(form);
    scroll->setGeometry(0, 0, formWidth, pageHeight);
    // Lists whose choice is an action start with nothing chosen; the list editors choose their
    // first operation themselves.
    for (QComboBox *box : {m_form->字体大小组合框, m_form->报告类型组合框, m_form->报告单纸张组合框})
        box->setCurrentIndex(-1);
    bindReportOptions();
    bindCaptureMode();
    bindNameLists();
    new StaffListsEditor(this, *m_form, preferences);
    new PasswordChange(this, *m_form, session, settings);
    m_logoSwitch = new LogoSwitch(this, m_form->显示标志选择框, preferences, logo, std::move(documentsDir));
    m_network = new NetworkSettingsGroup(this, *m_form, preferences);
}

SetupPage::~SetupPage() = default;

void SetupPage::bindReportOptions()
{
    connect(m_form->字体大小组合框, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < int(FontSizes::offered.size()))
            m_preferences.setFontSize(FontSizes::offered[index].points);
    });
    connect(&m_preferences, &Preferences::fontSizeChanged, this, &SetupPage::showFontSize);
    connect(m_form->报告单标题按钮, &QPushButton::clicked, this, &SetupPage::setTitle);
    connect(m_form->报告类型组合框, &QComboBox::activated, this,
            [this](int index) { m_options.setColourReport(index == 0); });
    connect(&m_preferences, &Preferences::reportTypeChanged, this,
            [this](bool colour) { m_form->报告类型组合框->setCurrentIndex(colour ? 0 : 1); });
    connect(m_form->报告单纸张组合框, &QComboBox::activated, this,
            [this](int index) { m_preferences.setPaperA4(index == 1); });
    connect(&m_preferences, &Preferences::paperChanged, this,
            [this](bool a4) { m_form->报告单纸张组合框->setCurrentIndex(a4 ? 1 : 0); });
}

void SetupPage::bindCaptureMode()
{
    connect(m_form->采集卡取图单选框, &QRadioButton::clicked, this,
            [this] { m_preferences.setVideoBoxMode(false); });
    connect(m_form->视频框取图单选框, &QRadioButton::clicked, this,
            [this] { m_preferences.setVideoBoxMode(true); });
    connect(&m_preferences, &Preferences::captureModeChanged, this, [this](bool videoBox) {
        m_form->视频框取图单选框->setChecked(videoBox);
        m_form->采集卡取图单选框->setChecked(!videoBox);
    });
}

void SetupPage::bindNameLists()
{
    // The physicians of a department that is gone are no longer shown for it; this looks at the
    // department shown before the department's row leaves the box.
    connect(&m_preferences, &Preferences::departmentRemoved, this, [this](const QString &department) {
        if (m_form->送检医师所在科组合框->currentText() == department) {
            m_form->送检医师设置组合框->clear();
            m_form->送检医师设置组合框->clearEditText();
        }
    });
    NameListBinding::physicians(this, m_preferences, m_form->检查医师设置组合框);
    NameListBinding::departments(this, m_preferences, m_form->送检科室设置组合框);
    NameListBinding::departments(this, m_preferences, m_form->送检医师所在科组合框);
    NameListBinding::referringPhysicians(this, m_preferences, m_form->送检医师设置组合框,
                                         [this] { return m_form->送检医师所在科组合框->currentText(); });
}

void SetupPage::fill()
{
    for (QComboBox *box : {m_form->送检科室设置组合框, m_form->送检医师所在科组合框}) {
        box->addItems(m_preferences.departments());
        ComboItems::chooseNothing(box);
    }
    m_form->检查医师设置组合框->addItems(m_preferences.physicians());
    ComboItems::chooseNothing(m_form->检查医师设置组合框);
    showFontSize(m_preferences.fontSize());
    m_form->报告单标题编辑框->setText(m_preferences.reportTitle());
    m_form->报告单纸张组合框->setCurrentIndex(m_preferences.paperA4() ? 1 : 0);
    m_form->报告类型组合框->setCurrentIndex(m_preferences.colourReport() ? 0 : 1);
    m_form->视频框取图单选框->setChecked(m_preferences.videoBoxMode());
    m_form->采集卡取图单选框->setChecked(!m_preferences.videoBoxMode());
    m_logoSwitch->loadAtStartup();
    m_network->fill();
}

void SetupPage::showFontSize(int points)
{
    // The page shows the size in use; another size leaves its selection as it was.
    const int index = FontSizes::indexOf(points);
    if (index >= 0)
        m_form->字体大小组合框->setCurrentIndex(index);
}

void SetupPage::setTitle()
{
    const ReportOptions::TitleChange change = m_options.setTitle(m_form->报告单标题编辑框->text());
    // A pasted tab is invisible in the box: the box shows the title as it is taken.
    if (change.controlsRemoved)
        m_form->报告单标题编辑框->setText(change.title);
    const QString removed = change.controlsRemoved ? SettingsTexts::titleControlsRemoved : QString();
    switch (change.outcome) {
    case ReportOptions::TitleChange::Set:
        MessageBox::show(this, u"提示"_s, removed + u"报告单标题设置成功"_s, MessageBox::Icon::None);
        break;
    case ReportOptions::TitleChange::Cleared:
        MessageBox::show(this, u"提示"_s, removed + u"报告单标题：超声影像报告单 "_s, MessageBox::Icon::None);
        break;
    case ReportOptions::TitleChange::NotWritten: // the settings have said so
        break;
    }
}

void SetupPage::bindBackups(DatabaseCare &care, ExaminationDatabase &database)
{
    m_care = &care;
    connect(&care, &DatabaseCare::backupsChanged, this, &SetupPage::showBackups);
    connect(&care, &DatabaseCare::checked, this, &SetupPage::showBackups);
    connect(m_form->立即备份按钮, &QPushButton::clicked, &care, &DatabaseCare::backupNow);
    connect(m_form->审计日志按钮, &QPushButton::clicked, this, [this] {
        auto *dialog = new AuditLogDialog(m_session, m_documentsDir, this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
    });
}

void SetupPage::showBackups()
{
    if (!m_care)
        return;
    const QString folder = m_care->folderOf(m_preferences.databasePath());
    const auto newest = m_care->newestBackup();
    const QString line = newest ? u"最近备份：%1，%2 例检查"_s.arg(BackupTexts::shownTime(newest->copy.time))
                                      .arg(newest->examinations)
                                : u"最近备份：无"_s;
    const QFontMetrics metrics = m_form->备份状态标签->fontMetrics();
    const QString shownFolder = metrics.elidedText(u"备份文件夹："_s + QDir::toNativeSeparators(folder),
                                                   Qt::ElideMiddle, m_form->备份状态标签->width());
    m_form->备份状态标签->setText(shownFolder + u'\n' + line);
    m_form->备份状态标签->setToolTip(QDir::toNativeSeparators(folder));
}
