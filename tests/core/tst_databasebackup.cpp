/*
 * Runs the backup code against real SQLite files in scratch folders: copying, naming, listing,
 * thinning out and restoring. DatabaseBackup::make writes a dated copy, BackupFiles reads the date
 * back out of the file name, BackupRetention picks from those dates the copies to drop, and
 * BackupRestore puts a copy in the database's place. Where a name or a month matters, the test
 * passes a fixed time instead of the clock. Each test builds its own folder, so none depends on
 * what another left behind.
 */
#include "StoreTestSupport.h"

#include "core/backup/BackupFiles.h"
#include "core/backup/BackupRestore.h"
#include "core/backup/BackupRetention.h"
#include "core/backup/DatabaseBackup.h"
#include "core/backup/DatabaseCheck.h"
#include "core/store/SqliteFileHeader.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <atomic>
#include <thread>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace
{

// The serial decides every value, so a test can work out any record again later. 400 serials in a
// row share a month, and the days run through 1 to 28, which every month has: serial 0 falls on 1
// January 2020, serial 400 on 9 February (400 % 28 = 8). After 4800 serials the months start over.
Examination numbered(int serial)
{
    Examination e =
        examinationOn(QDate(2020, 1 + serial / 400 % 12, 1 + serial % 28), u"病人%1"_s.arg(serial));
    // The fixed length is what the copy test looks for to see that a picture arrived whole. The
    // fill byte is the low byte of the serial, so it repeats every 256 records.
    e.picture = QByteArray(4000, char(serial));
    return e;
}

QList<Examination> numberedRange(int first, int count)
{
    QList<Examination> examinations;
    for (int serial = first; serial < first + count; ++serial)
        examinations.append(numbered(serial));
    return examinations;
}

// An unreadable file gives an empty array, whereas an empty file still gives a 32-byte digest.
QByteArray digestOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// -1 stands for a file whose contents could not be read, so it cannot be mistaken for a database
// with no examinations.
int examinationsIn(const QString &path)
{
    const auto contents = DatabaseCheck::contentsOf(path);
    return contents ? contents->examinations : -1;
}

// Copies of one database for every day from `first` to `last`, each day's at noon, with the
// rule applied after each new copy as the program does.
QList<BackupFiles::Copy> daily(const QDate &first, const QDate &last)
{
    // Newest first, because each day's copy goes to the front; the two-year test compares the days
    // in that order.
    QList<BackupFiles::Copy> kept;
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        kept.prepend({u"copy-%1"_s.arg(day.toString(Qt::ISODate)), QDateTime(day, QTime(12, 0))});
        // The rule is asked again on every simulated day, with that day as today. A copy dropped
        // early is gone for all later days, so the result shows what the rule adds up to over
        // time, not what it would choose once from a full set.
        for (const BackupFiles::Copy &gone : BackupRetention::toRemove(kept, day))
            kept.removeAll(gone);
    }
    return kept;
}

QDate dayOf(const BackupFiles::Copy &copy)
{
    return copy.time.date();
}

} // namespace

class TestDatabaseBackup : public QObject
{
    Q_OBJECT

private slots:
    void copyWhileSavesRun();
    void namesAndListing();
    void retentionOverTwoYears();
    void pruneRemovesOnlyOldCopies();
    void fullDiskLeavesNoPartialCopy();
    void missingChosenFolderIsAFailure();
    void restoreRoundTrip();
    void damagedFileIsFoundAndLeftAlone();
};

// The copy must be one consistent state of a database that another connection keeps changing. The
// number of saves counted before the copy gives the least it may hold, and the count after it the
// most.
void TestDatabaseBackup::copyWhileSavesRun()
{
    ScratchDatabase scratch;
    QVERIFY(scratch.store.saveAll(numberedRange(0, 600)));
    // A second thread saves one examination after another while the copy is made.
    std::atomic_int saved = 600;
    std::atomic_bool stop = false;
    std::thread saver([&] {
        for (int serial = 600; !stop.load(); ++serial) {
            if (scratch.store.save(numbered(serial)))
                saved.fetch_add(1);
        }
    });
    // Twenty saves by the thread must have finished first, so the copy begins while writing is
    // under way.
    while (saved.load() < 620)
        std::this_thread::yield();
    // A save is counted after it has returned, so at least this many examinations were committed
    // when the copy began.
    const int committedBefore = saved.load();
    const DatabaseBackup::Result result =
        DatabaseBackup::make({scratch.path(), QDir(scratch.folder()).filePath(u"备份"_s), true,
                              QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9))});
    const int committedAfter = saved.load();
    stop = true;
    // Joined ahead of the first check: a failing QVERIFY returns from the test, and destroying a
    // std::thread that is still joinable ends the whole process.
    saver.join();

    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(QFileInfo(result.path).fileName(), u"超声 数据-20240506-070809.edb"_s);
    QVERIFY(DatabaseCheck::atRest(result.path, true).ok);
    QVERIFY(result.examinations >= committedBefore);
    QVERIFY(result.examinations <= committedAfter);
    QCOMPARE(examinationsIn(result.path), result.examinations);
    // Every examination committed before the copy began is in it, whole.
    SqliteConnection copy;
    QVERIFY(copy.open(result.path, SqliteConnection::Mode::Immutable));
    SqliteStatement names(copy.handle(),
                          u"SELECT count(*) FROM 检查内容 c JOIN 检查图象 p ON p.记录 = c.记录 "
                          "WHERE c.姓名 = ?1 AND length(p.图象) = 4000"_s);
    // The first and last record of the bulk save, then the last one known to be committed: with
    // committedBefore at 620 that is serial 619.
    for (int serial : {0, 599, committedBefore - 1}) {
        // SQLite refuses new bindings on a statement that has been stepped until it is reset.
        names.reset();
        names.bind(1, u"病人%1"_s.arg(serial));
        QVERIFY(names.step());
        QCOMPARE(names.integer(0), 1);
    }
    // The window's connection writes on; its file alone holds every save again once settled.
    scratch.database.settle();
    QCOMPARE(scratch.store.save(numbered(99999)).has_value(), true);
    // The copy stands alone in its folder: no log, journal or half-written file stays beside it,
    // even after it was opened for reading above.
    QCOMPARE(QDir(QFileInfo(result.path).path()).entryList(QDir::Files),
             QStringList{QFileInfo(result.path).fileName()});
}

// The files made here are empty, so the listing can go by nothing but their names.
void TestDatabaseBackup::namesAndListing()
{
    QTemporaryDir dir;
    const QString database = dir.filePath(u"超声 数据.edb"_s);
    // With no folder chosen, copies go to 备份 beside the database. A chosen folder is used as
    // given, less surrounding blanks and the final slash.
    QCOMPARE(BackupFiles::folderFor(database, {}), dir.filePath(u"备份"_s));
    QCOMPARE(BackupFiles::folderFor(database, u" /mnt/备份盘/ "_s), u"/mnt/备份盘"_s);
    // Only the first two names belong to this database. The third has an extra -2 before the date,
    // as a database called 超声 数据-2 would give; the fourth has a time of four digits instead of
    // six; the fifth carries a further suffix; the sixth starts with another name.
    for (const QString &name : {u"超声 数据-20240101-080000.edb"_s, u"超声 数据-20240301-080000.edb"_s,
                                u"超声 数据-2-20240401-080000.edb"_s, u"超声 数据-20240501-0800.edb"_s,
                                u"超声 数据-20240601-080000.edb.写入中"_s, u"其他-20240701-080000.edb"_s}) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QList<BackupFiles::Copy> copies = BackupFiles::list(dir.path(), database);
    QCOMPARE(copies.size(), 2);
    // Newest first, and the time is the one in the name: the file itself was written just now.
    QCOMPARE(copies.first().time, QDateTime(QDate(2024, 3, 1), QTime(8, 0)));
    QCOMPARE(copies.last().path, dir.filePath(u"超声 数据-20240101-080000.edb"_s));
}

void TestDatabaseBackup::retentionOverTwoYears()
{
    const QDate first(2023, 1, 1);
    const QDate last(2024, 12, 20);
    const QList<BackupFiles::Copy> kept = daily(first, last);
    QList<QDate> days;
    for (const BackupFiles::Copy &copy : kept)
        days.append(dayOf(copy));
    // The last day is 20 December, so the newest 14 reach back to 7 December. For the months,
    // month = 1 goes from 1 December to 1 November, on to 1 December and one day back to 30
    // November; month = 11 ends at 31 January 2024. Going through the first of the next month gets
    // 29 February right too. That makes 25 copies, and nothing of 2023 is left.
    QList<QDate> expected;
    // The newest 14 …
    for (int back = 0; back < 14; ++back)
        expected.append(last.addDays(-back));
    // … and the newest of each of the 11 months before December 2024.
    for (int month = 1; month <= 11; ++month)
        expected.append(QDate(2024, 12, 1).addMonths(-month).addMonths(1).addDays(-1));
    QCOMPARE(days, expected);
}

void TestDatabaseBackup::pruneRemovesOnlyOldCopies()
{
    QTemporaryDir dir;
    const QString database = dir.filePath(u"库.edb"_s);
    const QDate today(2024, 6, 30);
    for (int back = 0; back < 40; ++back) {
        QFile file(
            dir.filePath(BackupFiles::fileName(database, QDateTime(today.addDays(-back), QTime(9, 0)))));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QFile other(dir.filePath(u"说明.txt"_s));
    QVERIFY(other.open(QIODevice::WriteOnly));
    // The 40 copies run from 30 June back to 22 May. The newest 14 end at 17 June, and June needs
    // no further copy because its newest is among them; 31 May stays for May, which leaves 15.
    const QList<BackupFiles::Copy> removed = DatabaseBackup::prune(dir.path(), database, today);
    QCOMPARE(removed.size(), 40 - 14 - 1); // May 31st stays as May's newest
    QCOMPARE(BackupFiles::list(dir.path(), database).size(), 15);
    QVERIFY(QFileInfo::exists(dir.filePath(u"说明.txt"_s)));
}

// The target is a file system of 512 KB, too small for 400 pictures of 4000 bytes, so the copy
// runs out of space partway.
void TestDatabaseBackup::fullDiskLeavesNoPartialCopy()
{
    if (geteuid() != 0)
        QSKIP("mounting a small tmpfs needs root; the full-disk backup is not tested");
    ScratchDatabase scratch;
    QVERIFY(scratch.store.saveAll(numberedRange(0, 400))); // about 2 MB of pictures
    const QString small = QDir(scratch.folder()).filePath(u"小盘"_s);
    QVERIFY(QDir().mkpath(small));
    if (QProcess::execute(u"mount"_s, {u"-t"_s, u"tmpfs"_s, u"-o"_s, u"size=512k"_s, u"tmpfs"_s, small}) != 0)
        QSKIP("tmpfs cannot be mounted here; the full-disk backup is not tested");
    const DatabaseBackup::Result result =
        DatabaseBackup::make({scratch.path(), small, false, QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9))});
    // Listed while the small disk is still mounted: after umount the path shows the empty folder
    // underneath, and the check would pass whatever was left. Hidden files count as well.
    const QStringList left = QDir(small).entryList(QDir::Files | QDir::Hidden);
    // Unmounted before the checks, since a failing one returns at once and would leave the mount
    // inside the scratch folder.
    QProcess::execute(u"umount"_s, {small});
    QVERIFY(!result.ok);
    QVERIFY2(result.error.contains(u"磁盘空间不足"_s), qPrintable(result.error));
    QCOMPARE(left, QStringList());
}

// The third value given to make decides whether a missing folder may be created. A chosen folder
// that is absent, such as one on an unplugged disk, must be reported and not made; the same path
// with true succeeds, though both of its levels are missing.
void TestDatabaseBackup::missingChosenFolderIsAFailure()
{
    ScratchDatabase scratch;
    const QString missing = QDir(scratch.folder()).filePath(u"移动硬盘/备份"_s);
    const DatabaseBackup::Result chosen =
        DatabaseBackup::make({scratch.path(), missing, false, QDateTime::currentDateTime()});
    QVERIFY(!chosen.ok);
    QVERIFY(chosen.error.contains(u"不存在"_s));
    QVERIFY(!QFileInfo::exists(missing));
    // The default folder is made.
    QVERIFY(DatabaseBackup::make({scratch.path(), missing, true, QDateTime::currentDateTime()}).ok);
}

void TestDatabaseBackup::restoreRoundTrip()
{
    ScratchDatabase scratch;
    QVERIFY(scratch.store.saveAll(numberedRange(0, 800))); // January and February 2020
    const QString folder = QDir(scratch.folder()).filePath(u"备份"_s);
    const DatabaseBackup::Result yesterday =
        DatabaseBackup::make({scratch.path(), folder, true, QDateTime(QDate(2024, 5, 6), QTime(18, 0))});
    QVERIFY(yesterday.ok);
    // Today a month is deleted.
    const ItemKey january = ItemKey::ofMonth(2020, 1);
    const int inJanuary = scratch.store.monthCount(january);
    QVERIFY(inJanuary > 0);
    QVERIFY(scratch.store.deleteItem(january));
    const int afterDelete = scratch.store.recordCount();
    // Closed before the restore, which puts another file at this path.
    scratch.database.close();

    const BackupRestore::Result restored =
        BackupRestore::restore(scratch.path(), yesterday.path, QDateTime(QDate(2024, 5, 7), QTime(10, 0)));
    QVERIFY2(restored.ok, qPrintable(restored.error));
    QCOMPARE(restored.keptPath, scratch.path() + u".恢复前-20240507-100000"_s);
    QCOMPARE(scratch.database.open(scratch.path()), ExaminationDatabase::OpenResult::Opened);
    QCOMPARE(scratch.store.monthCount(january), inJanuary);
    // The count includes the items for years and months, hence the extra one for January itself.
    // With 400 examinations in each month, 402 items remain after the deletion (year, February,
    // 400 examinations) and 803 are back after the restore.
    QCOMPARE(scratch.store.recordCount(), afterDelete + inJanuary + 1);
    QVERIFY(treeViolations(scratch.store).isEmpty());
    // The replaced file is kept as it was, the backup as it was.
    QCOMPARE(examinationsIn(restored.keptPath), 800 - inJanuary);
    QCOMPARE(examinationsIn(yesterday.path), 800);
    // The working file used during the restore must be gone once it has succeeded.
    QVERIFY(!QFileInfo::exists(scratch.path() + u".恢复中"_s));
}

// Damage must be found by both kinds of check and stop a backup, without the damaged file being
// changed by any of them.
void TestDatabaseBackup::damagedFileIsFoundAndLeftAlone()
{
    ScratchDatabase scratch;
    QVERIFY(scratch.store.saveAll(numberedRange(0, 200)));
    scratch.database.close();
    // Bytes of a page of the content table flipped, as a bad sector leaves them.
    int root = 0;
    {
        SqliteConnection probe;
        QVERIFY(probe.open(scratch.path(), SqliteConnection::Mode::Immutable));
        SqliteStatement query(probe.handle(),
                              u"SELECT rootpage FROM sqlite_master WHERE name = '检查内容'"_s);
        QVERIFY(query.step());
        root = query.integer(0);
    }
    const int pageSize = SqliteFileHeader::pageSize(scratch.path());
    QFile file(scratch.path());
    QVERIFY(file.open(QIODevice::ReadWrite));
    // SQLite counts pages from 1, so root page 5 of 4096 bytes would begin at 16384. The six bytes
    // from offset 3 cover the page's cell count and the start of its cell content; 65535 cells
    // cannot fit on a page. The page type at offset 0 is left as it was.
    file.seek(qint64(root - 1) * pageSize + 3);
    file.write(QByteArray(6, '\xff'));
    // Closing writes out what QFile still buffers, so the digest and time taken next describe the
    // damaged file.
    file.close();
    const QByteArray before = digestOf(scratch.path());
    const QDateTime modified = QFileInfo(scratch.path()).lastModified();

    const DatabaseCheck::Result quick = DatabaseCheck::live(scratch.path(), false);
    QVERIFY(!quick.ok);
    QVERIFY(!quick.finding.isEmpty());
    QVERIFY(!DatabaseCheck::live(scratch.path(), true).ok);
    const DatabaseBackup::Result copy = DatabaseBackup::make(
        {scratch.path(), QDir(scratch.folder()).filePath(u"备份"_s), true, QDateTime::currentDateTime()});
    QVERIFY(!copy.ok);
    QCOMPARE(QDir(QDir(scratch.folder()).filePath(u"备份"_s)).entryList(QDir::Files), QStringList());
    QCOMPARE(digestOf(scratch.path()), before);
    // The time is compared as well as the digest, to catch a rewrite that puts the same bytes
    // back.
    QCOMPARE(QFileInfo(scratch.path()).lastModified(), modified);
}

QTEST_GUILESS_MAIN(TestDatabaseBackup)
#include "tst_databasebackup.moc"
