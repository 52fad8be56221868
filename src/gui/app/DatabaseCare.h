#pragma once

#include "core/backup/DatabaseBackup.h"
#include "core/backup/DatabaseCheck.h"

#include <QObject>
#include <QThreadPool>

#include <atomic>
#include <memory>
#include <optional>

class ExaminationDatabase;
class Preferences;
class QLabel;
class QWidget;

// What keeps the open examination database safe beside the physician's work: after each login a
// check that only reads the file, the purge of the recycle bin and the day's backup; a backup when
// the program closes and when asked for. The checks and copies run on a worker thread, so the
// window keeps answering; a failure is told on the hint line and again at the next login.
class DatabaseCare final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DatabaseCare)

public:
    DatabaseCare(QWidget *window, ExaminationDatabase &database, Preferences &preferences, QLabel *hintLine);
    ~DatabaseCare() override;

    // After a login into the open database.
    void afterLogin();
    // The database was closed (新建, a restore): nothing more is done for it.
    void forget();
    // A backup now, as the 设置 page's button asks; told on the hint line.
    void backupNow();
    // Runs the closing backup, the window drawing but taking no work meanwhile; false when a
    // close is asked again while it runs.
    bool mayClose();
    bool isBusy() const { return m_running > 0; }
    // Waits for the worker (tests).
    void waitForWork();
    // Stops what runs, leaving no partial copy, and waits for it: the program ends.
    void stop();

    // The backup folder of the open database, or of `databasePath`.
    QString folderOf(const QString &databasePath) const;
    // The newest copy of the open database with its examination count; nothing when there is none.
    struct Newest {
        BackupFiles::Copy copy;
        int examinations = -1;
    };
    std::optional<Newest> newestBackup() const;

signals:
    void checked(const DatabaseCheck::Result &result);
    // A backup was made or failed: the 设置 page shows the newest one again.
    void backupsChanged();
    // The physician chose to restore the damaged database from this copy.
    void restoreChosen(const QString &backupPath);
    // The full check found the keyword index damaged: it is to be made again.
    void keywordIndexDamaged();
    // The closing backup is done, made or not.
    void closeReady();

private:
    struct CheckOutcome {
        DatabaseCheck::Result result;
        std::optional<BackupFiles::Copy> goodCopy;
        std::optional<DatabaseCheck::Contents> goodContents;
    };

    void tellStoredFailure();
    void onChecked(const CheckOutcome &outcome);
    void offerRestore(const CheckOutcome &outcome);
    bool backedUpToday() const;
    void startBackup(bool told);
    void onBackedUp(const DatabaseBackup::Result &result, bool told);
    template <typename Work, typename Done> void run(Work work, Done done);

    QWidget *m_window;
    ExaminationDatabase &m_database;
    Preferences &m_preferences;
    QLabel *m_hintLine;
    QThreadPool m_worker;
    std::shared_ptr<std::atomic_bool> m_cancel = std::make_shared<std::atomic_bool>(false);
    QString m_path;
    // The login went to the department's server: nothing here to copy or check.
    bool m_onServer = false;
    bool m_damaged = false;
    bool m_closing = false;
    int m_running = 0;
    std::optional<Newest> m_lastMade;
};
