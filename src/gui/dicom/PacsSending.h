#pragma once

#include "core/store/ExaminationStore.h"
#include "core/store/ItemKey.h"

#include <QObject>

class ExaminationDatabase;
class Session;
class PacsSender;
class PrintButtons;
class ProfileFile;
class QLabel;
class QWidget;
class RecordsController;

// Sending to the PACS as the window shows it, on the room's file or the department's server:
// 记录备案 queues the examination in its own transaction when the settings ask for it, 发送到PACS on the
// records tree queues a saved one again, and the record panel tells the state of the examination it shows.
class PacsSending final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PacsSending)

public:
    struct Parts {
        ExaminationDatabase &database;
        Session &session;
        const ProfileFile &settings;
        PrintButtons &printButtons;
        RecordsController &records;
        QLabel *stateLine;
        QString scratchDir;
    };

    PacsSending(QWidget *window, Parts parts);

    // What 记录备案 adds to its transaction: the outbox entry, when sending on save is on.
    ExaminationStore::AlongWithSave alongWithSave() const;
    PacsSender &sender() { return *m_sender; }

private:
    void sendAgain(const ItemKey &examination);
    void showState();

    QWidget *m_window;
    Session &m_session;
    const ProfileFile &m_settings;
    RecordsController &m_records;
    QLabel *m_stateLine;
    PacsSender *m_sender;
};
