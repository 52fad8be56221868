/*
 * Plays several stations working on one PostgreSQL server, partly as separate processes and partly
 * as several PostgresRecordStore objects in this process. Each test begins with a fresh database,
 * acts through one session and looks at the outcome through another, through the store's signals
 * or through its last error. Stores made by openStore live until cleanup() after the test, and the
 * server is shut down once at the end. Two tests stop the shared server and start it again, so the
 * server must be running once more when they finish.
 */
#include "PostgresTestServer.h"

#include "core/store/postgres/PgConnection.h"
#include "core/store/postgres/PostgresRecordStore.h"
#include "core/store/postgres/PostgresTexts.h"

#include <QSignalSpy>

#include <csignal>
#include <memory>

using namespace Qt::StringLiterals;

namespace
{

// All examinations made here fall in March 2024 at 10:00, so a tree of them has one year row and
// one month row, and only the day sets their order.
Examination examination(const QString &name, int day = 1)
{
    Examination e;
    e.name = name;
    e.sex = Examination::Female;
    e.time = QDateTime({2024, 3, day}, {10, 0});
    return e;
}

// The examinations' names, as the tree shows them after the day.
QStringList namesIn(const TreeRows &tree)
{
    QStringList names;
    for (const ItemRow &row : tree.toList()) {
        // The text after the first dash is taken: "16—李梅" gives "李梅". Year and month rows are left
        // out.
        if (row.isExamination())
            names.append(row.name.section(u'—', 1));
    }
    return names;
}

// A listener on a given local port that takes connections and never answers.
class SilentPort
{
public:
    explicit SilentPort(int port)
    {
        // Without the non-blocking flag, accept() in connectionsTaken() would wait for a further
        // client instead of ending the loop.
        m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        // The server has just left this port, and old connections may still linger on it; address
        // reuse lets bind() succeed all the same.
        const int yes = 1;
        ::setsockopt(m_socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(quint16(port));
        // From listen() on, the system itself completes connections and queues them, so a client
        // sees an open connection even before accept() is called. A failure is only recorded here,
        // and the test asks listening().
        m_listening = ::bind(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
                      ::listen(m_socket, 16) == 0;
    }
    // Closing the listening socket frees the port, which the real server needs for its next start.
    ~SilentPort()
    {
        for (const int c : m_taken)
            ::close(c);
        ::close(m_socket);
    }
    // A copy would hold the same descriptors and close them a second time.
    SilentPort(const SilentPort &) = delete;
    SilentPort &operator=(const SilentPort &) = delete;

    bool listening() const { return m_listening; }
    // Takes whatever waits in the queue and returns the total since the start, not just the new
    // ones.
    int connectionsTaken()
    {
        for (int c; (c = ::accept(m_socket, nullptr, nullptr)) >= 0;)
            m_taken.append(c);
        return int(m_taken.size());
    }

private:
    int m_socket = -1;
    bool m_listening = false;
    // Kept open until the end, because closing one would tell the client that the connection is
    // over and it would no longer be waiting on silence.
    QList<int> m_taken;
};

// A role that must give its password ("geheim") over TCP (see postgres-server.sh).
bool makeSecuredRole(const QString &anyDatabase)
{
    PgConnection admin;
    if (!admin.connect(anyDatabase, {}, 5))
        return false;
    try {
        // Roles belong to the whole server and outlive a test's own database, so a later test
        // finds the role already there. CREATE ROLE has no IF NOT EXISTS of its own, hence the
        // block.
        admin.execScript("DO $$ BEGIN IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'secured') THEN "
                         "CREATE ROLE secured LOGIN SUPERUSER PASSWORD 'geheim'; END IF; END $$");
    } catch (const PgError &) {
        return false;
    }
    return true;
}

QString securedAddress(const QString &address)
{
    return QString(address).replace(u"postgres@"_s, u"secured@"_s);
}

} // namespace

// Several stations on one server: concurrent saves, a station killed in a transaction, the server
// restarted under a session, the changes of one seen by the others, the import, refused addresses.
class TestPostgresStations : public QObject
{
    Q_OBJECT

private:
    // One folder serves all stores made by openStore. A test about what a station keeps for itself
    // needs folders of its own.
    QTemporaryDir m_stations;
    // Holds pointers, so a reference handed out by openStore stays valid when further stores are
    // appended.
    QList<std::shared_ptr<PostgresRecordStore>> m_open;

    // A store that could not be opened is returned as well, with a warning in the log; the
    // caller's next check then fails on it. The reference is good until cleanup().
    PostgresRecordStore &openStore(const QString &address)
    {
        m_open.append(std::make_shared<PostgresRecordStore>(m_stations.path()));
        if (!m_open.last()->open(address, {}))
            qWarning() << m_open.last()->lastError();
        return *m_open.last();
    }

    // Starts the program and returns at once, so several stations can run side by side. The parent
    // owns the process: when a check fails and the test returns early, the parent's destructor
    // ends a process that still runs. The arguments are the address, the station's name, the kind
    // of work and a count.
    static QProcess *station(QObject *parent, const QStringList &arguments)
    {
        auto *process = new QProcess(parent);
        process->setProcessChannelMode(QProcess::SeparateChannels);
        process->setReadChannel(QProcess::StandardOutput);
        process->start(QStringLiteral(STATION_PROGRAM), arguments);
        return process;
    }

private slots:
    // Runs after every test, also a failed one, so no session is carried into the next test.
    void cleanup() { m_open.clear(); }
    void cleanupTestCase() { PostgresTestServer::shutDown(); }

    void concurrentSavesAreEachKeptOnce_data()
    {
        QTest::addColumn<int>("stations");
        QTest::newRow("1") << 1;
        QTest::newRow("4") << 4;
        QTest::newRow("16") << 16;
    }

    void concurrentSavesAreEachKeptOnce()
    {
        QFETCH(int, stations);
        // An empty database: the stations also race to create the tables.
        FRESH_POSTGRES_DATABASE(address);
        constexpr int each = 25;
        QObject owner;
        QList<QProcess *> processes;
        // All processes are started before the first is waited for; waiting inside this loop would
        // let them run one after another without any race.
        for (int s = 0; s < stations; ++s)
            processes.append(station(&owner, {address, u"s%1"_s.arg(s), u"save"_s, QString::number(each)}));
        for (QProcess *p : processes) {
            QVERIFY(p->waitForFinished(90000));
            // The station's error output becomes the failure message.
            QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
        }
        const auto tree = openStore(address).readTree();
        QVERIFY(tree);
        QStringList names = namesIn(*tree);
        // The first count shows that nothing was lost, and the one after removing duplicates that
        // nothing was stored twice. Four stations with 25 saves each must give 100 both times.
        QCOMPARE(names.size(), stations * each);
        names.sort();
        names.removeDuplicates();
        QCOMPARE(names.size(), stations * each);
        // Numbering starts at 0, so the last name of station 2 is "s2-24".
        for (int s = 0; s < stations; ++s)
            QVERIFY(names.contains(u"s%1-%2"_s.arg(s).arg(each - 1)));
    }

    void aKilledStationLeavesNoHalfBatch()
    {
        FRESH_POSTGRES_DATABASE(address);
        constexpr int batch = 40;
        QObject owner;
        QProcess *p = station(&owner, {address, u"killed.edb"_s, u"batches"_s, QString::number(batch)});
        // Killed in the middle of its work, a few batches in.
        int batches = 0;
        // One read may bring several reports at once, so they are counted in the text. The loop
        // also ends when 30 seconds pass without output or the process stops, and the check below
        // catches that.
        while (batches < 3 && p->waitForReadyRead(30000))
            batches += int(p->readAll().count("batch"));
        QVERIFY(batches >= 3);
        // A short pause lets the station get into its next batch before the signal. SIGKILL leaves
        // it no chance to finish or roll back by itself.
        QThread::msleep(37);
        ::kill(pid_t(p->processId()), SIGKILL);
        QVERIFY(p->waitForFinished(10000));

        // Its open batch was never committed: no other session sees any of it.
        PostgresRecordStore &store = openStore(address);
        const auto imported = store.importedCount(u"killed.edb"_s);
        QVERIFY(imported);
        // Three reported batches are 120 examinations, and these must have survived. Further
        // batches may have been committed before the kill, so only whole batches are required: 160
        // passes, 170 would be half a batch.
        QVERIFY(*imported >= 3 * batch);
        QCOMPARE(*imported % batch, 0);
        // The count by source and the tree have to agree, as this database holds nothing else.
        QCOMPARE(qint64(namesIn(*store.readTree()).size()), *imported);
    }

    // The server's tree follows the examination times, whatever order the rooms saved in; which
    // folders are open is each station's own, kept in its folder.
    void treeByTimeAndFoldersPerStation()
    {
        FRESH_POSTGRES_DATABASE(address);
        // Open folders are kept in the station's folder, so the two stations must not share one.
        QTemporaryDir roomA, roomB;
        // Held by pointer so that this station can be closed and opened again below.
        auto one = std::make_unique<PostgresRecordStore>(roomA.path());
        PostgresRecordStore two(roomB.path());
        QVERIFY(one->open(address, {}));
        QVERIFY(two.open(address, {}));
        QVERIFY(one->save(examination(u"赵六"_s, 20)));
        QVERIFY(two.save(examination(u"张三"_s, 16)));
        // Saved last but timed at 09:00, an hour before the other examination of the same day, so
        // it has to move ahead of it in the tree.
        Examination earlier = examination(u"李梅"_s, 16);
        earlier.time = earlier.time.addSecs(-3600);
        earlier.sex = Examination::Male;
        QVERIFY(one->save(earlier));
        const auto tree = two.readTree();
        QVERIFY(tree);
        QStringList names;
        for (const ItemRow &row : tree->toList())
            names.append(row.name);
        // Rows 0 and 1 are the year and the month. Row 2 is therefore the first examination, and
        // its image must be the male one.
        QCOMPARE(names, (QStringList{u"2024年"_s, u"3月"_s, u"16—李梅"_s, u"16—张三"_s, u"20—赵六"_s}));
        QCOMPARE(tree->image(2), ItemImage::male);

        QVERIFY(one->setExpanded(ItemKey::ofMonth(2024, 3), true));
        QCOMPARE(one->readTree()->image(1), ItemImage::openFolder);
        QCOMPARE(two.readTree()->image(1), ItemImage::closedFolder);
        // The assignment destroys the old store before the new one is opened, so the open folder
        // can only come back from what was kept outside the object.
        one = std::make_unique<PostgresRecordStore>(roomA.path());
        QVERIFY(one->open(address, {}));
        QCOMPARE(one->readTree()->image(1), ItemImage::openFolder);
    }

    void importingTwiceAddsNothing()
    {
        FRESH_POSTGRES_DATABASE(address);
        PostgresRecordStore &store = openStore(address);
        QList<PostgresRecordStore::ImportedExamination> batch;
        // The number beside each examination is its number in the source file. Together with the
        // file's name it decides whether the examination is already there.
        for (int i = 1; i <= 5; ++i)
            batch.append({i, examination(u"病人%1"_s.arg(i), i)});
        QCOMPARE(store.importBatch(u"/rooms/一室.edb"_s, batch), 5);
        QCOMPARE(store.importBatch(u"/rooms/一室.edb"_s, batch), 0);
        batch.append({6, examination(u"病人6"_s, 6)});
        // Of six examinations, numbers 1 to 5 are known from this source, so only number 6 is
        // added.
        QCOMPARE(store.importBatch(u"/rooms/一室.edb"_s, batch), 1);
        QCOMPARE(store.importedCount(u"/rooms/一室.edb"_s), 6);
        // The same numbers of another room's file are other examinations.
        QCOMPARE(store.importBatch(u"/rooms/二室.edb"_s, batch), 6);
        // Six from each of the two sources, although the names are the same.
        QCOMPARE(namesIn(*store.readTree()).size(), 12);
        // A batch with an examination without a time goes in not at all.
        batch.append({7, Examination{}});
        // Numbers 1 to 6 are valid and new for this source, yet none of them may remain when the
        // seventh is refused.
        QVERIFY(!store.importBatch(u"/rooms/三室.edb"_s, batch));
        QCOMPARE(store.importedCount(u"/rooms/三室.edb"_s), 0);
        QVERIFY(!store.lastError().isEmpty());
    }

    void otherStationsHearOfChanges()
    {
        FRESH_POSTGRES_DATABASE(address);
        PostgresRecordStore &one = openStore(address);
        PostgresRecordStore &two = openStore(address);
        // The spies have to be in place before the first save, or an early signal would be missed.
        QSignalSpy oneHeard(&one, &RecordStore::changedElsewhere);
        QSignalSpy twoHeard(&two, &RecordStore::changedElsewhere);
        const auto saved = one.save(examination(u"张三"_s));
        QVERIFY(saved);
        // The wait keeps the event loop running, which delivers the signal. At least one is asked
        // for, as a save may be told in more than one piece.
        QTRY_VERIFY_WITH_TIMEOUT(twoHeard.count() >= 1, 1000);
        QVERIFY(two.record(saved->examination));
        // Now the roles are reversed: the second station makes the change and the first has to
        // hear it.
        QVERIFY(two.deleteItem(saved->examination));
        QTRY_VERIFY_WITH_TIMEOUT(oneHeard.count() >= 1, 1000);
        // Each station's own changes are not news to it.
        const int twoBefore = int(twoHeard.count());
        // A late echo of the deletion gets time to arrive; checking at once would prove nothing.
        QTest::qWait(300);
        QCOMPARE(twoHeard.count(), twoBefore);
        // The single signal is the deletion. A signal for the station's own save would make it
        // two.
        QCOMPARE(oneHeard.count(), 1);
    }

    void refusedAddressesSayWhy_data()
    {
        // Only "?sslmode=require" is really appended to the address. The other values are marks by
        // which the test builds a different address or prepares the database.
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no server") << u"port"_s << PostgresTexts::unreachable;
        QTest::newRow("no such database") << u"nodb"_s << PostgresTexts::noSuchDatabase;
        QTest::newRow("encryption required") << u"?sslmode=require"_s << PostgresTexts::encryptionNotOffered;
        QTest::newRow("not a conninfo") << u"bad"_s << PostgresTexts::badAddress;
        QTest::newRow("another program's") << u"foreign"_s << PostgresTexts::notOurs;
        QTest::newRow("password needed") << u"secured"_s << PostgresTexts::passwordNeeded;
        QTest::newRow("password wrong") << u"secured:wrong"_s << PostgresTexts::passwordWrong;
    }

    void refusedAddressesSayWhy()
    {
        QFETCH(QString, suffix);
        QFETCH(QString, reason);
        FRESH_POSTGRES_DATABASE(fresh);
        QString address = fresh + suffix;
        if (suffix == u"port"_s)
            address = u"postgresql://postgres@127.0.0.1:1/x"_s;
        else if (suffix == u"nodb"_s)
            address = postgresServer_->addressOf(u"nosuchdatabase"_s);
        else if (suffix == u"bad"_s)
            address = u"hots=127.0.0.1"_s;
        else if (suffix == u"foreign"_s) {
            // A table that is not the store's own makes the database belong to another program.
            // The connection that creates it closes at the end of this block.
            address = fresh;
            PgConnection other;
            QVERIFY(other.connect(fresh, {}, 5));
            other.exec("CREATE TABLE invoices (id integer)");
        }
        QString password;
        if (suffix.startsWith(u"secured"_s)) {
            QVERIFY(makeSecuredRole(fresh));
            address = securedAddress(fresh);
            // "secured" gives an empty password and "secured:wrong" gives "wrong", so one branch
            // serves both rows.
            password = suffix.section(u':', 1);
        }
        PostgresRecordStore store(m_stations.path());
        QVERIFY(!store.open(address, password));
        QVERIFY(!store.isOpen());
        // Only the beginning is compared, which leaves room for details after the reason.
        QVERIFY2(store.lastError().startsWith(reason), qPrintable(store.lastError()));
        QVERIFY(!store.readTree());
        if (suffix == u"foreign"_s) {
            PgConnection other;
            QVERIFY(other.connect(fresh, {}, 5));
            // The table "invoices" must still be the only one: a refused database gets no tables
            // from the store.
            QCOMPARE(other.exec("SELECT count(*) FROM pg_tables WHERE schemaname = 'public'").integer(0, 0),
                     1);
        }
    }

    // libpq's conventions: the password given, else the one of the password file.
    void passwordsAsLibpqFindsThem()
    {
        FRESH_POSTGRES_DATABASE(fresh);
        QVERIFY(makeSecuredRole(fresh));
        const QString address = securedAddress(fresh);
        PostgresRecordStore given(m_stations.path());
        QVERIFY2(given.open(address, u"geheim"_s), qPrintable(given.lastError()));
        QVERIFY(given.save(examination(u"张三"_s)));

        QTemporaryDir home;
        QFile passwords(home.filePath(u"pgpass"_s));
        QVERIFY(passwords.open(QIODevice::WriteOnly));
        // The fields are host, port, database, user and password, with * matching anything. The
        // user is given, so the line serves this role alone.
        passwords.write(QByteArray("127.0.0.1:*:*:secured:geheim\n"));
        passwords.close();
        // On Unix libpq ignores a password file that group or others can access.
        passwords.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        qputenv("PGPASSFILE", passwords.fileName().toLocal8Bit());
        PostgresRecordStore fromFile(m_stations.path());
        const bool opened = fromFile.open(address, {});
        // Cleared before the result is checked, because a failed check leaves the method and the
        // variable would stay set for later tests.
        qunsetenv("PGPASSFILE");
        QVERIFY2(opened, qPrintable(fromFile.lastError()));
        // The year, the month and the one examination saved through the first store.
        QCOMPARE(fromFile.readTree()->size(), 3);
    }

    // While the server's port takes connections and says nothing (a hung server), the tries to
    // connect again never hold up the thread they run on.
    void reconnectingNeverBlocks()
    {
        FRESH_POSTGRES_DATABASE(address);
        PostgresRecordStore &store = openStore(address);
        QSignalSpy lost(&store, &RecordStore::connectionLost);
        QSignalSpy restored(&store, &RecordStore::connectionRestored);
        QVERIFY(postgresServer_->stop());
        QTRY_COMPARE_WITH_TIMEOUT(lost.count(), 1, 5000);
        {
            // Takes over the port the stopped server has just left, so the store's tries to
            // connect again end up here. The block ends before the server starts and frees the
            // port by then.
            SilentPort silent(postgresServer_->port());
            QVERIFY(silent.listening());
            QElapsedTimer clock;
            clock.start();
            qint64 last = 0;
            qint64 longestGap = 0;
            while (clock.elapsed() < 3000) {
                // Runs the event loop for about 10 ms, and with it the store's own work. If that
                // work blocked, the next reading of the clock would come late: readings at 100 and
                // 460 ms are a gap of 360 and fail.
                QTest::qWait(10);
                longestGap = std::max(longestGap, clock.elapsed() - last);
                last = clock.elapsed();
            }
            QVERIFY2(longestGap < 300, qPrintable(u"the thread was held for %1 ms"_s.arg(longestGap)));
            // Without at least one try during the three seconds, the short gaps would say nothing
            // about connecting.
            QVERIFY(silent.connectionsTaken() >= 1);
            QCOMPARE(restored.count(), 0);
            // A save during this time fails with its own text instead of waiting for the server.
            QVERIFY(!store.save(examination(u"张三"_s)));
            QCOMPARE(store.lastError(), PostgresTexts::notConnected);
        }
        QVERIFY(postgresServer_->start());
        QTRY_COMPARE_WITH_TIMEOUT(restored.count(), 1, 15000);
        QVERIFY2(store.save(examination(u"张三"_s)), qPrintable(store.lastError()));
    }

    // Last: it stops the server under an open session.
    void aRestartedServerIsReconnected()
    {
        FRESH_POSTGRES_DATABASE(address);
        PostgresRecordStore &store = openStore(address);
        QSignalSpy lost(&store, &RecordStore::connectionLost);
        QSignalSpy restored(&store, &RecordStore::connectionRestored);
        QSignalSpy changed(&store, &RecordStore::changedElsewhere);
        QVERIFY(store.save(examination(u"张三"_s)));

        QVERIFY(postgresServer_->stop());
        QTRY_COMPARE_WITH_TIMEOUT(lost.count(), 1, 5000);
        // The signal carries the text for the user as its first argument.
        QCOMPARE(lost.at(0).at(0).toString(), PostgresTexts::connectionLost);
        QVERIFY(!store.save(examination(u"李四"_s)));
        QCOMPARE(store.lastError(), PostgresTexts::notConnected);
        QVERIFY(!store.readTree());

        QVERIFY(postgresServer_->start());
        QTRY_COMPARE_WITH_TIMEOUT(restored.count(), 1, 10000);
        // Other stations may have saved while this one was away, so coming back also counts as a
        // change elsewhere.
        QVERIFY(changed.count() >= 1);
        QVERIFY2(store.save(examination(u"王五"_s)), qPrintable(store.lastError()));
        // The save refused during the outage is not made up for later: 李四 is missing, and the
        // caller has to save it again.
        QCOMPARE(namesIn(*store.readTree()), (QStringList{u"张三"_s, u"王五"_s}));
        QCOMPARE(lost.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestPostgresStations)
#include "tst_postgresstations.moc"
