#pragma once

#include "core/report/ReportContents.h"

#include <QWidget>

#include <memory>

class ExaminationDatabase;
class QAbstractButton;
class QLabel;
class QMenu;
class Preferences;
class RecordsController;
class Session;

namespace Ui
{
class RecordsPage;
}

// The 记录 page: its form, the records tree with the record panel, the search and the export.
class RecordsPage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecordsPage)

public:
    // hintLine: the window's status hint line, which tells where an export was written.
    RecordsPage(ExaminationDatabase &database, Session &session, Preferences &preferences,
                QString documentsDir, QLabel *hintLine, QWidget *parent = nullptr);
    ~RecordsPage() override;

    // Start-up: the departments of the export list.
    void fill();
    // The result list takes the keys, as on entering the page.
    void focusResults();
    // The name box of the search takes the keys, as the window opens.
    void focusNameSearch();
    // The report of the record the panel shows.
    ReportContents report() const;
    // True when the panel shows an examination; otherwise says to choose one.
    bool reportChosen();
    QAbstractButton *printButton() const;
    // The print button's right-click menu 记录打印右键.
    QMenu *printMenu() const { return m_printMenu; }
    // Where the panel tells how the examination shown went to the PACS.
    QLabel *pacsState() const { return m_pacsState; }
    QWidget *tree() const;

    RecordsController &records() { return *m_records; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<Ui::RecordsPage> m_form;
    Preferences &m_preferences;
    RecordsController *m_records;
    QMenu *m_printMenu;
    QLabel *m_pacsState;
};
