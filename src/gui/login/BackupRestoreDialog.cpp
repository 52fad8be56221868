/*
 * Lists the backup copies of a database and lets the user pick one. The constructor reads each
 * copy once to fill its row and keeps the full path in the row itself; chosen() takes the path
 * from the selected row. The restore button follows the selection. The dialog restores nothing: it
 * only closes as accepted, and the path is there for its caller to read.
 */
#include "gui/login/BackupRestoreDialog.h"

#include "core/backup/BackupFiles.h"
#include "core/backup/BackupTexts.h"
#include "core/backup/DatabaseCheck.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace
{
// The role under which column 0 keeps the copy's full path; the visible file column has the bare
// name, which would not be enough to find the file.
constexpr int pathRole = Qt::UserRole;
} // namespace

BackupRestoreDialog::BackupRestoreDialog(const QString &folder, const QString &databasePath, QWidget *parent)
    : QDialog(parent), m_list(new QTreeWidget(this))
{
    setObjectName(u"从备份恢复"_s);
    setWindowTitle(u"从备份恢复"_s);
    resize(640, 360);
    auto *layout = new QVBoxLayout(this);
    auto *where = new QLabel(u"备份文件夹：%1"_s.arg(QDir::toNativeSeparators(folder)), this);
    where->setObjectName(u"备份文件夹标签"_s);
    layout->addWidget(where);

    m_list->setObjectName(u"备份列表"_s);
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({u"备份时间"_s, u"检查例数"_s, u"最后检查日期"_s, u"文件"_s});
    for (const BackupFiles::Copy &copy : BackupFiles::list(folder, databasePath)) {
        // Empty when the copy cannot be read. Such a copy still gets its row, with 无法读取 in place
        // of the count and no date.
        const auto contents = DatabaseCheck::contentsOf(copy.path);
        auto *row = new QTreeWidgetItem(m_list);
        row->setText(0, BackupTexts::shownTime(copy.time));
        row->setText(1, contents ? QString::number(contents->examinations) : u"无法读取"_s);
        // A readable copy may have no valid last date, for example when it holds no examination,
        // and its date column then stays blank.
        row->setText(2, contents && contents->lastExamination.isValid()
                            ? contents->lastExamination.toString(u"yyyy-MM-dd"_s)
                            : QString());
        row->setText(3, QFileInfo(copy.path).fileName());
        row->setData(0, pathRole, copy.path);
    }
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(m_list);
    // With no rows nothing can be selected, so the restore button stays disabled and this label
    // tells why.
    if (m_list->topLevelItemCount() == 0) {
        auto *none = new QLabel(u"此文件夹中没有这个数据库的备份。"_s, this);
        none->setObjectName(u"没有备份标签"_s);
        layout->addWidget(none);
    }

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *restore = buttons->addButton(u"恢复"_s, QDialogButtonBox::AcceptRole);
    restore->setObjectName(u"恢复备份按钮"_s);
    // No row is selected at first; the selection handler below enables the button.
    restore->setEnabled(false);
    buttons->addButton(u"取消"_s, QDialogButtonBox::RejectRole)->setObjectName(u"取消恢复按钮"_s);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Runs when a selection is cleared too, which disables the button again.
    connect(m_list, &QTreeWidget::itemSelectionChanged, this,
            [this, restore] { restore->setEnabled(!chosen().isEmpty()); });
}

// The tree keeps its default of single selection, so the first selected row is the only one.
QString BackupRestoreDialog::chosen() const
{
    const QList<QTreeWidgetItem *> rows = m_list->selectedItems();
    return rows.isEmpty() ? QString() : rows.first()->data(0, pathRole).toString();
}
