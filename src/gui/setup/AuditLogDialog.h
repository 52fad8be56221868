#pragma once

#include <QDialog>

class Session;
class QCheckBox;
class QDateEdit;
class QTreeWidget;

// "审计日志": the audit rows of the open database, newest first, filtered by date; the rows shown
// exported to a workbook; the chain checked, naming the first row changed or removed outside
// the program.
class AuditLogDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AuditLogDialog)

public:
    AuditLogDialog(Session &session, QString documentsDir, QWidget *parent);

    void showRows();
    void exportRows();
    void checkChain();

private:
    Session &m_session;
    QString m_documentsDir;
    QCheckBox *m_filtered;
    QDateEdit *m_from;
    QDateEdit *m_to;
    QTreeWidget *m_list;
};
