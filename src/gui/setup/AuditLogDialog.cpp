/*
 * Shows the audit rows in a flat list, exports them and checks their chain. The list is read at
 * the end of the constructor and again whenever the tick or a date changes. It serves display
 * only: the export queries the store again with the same filter, and the chain check takes no
 * account of the filter at all.
 */
#include "gui/setup/AuditLogDialog.h"

#include "core/login/Session.h"
#include "core/platform/Clock.h"
#include "core/store/AuditTrail.h"
#include "core/store/AuditWorkbook.h"
#include "core/store/RecordStore.h"
#include "gui/platform/FileDialog.h"
#include "gui/platform/MessageBox.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace
{
const QString title = u"审计日志"_s;
} // namespace

AuditLogDialog::AuditLogDialog(Session &session, QString documentsDir, QWidget *parent)
    : QDialog(parent), m_session(session), m_documentsDir(std::move(documentsDir)),
      m_filtered(new QCheckBox(u"只看日期"_s, this)), m_from(new QDateEdit(this)), m_to(new QDateEdit(this)),
      m_list(new QTreeWidget(this))
{
    setObjectName(title);
    setWindowTitle(title);
    resize(900, 480);
    auto *layout = new QVBoxLayout(this);
    auto *filter = new QHBoxLayout;
    m_filtered->setObjectName(u"审计日期筛选框"_s);
    m_from->setObjectName(u"审计起始日期框"_s);
    m_to->setObjectName(u"审计截止日期框"_s);
    const QDate today = Clock::now().date();
    // Both dates start at today, so ticking the box without touching them asks for today alone.
    for (QDateEdit *day : {m_from, m_to}) {
        day->setCalendarPopup(true);
        day->setDisplayFormat(u"yyyy-MM-dd"_s);
        day->setDate(today);
    }
    filter->addWidget(m_filtered);
    filter->addWidget(m_from);
    filter->addWidget(m_to);
    filter->addStretch();
    auto *exportButton = new QPushButton(u"导出EXCEL…"_s, this);
    exportButton->setObjectName(u"审计导出按钮"_s);
    auto *checkButton = new QPushButton(u"检查链值"_s, this);
    checkButton->setObjectName(u"审计检查按钮"_s);
    auto *closeButton = new QPushButton(u"关闭"_s, this);
    filter->addWidget(exportButton);
    filter->addWidget(checkButton);
    filter->addWidget(closeButton);
    layout->addLayout(filter);

    m_list->setObjectName(u"审计列表"_s);
    // The rows have no children, so the space for expand arrows is dropped.
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels(
        {u"序号"_s, u"时间"_s, u"工作站"_s, u"检查医师"_s, u"操作"_s, u"项目编号"_s, u"名称"_s, u"数据库"_s});
    layout->addWidget(m_list);

    // Connected only after the dates are set, so setting them triggers no read; the showRows()
    // call below makes the first one.
    connect(m_filtered, &QCheckBox::toggled, this, &AuditLogDialog::showRows);
    connect(m_from, &QDateEdit::dateChanged, this, &AuditLogDialog::showRows);
    connect(m_to, &QDateEdit::dateChanged, this, &AuditLogDialog::showRows);
    connect(exportButton, &QPushButton::clicked, this, &AuditLogDialog::exportRows);
    connect(checkButton, &QPushButton::clicked, this, &AuditLogDialog::checkChain);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    showRows();
}

void AuditLogDialog::showRows()
{
    m_list->clear();
    const bool filtered = m_filtered->isChecked();
    // The dates count only while the box is ticked. Otherwise two null dates are passed, which
    // stand for no date limit, and changing a date merely reads the same rows again.
    const auto rows =
        m_session.store().auditRows(filtered ? m_from->date() : QDate(), filtered ? m_to->date() : QDate());
    if (!rows)
        return;
    QList<QTreeWidgetItem *> items;
    for (const AuditRow &row : *rows) {
        // The values must keep the order of the header labels. A number of zero or less is shown
        // as an empty cell: 17 gives "17", 0 gives nothing.
        items.append(new QTreeWidgetItem(QStringList{QString::number(row.row), row.time, row.station,
                                                     row.physician, row.action,
                                                     row.number > 0 ? QString::number(row.number) : QString(),
                                                     row.name, QDir::toNativeSeparators(row.database)}));
    }
    // Added in one call rather than row by row, so a long log does not make the view update for
    // each row.
    m_list->addTopLevelItems(items);
    // Done after the rows are in, because the widths are measured from the contents and go stale
    // with each new filter.
    m_list->header()->resizeSections(QHeaderView::ResizeToContents);
}

void AuditLogDialog::exportRows()
{
    const bool filtered = m_filtered->isChecked();
    // Read afresh instead of taken from the list, so entries logged since the list was last filled
    // can be in the file without being on screen.
    const auto rows =
        m_session.store().auditRows(filtered ? m_from->date() : QDate(), filtered ? m_to->date() : QDate());
    if (!rows) {
        MessageBox::show(this, u"提示"_s, u"无法读取审计日志。"_s);
        return;
    }
    const QString proposed =
        QDir(m_documentsDir).filePath(u"审计日志-%1.xlsx"_s.arg(Clock::now().toString(u"yyyyMMdd"_s)));
    const QString path =
        FileDialog::saveFileName(this, u"导出审计日志"_s, proposed, u"EXCEL(*.xlsx)"_s, u"xlsx"_s);
    // An empty path ends the export without a message and before anything is written.
    if (path.isEmpty())
        return;
    // The count in the message is that of the rows handed to the writer, not of the rows in the
    // list.
    if (AuditWorkbook::write(path, *rows))
        MessageBox::show(
            this, u"提示"_s,
            u"已导出 %1 行审计日志到“%2”。"_s.arg(rows->size()).arg(QDir::toNativeSeparators(path)),
            MessageBox::Icon::None);
    else
        MessageBox::show(this, u"提示"_s, u"无法写入文件“%1”。"_s.arg(QDir::toNativeSeparators(path)));
}

void AuditLogDialog::checkChain()
{
    // The result has two layers: no outer value means the log could not be read, an outer value
    // with nothing inside means no break was found, and an inner value describes the break.
    const auto result = m_session.store().checkAudit();
    if (!result) {
        MessageBox::show(this, u"提示"_s, u"无法读取审计日志。"_s);
        return;
    }
    if (!*result) {
        MessageBox::show(this, u"提示"_s, u"审计日志完整：没有发现在本程序之外被改动或删除的记录。"_s,
                         MessageBox::Icon::None);
        return;
    }
    // Both layers have been checked above, so the double dereference is valid here.
    const AuditBreak &broken = **result;
    // Every kind other than Removed is reported as a changed row.
    MessageBox::show(this, u"提示"_s,
                     broken.kind == AuditBreak::Removed
                         ? u"审计日志第 %1 行已在本程序之外被删除。"_s.arg(broken.row)
                         : u"审计日志第 %1 行已在本程序之外被改动。"_s.arg(broken.row));
}
