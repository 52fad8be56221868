/*
 * Lists the deleted entries in the order they are given and hands back the ids of the selected
 * rows. The constructor fills the list and wires the buttons; chosen() reads the selection
 * whenever it is called. Nothing is restored here: accepting only ends the dialog, and acting on
 * the ids is left to the caller.
 */
#include "gui/records/RecycleBinDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace
{
// The entry's id travels with the row under this role, in column 0 only, so the visible texts
// never have to identify an entry.
constexpr int idRole = Qt::UserRole;
} // namespace

RecycleBinDialog::RecycleBinDialog(const QList<BinEntry> &entries, QWidget *parent)
    : QDialog(parent), m_list(new QTreeWidget(this))
{
    setObjectName(u"回收站"_s);
    setWindowTitle(u"回收站"_s);
    resize(600, 420);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        u"删除的检查记录在回收站中保留 %1 天，之后在登录时清除。"_s.arg(RecycleBin::keptDays), this));

    m_list->setObjectName(u"回收站列表"_s);
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setHeaderLabels({u"删除时间"_s, u"检查日期"_s, u"姓名"_s, u"记录"_s});
    QList<QTreeWidgetItem *> rows;
    rows.reserve(entries.size());
    for (const BinEntry &entry : entries) {
        auto *row = new QTreeWidgetItem;
        row->setText(0, entry.deletedAt.toString(u"yyyy-MM-dd HH:mm:ss"_s));
        // An entry without a valid examination time gets an empty cell.
        row->setText(1, entry.time.isValid() ? entry.time.toString(u"yyyy-MM-dd"_s) : QString());
        row->setText(2, entry.name);
        row->setText(3, entry.itemName);
        row->setData(0, idRole, entry.id);
        rows.append(row);
    }
    // The rows are made without a parent; the list takes ownership of them here, in one insertion.
    m_list->addTopLevelItems(rows);
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(m_list);

    auto *buttons = new QDialogButtonBox(this);
    // ActionRole neither accepts nor rejects, so the dialog stays open after everything is
    // selected.
    QPushButton *all = buttons->addButton(u"全选"_s, QDialogButtonBox::ActionRole);
    all->setObjectName(u"回收站全选按钮"_s);
    QPushButton *restore = buttons->addButton(u"恢复"_s, QDialogButtonBox::AcceptRole);
    restore->setObjectName(u"回收站恢复按钮"_s);
    // Nothing is selected at first. The selection handler below switches the button with the
    // selection, so it cannot accept an empty choice.
    restore->setEnabled(false);
    buttons->addButton(u"关闭"_s, QDialogButtonBox::RejectRole)->setObjectName(u"回收站关闭按钮"_s);
    layout->addWidget(buttons);
    connect(all, &QPushButton::clicked, m_list, &QTreeWidget::selectAll);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this,
            [this, restore] { restore->setEnabled(!m_list->selectedItems().isEmpty()); });
}

QList<qint64> RecycleBinDialog::chosen() const
{
    QList<qint64> ids;
    // The ids come in the order the selection reports them, which need not be the order of the
    // rows.
    for (const QTreeWidgetItem *row : m_list->selectedItems())
        ids.append(row->data(0, idRole).toLongLong());
    return ids;
}
