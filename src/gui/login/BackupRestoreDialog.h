#pragma once

#include <QDialog>

class QTreeWidget;

// "从备份恢复": the backup copies of the chosen database, newest first, with their time, how many
// examinations each holds and the date of the examination saved last. 恢复 accepts the dialog
// with the chosen copy.
class BackupRestoreDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BackupRestoreDialog)

public:
    BackupRestoreDialog(const QString &folder, const QString &databasePath, QWidget *parent);

    // The copy chosen, as a path; empty when none is.
    QString chosen() const;

private:
    QTreeWidget *m_list;
};
