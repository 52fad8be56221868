#pragma once

#include "core/store/RecycleBin.h"

#include <QDialog>

class QTreeWidget;

// "回收站": the deleted examinations, the last deleted first, with the time they were deleted.
// 恢复 accepts the dialog with the entries chosen (all of them with 全选).
class RecycleBinDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecycleBinDialog)

public:
    RecycleBinDialog(const QList<BinEntry> &entries, QWidget *parent);

    QList<qint64> chosen() const;

private:
    QTreeWidget *m_list;
};
