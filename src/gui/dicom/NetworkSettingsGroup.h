#pragma once

#include <QObject>

class Preferences;
class QLineEdit;
class QPushButton;

namespace Ui
{
class SetupPage;
}

// 医院网络 on the 设置 page: this station's AE title, the worklist server and the PACS, with a
// connection test for each (C-ECHO off the window thread, the result in words). 保存 writes the
// values only when every one is valid; a bad one is refused with a message.
class NetworkSettingsGroup final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NetworkSettingsGroup)

public:
    NetworkSettingsGroup(QWidget *page, Ui::SetupPage &form, Preferences &preferences);

    void fill();

private:
    struct PeerBoxes {
        QLineEdit *aeTitle;
        QLineEdit *host;
        QLineEdit *port;
        QPushButton *test;
        QString what; // the server's name in messages
    };

    void save();
    void test(const PeerBoxes &boxes);

    QWidget *m_page;
    Ui::SetupPage &m_form;
    Preferences &m_preferences;
    PeerBoxes m_worklist;
    PeerBoxes m_pacs;
};
