/*
 * Runs checks and backups of the open database on a single worker thread and brings each result
 * back to the window thread. A login starts a check; its result leads either to the offer of a
 * restore or to the purge and, if today has no copy yet, a backup. Closing the window and the
 * button start a backup by the same route. The members belong to the window thread: work handed to
 * the worker takes copies of the path, folder and request. The database may change while work
 * runs, so a check result is matched against the current path before it is acted on.
 */
#include "gui/app/DatabaseCare.h"

#include "core/backup/BackupTexts.h"
#include "core/platform/Clock.h"
#include "core/settings/Preferences.h"
#include "core/store/ExaminationDatabase.h"
#include "core/store/ExaminationStore.h"
#include "core/store/RecycleBin.h"
#include "gui/platform/MessageBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace
{
constexpr int daysBetweenFullChecks = 7;
} // namespace

DatabaseCare::DatabaseCare(QWidget *window, ExaminationDatabase &database, Preferences &preferences,
                           QLabel *hintLine)
    : QObject(window), m_window(window), m_database(database), m_preferences(preferences),
      m_hintLine(hintLine)
{
    // One piece of work at a time: a backup never copies a file that a check has not passed.
    m_worker.setMaxThreadCount(1);
}

DatabaseCare::~DatabaseCare()
{
    // Must come before the members go, because running work still uses this object to post its
    // result.
    stop();
}

void DatabaseCare::stop()
{
    // Only the backup is given this flag; a running check is waited out. Nothing sets the flag
    // back, so stop() is final for this object.
    m_cancel->store(true);
    m_worker.waitForDone();
}

template <typename Work, typename Done> void DatabaseCare::run(Work work, Done done)
{
    // Raised and lowered on the window thread only, so a plain int is enough.
    ++m_running;
    m_worker.start([this, work = std::move(work), done = std::move(done)]() mutable {
        auto result = work();
        // Back on the window thread; dropped when this object is gone by then.
        QMetaObject::invokeMethod(
            this,
            [this, done = std::move(done), result = std::move(result)]() mutable {
                // Lowered before done() runs, so a follow-up started by done() counts as new work.
                --m_running;
                done(result);
            },
            Qt::QueuedConnection);
    });
}

void DatabaseCare::waitForWork()
{
    // A finished check may start a backup: waited for too.
    while (m_running > 0) {
        // Work posts its result before it ends, so after this wait the event is already queued and
        // the next line delivers it. That may raise m_running again, hence the loop.
        m_worker.waitForDone();
        QCoreApplication::sendPostedEvents(this);
    }
}

QString DatabaseCare::folderOf(const QString &databasePath) const
{
    return BackupFiles::folderFor(databasePath, m_preferences.backupFolder());
}

void DatabaseCare::afterLogin()
{
    m_path = m_database.path();
    m_damaged = false;
    m_lastMade.reset();
    // The department's server is looked after by its own administrators: no file to copy or check.
    m_onServer = m_path.isEmpty();
    if (m_onServer)
        return;
    tellStoredFailure();
    const QDate today = Clock::now().date();
    const QDate lastFull = m_preferences.lastFullCheck();
    // A full check is due if none is recorded, if seven days have passed (last on the 1st: due on
    // the 8th, not on the 7th), or if the recorded date lies in the future. Without the last case
    // a clock once set wrong would put off full checks until that date.
    const bool full =
        !lastFull.isValid() || lastFull.daysTo(today) >= daysBetweenFullChecks || lastFull > today;
    const QString path = m_path;
    const QString folder = folderOf(path);
    run(
        [path, folder, full] {
            CheckOutcome outcome{DatabaseCheck::live(path, full), {}, {}};
            // A damaged file: the newest copy that is whole, for the restore offered.
            if (!outcome.result.ok) {
                for (const BackupFiles::Copy &copy : BackupFiles::list(folder, path)) {
                    if (DatabaseCheck::atRest(copy.path, false).ok) {
                        outcome.goodCopy = copy;
                        outcome.goodContents = DatabaseCheck::contentsOf(copy.path);
                        break;
                    }
                }
            }
            return outcome;
        },
        [this, full, today](const CheckOutcome &outcome) {
            // Recorded only after a full check that passed, so a damaged file gets a full check
            // again at the next login.
            if (outcome.result.ok && full)
                m_preferences.setLastFullCheck(today);
            onChecked(outcome);
        });
}

void DatabaseCare::forget()
{
    m_path.clear();
    m_damaged = false;
    m_lastMade.reset();
}

void DatabaseCare::tellStoredFailure()
{
    const QString failure = m_preferences.backupFailure();
    if (failure.isEmpty())
        return;
    MessageBox::show(m_window, BackupTexts::title, BackupTexts::failedBefore(failure));
    // Cleared once shown, so a failure is told at one login and not at every later one.
    m_preferences.setBackupFailure({});
}

void DatabaseCare::onChecked(const CheckOutcome &outcome)
{
    emit checked(outcome.result);
    // forget() empties m_path, and a new login changes it; a late result must not purge or back up
    // a different database.
    if (m_path.isEmpty() || m_path != m_database.path())
        return; // another database by now
    m_database.settle();
    if (!outcome.result.ok) {
        m_damaged = true;
        m_hintLine->setText(BackupTexts::damagedHint);
        offerRestore(outcome);
        return;
    }
    if (outcome.result.keywordIndexDamaged)
        emit keywordIndexDamaged();
    // The purge comes before the backup, so the day's copy is made after old bin entries are
    // removed. A failed purge is told but does not hold up the backup.
    const auto purged = ExaminationStore(m_database).purgeBin(Clock::now().addDays(-RecycleBin::keptDays));
    if (!purged)
        m_hintLine->setText(BackupTexts::purgeFailed);
    if (!backedUpToday())
        startBackup(false);
}

void DatabaseCare::offerRestore(const CheckOutcome &outcome)
{
    if (!outcome.goodCopy) {
        MessageBox::show(m_window, BackupTexts::title,
                         BackupTexts::damagedWithoutBackup(outcome.result.finding, folderOf(m_path)));
        return;
    }
    // -1 stands for a count that could not be read. The restore itself is left to whoever receives
    // restoreChosen.
    const int count = outcome.goodContents ? outcome.goodContents->examinations : -1;
    if (MessageBox::ask(m_window, BackupTexts::title,
                        BackupTexts::damagedOfferRestore(outcome.result.finding, outcome.goodCopy->path,
                                                         outcome.goodCopy->time, count),
                        MessageBox::Answer::No))
        emit restoreChosen(outcome.goodCopy->path);
}

bool DatabaseCare::backedUpToday() const
{
    const QDate today = Clock::now().date();
    const QList<BackupFiles::Copy> copies = BackupFiles::list(folderOf(m_path), m_path);
    // Relies on the list being newest first. Only the date counts: a copy from 23:55 yesterday
    // does not cover today, and one from 00:05 does.
    return !copies.isEmpty() && copies.first().time.date() == today;
}

void DatabaseCare::backupNow()
{
    // Asked first because the path is empty for a server login too, and the next test would
    // wrongly say that nobody is logged in.
    if (m_onServer) {
        MessageBox::show(m_window, BackupTexts::title, BackupTexts::onServer);
        return;
    }
    if (m_path.isEmpty() || !m_database.isOpen()) {
        MessageBox::show(m_window, BackupTexts::title, BackupTexts::notLoggedIn);
        return;
    }
    if (m_damaged) {
        MessageBox::show(m_window, BackupTexts::title, BackupTexts::damagedNoBackup);
        return;
    }
    startBackup(true);
}

void DatabaseCare::startBackup(bool told)
{
    if (told)
        m_hintLine->setText(BackupTexts::backingUp);
    // The time is taken once, so the copy and the pruning after it go by the same day even across
    // midnight.
    DatabaseBackup::Request request{m_path, folderOf(m_path),
                                    BackupFiles::isDefaultFolder(m_preferences.backupFolder()), Clock::now()};
    const auto cancel = m_cancel;
    run(
        [request, cancel] {
            DatabaseBackup::Result result = DatabaseBackup::make(request, cancel.get());
            // Old copies are pruned only once a new one exists; a failed backup removes nothing.
            if (result.ok)
                DatabaseBackup::prune(request.folder, request.databasePath, request.time.date());
            return result;
        },
        [this, told](const DatabaseBackup::Result &result) { onBackedUp(result, told); });
}

void DatabaseCare::onBackedUp(const DatabaseBackup::Result &result, bool told)
{
    m_database.settle();
    if (result.ok) {
        // Kept with its count so that newestBackup() need not open the file again. The time is
        // read back from the file name.
        m_lastMade = Newest{{result.path, BackupFiles::timeOf(QFileInfo(result.path).fileName(), m_path)},
                            result.examinations};
        if (told)
            m_hintLine->setText(BackupTexts::backedUp(result.examinations, result.path));
    } else {
        const QString failure = BackupTexts::failure(Clock::now(), result.error);
        // Shown even when told is false, and stored as well for the next login.
        m_hintLine->setText(BackupTexts::failedHint(result.error));
        m_preferences.setBackupFailure(failure);
    }
    emit backupsChanged();
    // Sent after a failure too, or mayClose() would never leave its loop.
    if (m_closing)
        emit closeReady();
}

bool DatabaseCare::mayClose()
{
    if (m_closing)
        return false; // asked again while the closing backup runs
    // Nothing to copy, or a damaged file that must not be copied: the window may close at once.
    if (m_path.isEmpty() || m_path != m_database.path() || !m_database.isOpen() || m_damaged)
        return true;
    // The window keeps drawing and says what it waits for, but takes no work meanwhile.
    m_closing = true;
    m_window->setEnabled(false);
    m_hintLine->setText(BackupTexts::backingUpBeforeClose);
    QEventLoop loop;
    connect(this, &DatabaseCare::closeReady, &loop, &QEventLoop::quit);
    startBackup(false);
    // The backup's result arrives through this loop, so closeReady cannot be sent before the loop
    // listens. The answer is true even if the backup failed; a failure does not keep the window
    // open.
    loop.exec();
    m_window->setEnabled(true);
    m_closing = false;
    return true;
}

std::optional<DatabaseCare::Newest> DatabaseCare::newestBackup() const
{
    if (m_path.isEmpty())
        return std::nullopt;
    const QList<BackupFiles::Copy> copies = BackupFiles::list(folderOf(m_path), m_path);
    if (copies.isEmpty())
        return std::nullopt;
    // The remembered count holds only while that copy is still the newest; otherwise the count is
    // read from the file, or is -1 if that fails.
    if (m_lastMade && m_lastMade->copy == copies.first())
        return m_lastMade;
    const auto contents = DatabaseCheck::contentsOf(copies.first().path);
    return Newest{copies.first(), contents ? contents->examinations : -1};
}
