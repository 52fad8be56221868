#include "gui/records/RecordsPage.h"

#include "core/login/Session.h"
#include "core/report/RecordReport.h"
#include "core/settings/Preferences.h"
#include "core/store/StoreTexts.h"
#include "gui/platform/MessageBox.h"
#include "gui/records/RecordPanel.h"
#include "gui/records/RecordsController.h"
#include "gui/search/ExportController.h"
#include "gui/search/SearchController.h"
#include "gui/setup/NameListBinding.h"
#include "ui_RecordsPage.h"

#include <QMenu>
#include <QMouseEvent>

using namespace Qt::StringLiterals;

RecordsPage::RecordsPage(ExaminationDatabase &database, Session &session, Preferences &preferences,
                         QString documentsDir, QLabel *hintLine, QWidget *parent)
    : QWidget(parent), m_form(std::make_unique<Ui::RecordsPage>()), m_preferences(preferences)
{
    m_form->setupUi(this);
    m_records = new RecordsController(this, *m_form, session);
    new SearchController(this, *m_form, session, *m_records);
    new ExportController(this, *m_form, session, database, std::move(documentsDir), hintLine);
    // Logging out closes the database: its records leave the tree.
    connect(&session, &Session::loggedOut, m_records, &RecordsController::clear);
    // The department's server: other rooms' saves and deletes, and the state of the connection.
    connect(&session, &Session::changedElsewhere, m_records, &RecordsController::reloadForOthers);
    connect(&session, &Session::connectionLost, hintLine,
            [hintLine](const QString &reason) { hintLine->setText(StoreTexts::serverLost(reason)); });
    connect(&session, &Session::connectionRestored, hintLine,
            [hintLine] { hintLine->setText(StoreTexts::serverRestored); });

    const QDate today = QDate::currentDate();
    m_form->时间段日期框1->setDate(today);
    m_form->时间段日期框2->setDate(today);
    m_form->记录日期框->setDateTime(QDateTime::currentDateTime());

    // The export list keeps "所有科" first; its departments follow from item 1.
    m_printMenu = new QMenu(u"记录打印右键"_s, this);
    m_printMenu->setObjectName(u"记录打印右键"_s);
    m_form->打印记录报告按钮->installEventFilter(this);
    // In the panel, on the line of the findings' caption, right of its text.
    m_pacsState = new QLabel(m_form->诊断分组框1);
    m_pacsState->setObjectName(u"PACS状态标签"_s);
    m_pacsState->setGeometry(120, 226, 364, 20);
    m_pacsState->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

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

bool RecordsPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_form->打印记录报告按钮 && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton)
            m_printMenu->popup(mouse->globalPosition().toPoint());
    }
    return QWidget::eventFilter(watched, event);
}

QWidget *RecordsPage::tree() const
{
    return m_form->树型框1;
}

bool RecordsPage::reportChosen()
{
    if (!m_records->panel().showsExamination()) {
        MessageBox::show(this, u"提示"_s, u"请选择一个检查记录。"_s);
        return false;
    }
    // The examination as the file holds it now: one another writer deleted is said to be gone.
    return m_records->refreshShown();
}

ReportContents RecordsPage::report() const
{
    // The stored examination itself: the paper, the PDF and the PACS's copy show the same page.
    ReportContents contents = RecordReport::of(m_records->panel().shownRecord().examination);
    contents.pictureCanvas = m_form->记录画板->size();
    return contents;
}
