#pragma once

#include "core/search/ExportFilter.h"

#include <QObject>
#include <QString>

class ExaminationDatabase;
class Session;
class QLabel;
class QWidget;

namespace Ui
{
class RecordsPage;
}

// The two export buttons of the 记录 page: the examinations of a date range, optionally of
// one department, or those of the patient shown in the record panel, written to an .xlsx
// workbook the physician names. The end of an export is told on the status hint line.
class ExportController final : public QObject
{
    Q_OBJECT

public:
    static const QString title;
    static const QString messageTitle;
    static const QString nothingFound;
    static const QString noPatientShown;

    ExportController(QWidget *window, Ui::RecordsPage &form, Session &session, ExaminationDatabase &database,
                     QString documentsDir, QLabel *hintLine);

    // The name the save dialog proposes for an export made on that day.
    static QString defaultFileName(const QDate &day);

    void exportAll();
    void exportPatient();

    // An export that takes longer than this shows its progress and can be cancelled.
    void setProgressDelay(int milliseconds) { m_progressDelay = milliseconds; }

private:
    void run(const ExportFilter &filter);
    void tellWritten(int rows, const QString &path);

    QWidget *m_window;
    Ui::RecordsPage &m_form;
    Session &m_session;
    ExaminationDatabase &m_database;
    QString m_documentsDir;
    QLabel *m_hintLine;
    int m_progressDelay = 1000;
};
