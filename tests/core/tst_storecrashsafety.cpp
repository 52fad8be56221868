/*
 * Plays both sides of a crash test with one executable: main() turns the process into a database
 * writer when it gets the --mutate or --upgrade arguments, and otherwise runs the tests, which
 * start that writer as a child. Parent and child share only the database path and the "ready" line
 * on the child's output. The parent waits for that line, lets a random time pass, kills the child,
 * waits for it to end, and only then opens the file itself. The mutation test checks every
 * surviving record; the upgrade test checks that the file is entirely in the old layout or
 * entirely in the new one.
 */
#include "StoreTestSupport.h"

#include "core/store/ItemNames.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <cstdio>

using namespace Qt::StringLiterals;

// A child process changes the database as fast as it can and is killed with SIGKILL at a
// random moment; afterwards the file must open, keep the tree rules, and hold every
// examination with all of its fields.

namespace
{

const QString mutateArgument = u"--mutate"_s;
const QString upgradeArgument = u"--upgrade"_s;

// Every field of an examination follows from the serial in its name, so a record that
// lost a field to a crash shows it.
Examination examinationFor(quint32 serial, const QDate &date)
{
    // Serial 1234, for example, gives Female, age "34", 幸福路 twice, ten o'clock, and a picture of
    // 1500 + 1234 = 2734 bytes, each of value 1234 % 251 = 230. The date is passed in because it
    // does not follow from the serial. A change to these formulas applies to writer and checker
    // alike.
    Examination e;
    e.name = u"患者"_s + QString::number(serial);
    e.sex = serial % 2 ? Examination::Male : Examination::Female;
    e.ageUnit = int(serial % 3);
    e.age = QString::number(serial % 100);
    e.addressKind = int(serial % 4);
    e.address = u"幸福路"_s.repeated(1 + serial % 9);
    e.department = u"科"_s + QString::number(serial % 7);
    e.findings = u"所见%1。"_s.arg(serial).repeated(40);
    e.impression = u"提示"_s + QString::number(serial);
    e.remarks = u"备注"_s + QString::number(serial);
    e.referringPhysician = u"送检"_s + QString::number(serial % 5);
    e.examiningPhysician = u"检查"_s + QString::number(serial % 3);
    e.time = QDateTime(date, QTime(int(serial % 24), 0));
    e.picture = QByteArray(1500 + int(serial % 4000), char(serial % 251));
    return e;
}

void signalReady()
{
    // Output to a pipe is buffered, so without the flush the line would stay in the child and the
    // parent would wait in vain.
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
}

[[noreturn]] void mutateForever(const QString &path, quint32 seed)
{
    ExaminationDatabase database;
    // Leaving before signalReady() makes the parent fail with "the child did not start".
    if (database.open(path) != ExaminationDatabase::OpenResult::Opened)
        std::exit(2);
    ExaminationStore store(database);
    QRandomGenerator random(seed);
    signalReady();
    for (;;) {
        const int count = store.recordCount();
        const int choice = random.bounded(10);
        // Saves take seven choices in ten, deletions two, and expanding or collapsing one. Below
        // 30 records it always saves, so random.bounded(count) further down never gets an empty
        // range.
        if (choice < 7 || count < 30) {
            const quint32 serial = random.generate();
            // Days stop at 28, so the date is valid in every month.
            const QDate date(2016 + random.bounded(3), 1 + random.bounded(12), 1 + random.bounded(28));
            store.save(examinationFor(serial, date));
        } else if (choice < 9) {
            store.deleteItem(keyAt(store, random.bounded(count)));
        } else {
            store.setExpanded(keyAt(store, random.bounded(count)), random.bounded(2) == 1);
        }
    }
}

[[noreturn]] void upgradeOnce(const QString &path, const QString &sortPath)
{
    ExaminationDatabase database;
    if (database.open(path) != ExaminationDatabase::OpenResult::Opened)
        std::exit(2);
    // Sent after opening and before upgrading, so that the parent's delay falls into the upgrade
    // itself.
    signalReady();
    std::exit(database.upgrade(sortPath) ? 0 : 3);
}

void killAfter(QProcess &child, int delayMs)
{
    // The delay counts from the ready line, which keeps process start-up out of it. A failed
    // QVERIFY leaves only this helper, not the test that called it.
    QVERIFY2(child.waitForReadyRead(10000), "the child did not start");
    QThread::msleep(ulong(delayMs));
    child.kill(); // SIGKILL
    // The child must be gone before the parent opens the same file.
    QVERIFY(child.waitForFinished(10000));
}

void verifyWhole(const QString &path)
{
    ExaminationDatabase database;
    QCOMPARE(database.open(path), ExaminationDatabase::OpenResult::Opened);
    ExaminationStore store(database);
    const QList<ItemRow> rows = store.treeRows();
    QCOMPARE(TreeInvariants::violations(rows), QStringList());
    for (const ItemRow &row : rows) {
        if (!row.isExamination())
            continue;
        const auto record = store.record(ItemKey::ofExamination(row.record));
        QVERIFY(record);
        // Skips the two characters of 患者 to get back the serial.
        const quint32 serial = record->examination.name.mid(2).toUInt();
        // The date comes from the record itself, so the comparison of row.name below is what ties
        // it to the tree.
        const Examination expected = examinationFor(serial, record->examination.time.date());
        QCOMPARE(record->examination, expected);
        QCOMPARE(row.name, ItemNames::examination(expected.time.date(), expected.name));
    }
}

} // namespace

class TestStoreCrashSafety : public QObject
{
    Q_OBJECT

private slots:
    void killedWhileSavingAndDeleting()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"超声.edb"_s);
        QVERIFY(ExaminationDatabase::create(path));
        // Seeded anew, so each run kills at other moments.
        QRandomGenerator random(QRandomGenerator::global()->generate());
        QElapsedTimer elapsed;
        elapsed.start();
        int kills = 0;
        QSet<int> sizesSeen;
        while (kills < 300 && elapsed.elapsed() < 30000) {
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(),
                        {mutateArgument, path, QString::number(random.generate())});
            killAfter(child, random.bounded(2, 60));
            ++kills;
            verifyWhole(path);
            // A failure inside verifyWhole() only returns from there; without this check the loop
            // would go on with a broken file.
            if (QTest::currentTestFailed()) {
                qWarning("broken after kill %d", kills);
                return;
            }
            ExaminationDatabase database;
            database.open(path);
            sizesSeen.insert(ExaminationStore(database).recordCount());
        }
        qInfo("%d kills, %d different sizes", kills, int(sizesSeen.size()));
        QVERIFY2(kills >= 50, "too few kills to mean anything");
        // The children really changed the file between the kills.
        QVERIFY(sizesSeen.size() > kills / 4);
    }

    void killedWhileUpgrading()
    {
        QTemporaryDir data;
        QTemporaryDir run;
        const QString path = data.filePath(u"旧库.edb"_s);
        const QString sortPath = run.filePath(u"排序库.edb"_s);
        // Two group rows, a year and a month below it, then 3998 examinations under the month:
        // 4000 records in all.
        QList<OlderRecord> records{{0, -1, u"2016年"_s, 4, {}, {}, {}}, {1, 0, u"3月"_s, 4, {}, {}, {}}};
        for (int i = 2; i < 4000; ++i)
            records.append({i, 1, u"8—赵"_s + QString::number(i), 0, u"赵"_s + QString::number(i), u"外科"_s,
                            u"北京路"_s + QString::number(i)});
        createOlderLayout(path, records, false);
        const QByteArray original = [&] {
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            return file.readAll();
        }();

        QRandomGenerator random(QRandomGenerator::global()->generate());
        int upgraded = 0;
        qint64 duration = 0;
        for (int attempt = 0; attempt < 16; ++attempt) {
            {
                // Every attempt starts from the same old file. The block closes it, and so flushes
                // it, before the child opens it.
                QFile file(path);
                QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                file.write(original);
            }
            ExaminationDatabase::removeFiles(sortPath);
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(), {upgradeArgument, path, sortPath});
            if (attempt == 0) {
                // The first upgrade runs to its end and tells how long the window for a kill is.
                QVERIFY(child.waitForReadyRead(10000));
                // Started at the ready line, the same point from which killAfter() counts its
                // delay.
                QElapsedTimer timer;
                timer.start();
                QVERIFY(child.waitForFinished(30000));
                QCOMPARE(child.exitCode(), 0);
                duration = timer.elapsed();
            } else {
                // Anything from 0 to the full duration; the + 1 also keeps the range from being
                // empty when the upgrade took 0 ms.
                killAfter(child, random.bounded(int(duration) + 1));
            }

            ExaminationDatabase database;
            QCOMPARE(database.open(path), ExaminationDatabase::OpenResult::Opened);
            const bool done = !database.needsUpgrade();
            upgraded += done;
            // The two layouts name these columns differently, so the query is built for the one
            // found.
            const QString department = done ? u"送检科室"_s : u"科别"_s;
            const QString address = done ? u"地址"_s : u"住址"_s;
            // Each sum counts the rows where its comparison holds. Record 57 must still have the
            // address 北京路57; the two group rows match neither comparison, hence 3998 of 4000.
            SqliteStatement check(database.connection().handle(),
                                  u"SELECT count(*), sum(%1 = '外科'), sum(%2 = '北京路' || (项目索引)) "
                                  "FROM 超声记录"_s.arg(department, address));
            QVERIFY(check.step());
            QCOMPARE(check.integer(0), 4000);
            QCOMPARE(check.integer(1), 3998);
            QCOMPARE(check.integer(2), 3998);
            QCOMPARE(treeViolations(ExaminationStore(database)), QStringList());
        }
        // One is taken off for attempt 0, which was not killed.
        qInfo("upgrade takes %lld ms; %d of 15 killed upgrades had completed", duration, upgraded - 1);
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    // Neither child function returns, so only the parent gets as far as the tests.
    if (arguments.size() == 4 && arguments.at(1) == mutateArgument)
        mutateForever(arguments.at(2), arguments.at(3).toUInt());
    if (arguments.size() == 4 && arguments.at(1) == upgradeArgument)
        upgradeOnce(arguments.at(2), arguments.at(3));
    TestStoreCrashSafety test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_storecrashsafety.moc"
