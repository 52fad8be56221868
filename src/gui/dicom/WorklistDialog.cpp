/*
 * Asks the worklist server for the appointments of one day and lets the user pick one. Each query
 * runs on a background thread with a cancel flag of its own; m_cancel holds the flag of the query
 * in progress and is null when there is none. An answer passes through showAnswer, which keeps the
 * sorted list in m_entries, to showEntries, which narrows it to m_shown and draws the rows. choose
 * looks up m_shown by row number, so the rows and m_shown must keep the same order.
 */
#include "gui/dicom/WorklistDialog.h"

#include "core/dicom/PatientAge.h"
#include "core/dicom/PersonName.h"
#include "core/dicom/WorklistQuery.h"
#include "gui/dicom/BackgroundCall.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace
{

const QString unreadableName = u"（姓名无法识别）"_s;

// DICOM codes M and F get their words; another code, such as O, reads 其他, and an absent one leaves
// the cell empty.
QString sexText(const QString &sex)
{
    if (sex == u"M")
        return u"男"_s;
    if (sex == u"F")
        return u"女"_s;
    return sex.isEmpty() ? QString() : u"其他"_s;
}

// The age is counted on the given day, which for the list is the examination date and not today. A
// birth date that yields no age leaves the cell empty.
QString ageText(const WorklistEntry &entry, const QDate &on)
{
    const auto age = PatientAge::at(entry.birthDate, on);
    return age ? QString::number(age->value) + age->unitCaption() : QString();
}

} // namespace

WorklistDialog::WorklistDialog(const DicomSettings &settings, const QDate &examinationDate, QWidget *parent)
    : QDialog(parent), m_settings(settings), m_examinationDate(examinationDate)
{
    setObjectName(u"工作列表对话框"_s);
    setWindowTitle(u"工作列表"_s);
    buildControls();
    connect(m_date, &QDateEdit::dateChanged, this, &WorklistDialog::query);
    connect(m_refresh, &QPushButton::clicked, this, &WorklistDialog::query);
    connect(m_filter, &QLineEdit::textChanged, this, &WorklistDialog::showEntries);
    // Enter in the filter box takes the current row, which showEntries has set to the first match:
    // type part of a name, press Enter, done.
    connect(m_filter, &QLineEdit::returnPressed, this, &WorklistDialog::choose);
    connect(m_showAll, &QCheckBox::toggled, this, &WorklistDialog::showEntries);
    // Enter on the list and a double click both arrive as an activation.
    connect(m_list, &QTreeWidget::activated, this, &WorklistDialog::choose);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &WorklistDialog::choose);
    connect(m_ok, &QPushButton::clicked, this, &WorklistDialog::choose);
}

WorklistDialog::~WorklistDialog()
{
    // The worker holds its own share of the flag, so it can still read it after the dialog is
    // gone.
    if (m_cancel)
        m_cancel->store(true);
}

void WorklistDialog::buildControls()
{
    // Without a valid examination date the list starts at today.
    m_date = new QDateEdit(m_examinationDate.isValid() ? m_examinationDate : QDate::currentDate(), this);
    m_date->setObjectName(u"工作列表日期框"_s);
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(u"yyyy-MM-dd"_s);
    m_date->setMinimumWidth(120);
    m_filter = new QLineEdit(this);
    m_filter->setObjectName(u"工作列表筛选框"_s);
    m_filter->setPlaceholderText(u"姓名或患者编号"_s);
    m_showAll = new QCheckBox(u"显示所有设备的预约"_s, this);
    m_showAll->setObjectName(u"显示全部选择框"_s);
    m_refresh = new QPushButton(u"刷新"_s, this);
    m_refresh->setObjectName(u"工作列表刷新按钮"_s);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(u"工作列表列表框"_s);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setHeaderLabels({u"时间"_s, u"姓名"_s, u"性别"_s, u"年龄"_s, u"患者编号"_s, u"检查号"_s,
                             u"检查项目"_s, u"送检科室"_s, u"送检医师"_s});
    m_status = new QLabel(this);
    m_status->setObjectName(u"工作列表状态标签"_s);
    m_status->setWordWrap(true);
    m_ok = new QPushButton(u"填入"_s, this);
    m_ok->setObjectName(u"工作列表填入按钮"_s);
    auto *cancel = new QPushButton(u"取消"_s, this);
    cancel->setObjectName(u"工作列表取消按钮"_s);
    connect(cancel, &QPushButton::clicked, this, &WorklistDialog::reject);
    // Enter belongs to the list and the filter box: no button takes it.
    for (QPushButton *button : {m_refresh, m_ok, cancel}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(u"日期"_s, this));
    top->addWidget(m_date);
    top->addWidget(new QLabel(u"查找"_s, this));
    top->addWidget(m_filter, 1);
    top->addWidget(m_showAll);
    top->addWidget(m_refresh);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_status, 1);
    bottom->addWidget(m_ok);
    bottom->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_list, 1);
    layout->addLayout(bottom);
    resize(860, 420);
}

void WorklistDialog::query()
{
    // Changing the date or refreshing in the middle of a query gives up the older one.
    if (m_cancel)
        m_cancel->store(true);
    // A new flag for each query, not the old one set back to false, which would revive the query
    // just cancelled. Its address also tells the answers apart.
    auto cancel = std::make_shared<std::atomic_bool>(false);
    m_cancel = cancel;
    m_entries.clear();
    m_error.clear();
    m_list->clear();
    m_status->setText(u"正在查询工作列表服务器……"_s);
    // Copied on the window thread, so that the worker touches neither the dialog nor its widgets.
    const DicomPeer server = m_settings.worklist;
    const QString station = m_settings.stationAeTitle;
    const QDate date = m_date->date();
    runInBackground<WorklistAnswer>(
        this, [=] { return WorklistQuery::run(server, station, date, cancel.get()); },
        [this, cancel](const WorklistAnswer &answer) {
            // An answer to a query the user has since replaced or cancelled is dropped.
            if (cancel != m_cancel || cancel->load())
                return;
            // Cleared before the answer is shown, because showEntries takes a set flag to mean
            // that the query is still running and would leave the waiting text in place.
            m_cancel.reset();
            showAnswer(answer.entries, answer.error);
        });
}

void WorklistDialog::showAnswer(const QList<WorklistEntry> &entries, const QString &error)
{
    m_entries = WorklistEntries::sortedByTime(entries);
    // Only this station's procedures, when the worklist schedules any for it.
    const bool stationScheduled = WorklistEntries::anyForStation(m_entries, m_settings.stationAeTitle);
    // With 5 entries, 2 of them for this station, the box is enabled and unticked and the list
    // starts from those 2; with none for it, the box is greyed and ticked and all 5 are taken.
    // Each answer sets the box anew, whatever the user had chosen before.
    m_showAll->setEnabled(stationScheduled);
    {
        // The toggled signal would run showEntries too early, with m_error not yet set for this
        // answer.
        const QSignalBlocker quiet(m_showAll);
        m_showAll->setChecked(!stationScheduled);
    }
    m_error = error.isEmpty() ? QString() : u"无法连接工作列表服务器："_s + error;
    showEntries();
    // Someone already typing in the filter keeps the cursor there; otherwise the arrow keys and
    // Enter work on the list at once.
    if (!m_filter->hasFocus())
        m_list->setFocus();
    emit answered();
}

void WorklistDialog::showEntries()
{
    // The station is applied first, then the filter text. m_entries stays whole, so loosening
    // either one needs no new query.
    QList<WorklistEntry> shown =
        m_showAll->isChecked() ? m_entries : WorklistEntries::ofStation(m_entries, m_settings.stationAeTitle);
    m_shown = WorklistEntries::matching(shown, m_filter->text());
    m_list->clear();
    QList<QTreeWidgetItem *> rows;
    for (const WorklistEntry &entry : std::as_const(m_shown)) {
        // A name that cannot be read gets a placeholder, so that its row can still be recognised
        // and chosen by number or time.
        const QString name =
            entry.nameUnreadable ? unreadableName : PersonName::displayName(entry.personName);
        rows.append(new QTreeWidgetItem(
            QStringList{entry.scheduledTime.isValid() ? entry.scheduledTime.toString(u"HH:mm"_s) : QString(),
                        name, sexText(entry.sex), ageText(entry, m_examinationDate), entry.patientId,
                        entry.accessionNumber, entry.requestedProcedure, entry.referringDepartment,
                        PersonName::displayName(entry.referringPhysician)}));
    }
    m_list->addTopLevelItems(rows);
    // Each column as wide as its widest text, with a little room between columns.
    for (int column = 0; column < m_list->columnCount(); ++column) {
        m_list->resizeColumnToContents(column);
        // A column that needs 80 pixels, for example, becomes 92 wide.
        m_list->setColumnWidth(column, m_list->columnWidth(column) + 12);
    }
    // Clearing the list lost the current row; the first one takes its place, so that Enter has
    // something to choose.
    if (!rows.isEmpty())
        m_list->setCurrentItem(rows.first());
    m_ok->setEnabled(!rows.isEmpty());
    // Filtering during a query also comes through here and must not replace the waiting text with
    // a count of 0. After that an error goes before the count, so a failed query does not look
    // like an empty day.
    if (m_cancel)
        m_status->setText(u"正在查询工作列表服务器……"_s);
    else if (!m_error.isEmpty())
        m_status->setText(m_error);
    else
        m_status->setText(
            u"%1 项预约（%2）"_s.arg(m_shown.size()).arg(m_date->date().toString(u"yyyy-MM-dd"_s)));
}

void WorklistDialog::choose()
{
    // One double click can arrive through both list signals; the first sets m_chosen, and the
    // second must not accept again.
    if (m_chosen)
        return;
    // With no current item the index is -1, as while a query has emptied the list, and nothing is
    // chosen.
    const int row = m_list->indexOfTopLevelItem(m_list->currentItem());
    if (row < 0 || row >= m_shown.size())
        return;
    m_chosen = m_shown.at(row);
    accept();
}

void WorklistDialog::reject()
{
    if (m_cancel)
        m_cancel->store(true);
    // With m_cancel null, an answer arriving before the dialog is deleted no longer matches and is
    // dropped.
    m_cancel.reset();
    QDialog::reject();
}
