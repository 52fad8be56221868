#pragma once

#include "core/dicom/DicomSettings.h"
#include "core/dicom/WorklistEntry.h"

#include <QDate>
#include <QDialog>

#include <atomic>
#include <memory>
#include <optional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// 工作列表: the procedures scheduled on a day, queried off the window thread and listed by time,
// this station's only when it has any (显示全部 shows every station's). Enter or a double click
// chooses the current row; closing the dialog while a query runs cancels it.
class WorklistDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WorklistDialog)

public:
    WorklistDialog(const DicomSettings &settings, const QDate &examinationDate, QWidget *parent);
    ~WorklistDialog() override;

    // Starts the query of the date in the date box.
    void query();
    // The entry chosen, once the dialog was accepted.
    std::optional<WorklistEntry> chosen() const { return m_chosen; }

signals:
    // A query ended and the list shows its answer (or its failure in words).
    void answered();

protected:
    void reject() override;

private:
    void buildControls();
    void showAnswer(const QList<WorklistEntry> &entries, const QString &error);
    void showEntries();
    void choose();

    DicomSettings m_settings;
    QDate m_examinationDate;
    QDateEdit *m_date;
    QLineEdit *m_filter;
    QCheckBox *m_showAll;
    QPushButton *m_refresh;
    QTreeWidget *m_list;
    QLabel *m_status;
    QPushButton *m_ok;
    QList<WorklistEntry> m_entries;
    QList<WorklistEntry> m_shown;
    QString m_error;
    std::optional<WorklistEntry> m_chosen;
    // The running query's cancel flag, shared with its thread.
    std::shared_ptr<std::atomic_bool> m_cancel;
};
