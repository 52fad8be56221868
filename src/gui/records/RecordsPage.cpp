#include "gui/records/RecordsPage.h"

#include "core/login/Session.h"
#include "core/settings/Preferences.h"
#include "gui/platform/MessageBox.h"
#include "gui/records/RecordPanel.h"
#include "gui/records/RecordsController.h"
#include "gui/search/ExportController.h"
#include "gui/search/SearchController.h"
#include "gui/setup/NameListBinding.h"
#include "gui/templates/EditBoxText.h"
#include "ui_RecordsPage.h"

using namespace Qt::StringLiterals;

RecordsPage::RecordsPage(ExaminationDatabase &database, Session &session, Preferences &preferences,
                         QString documentsDir, QLabel *hintLine, QWidget *parent)
    : QWidget(parent), m_form(std::make_unique<Ui::RecordsPage>()), m_preferences(preferences)
{
    m_form->setupUi(this);
    m_records = new RecordsController(this, *m_form, database);
    new SearchController(this, *m_form, database, *m_records);
    new ExportController(this, *m_form, database, std::move(documentsDir), hintLine);
    // Logging out closes the database: its records leave the tree.
    connect(&session, &Session::loggedOut, m_records, &RecordsController::clear);

    const QDate today = QDate::currentDate();
    m_form->时间段日期框1->setDate(today);
    m_form->时间段日期框2->setDate(today);
    m_form->记录日期框->setDateTime(QDateTime::currentDateTime());

    // The export list keeps "所有科" first; its departments follow from item 1.
    QComboBox *exportBox = m_form->导出科组合框;
    NameListBinding::departments(this, preferences, exportBox, 1);
    connect(&preferences, &Preferences::departmentRemoved, this, [exportBox] {
        if (exportBox->currentIndex() < 0)
            exportBox->setCurrentIndex(0);
    });
}

RecordsPage::~RecordsPage() = default;

void RecordsPage::fill()
{
    m_form->导出科组合框->addItems(m_preferences.departments());
}

void RecordsPage::focusResults()
{
    m_form->搜索结果超级列表框->setFocus();
}

void RecordsPage::focusNameSearch()
{
    m_form->搜姓名编辑框->setFocus();
}

QAbstractButton *RecordsPage::printButton() const
{
    return m_form->打印记录报告按钮;
}

QWidget *RecordsPage::tree() const
{
    return m_form->树型框1;
}

bool RecordsPage::reportChosen()
{
    if (m_records->panel().showsExamination())
        return true;
    MessageBox::show(this, u"提示"_s, u"请选择一个检查记录。"_s);
    return false;
}

ReportContents RecordsPage::report() const
{
    const Ui::RecordsPage &form = *m_form;
    ReportContents contents;
    contents.kind = ReportContents::RecordReport;
    contents.name = form.姓名记录编辑框->text();
    contents.sex = form.性别记录编辑框->text();
    contents.age = form.年龄记录编辑框->text();
    contents.ageUnit = form.岁记录标签->text();
    contents.addressCaption = form.地址记录标签->text();
    contents.address = form.地址记录编辑框->text();
    contents.department = form.科室记录编辑框->text();
    contents.findings = EditBoxText::read(form.描述记录编辑框);
    contents.impression = EditBoxText::read(form.结论记录编辑框);
    contents.remarks = EditBoxText::read(form.备注记录编辑框);
    // The panel shows a record without a date as the box's minimum date, drawn blank.
    const QDate shownDate = form.记录日期框->date();
    contents.date = shownDate == form.记录日期框->minimumDate() ? QDate() : shownDate;
    contents.referringPhysician = form.送检医师记录编辑框->text();
    contents.examiningPhysician = form.检查医师记录编辑框->text();
    // The stored picture itself, decoded here: the worker never touches the database.
    contents.picture = QImage::fromData(m_records->panel().shownPicture());
    contents.pictureCanvas = form.记录画板->size();
    return contents;
}
