#pragma once

#include <QObject>

class Session;
class RecordsController;
class QWidget;

namespace Ui
{
class RecordsPage;
}

// The search group of the 记录 page: four criteria, the result list, and a chosen result
// shown in the records tree.
class SearchController final : public QObject
{
    Q_OBJECT

public:
    SearchController(QWidget *window, Ui::RecordsPage &form, Session &session, RecordsController &records);

    void search();
    void clear();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    Ui::RecordsPage &m_form;
    Session &m_session;
    RecordsController &m_records;
    // Set while a key or a mouse button is down on the result list.
    bool m_userInput = false;
};
