#pragma once

#include "FreeLocalPort.h"
#include "core/store/postgres/PgConnection.h"
#include "core/store/postgres/PgError.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>

using namespace Qt::StringLiterals;

// PostgreSQL 15 for a test program: started once by tests/servers/postgres-server.sh in a scratch
// folder on a free local port, stopped when the program ends; a fresh database for each test.
class PostgresTestServer
{
public:
    // The server of this program, started on first use; nullptr when it cannot be started.
    static PostgresTestServer *instance()
    {
        static bool tried = false;
        if (!tried) {
            tried = true;
            auto s = std::make_unique<PostgresTestServer>();
            if (s->start())
                held() = std::move(s);
        }
        return held().get();
    }
    // Stops the server; the test program's cleanupTestCase() calls it, while Qt is still up.
    static void shutDown() { held().reset(); }

    PostgresTestServer() : m_port(freeLocalPort()) {}
    ~PostgresTestServer() { stop(); }
    PostgresTestServer(const PostgresTestServer &) = delete;
    PostgresTestServer &operator=(const PostgresTestServer &) = delete;

    // The server stops by itself when this program ends, however it ends.
    bool start()
    {
        return run({u"start"_s, m_folder.path(), QString::number(m_port),
                    QString::number(QCoreApplication::applicationPid())});
    }
    bool stop() { return run({u"stop"_s, m_folder.path()}); }
    int port() const { return m_port; }

    // The address of an empty new database (libpq's URI form).
    QString freshDatabase()
    {
        static int made = 0;
        const QString name = u"test_%1_%2"_s.arg(QCoreApplication::applicationPid()).arg(++made);
        PgConnection admin;
        if (!admin.connect(addressOf(u"postgres"_s), {}, 5))
            return {};
        try {
            // A name the test makes from digits and letters; CREATE DATABASE binds no values.
            admin.execScript(("CREATE DATABASE " + name.toLatin1()).constData());
        } catch (const PgError &) {
            return {};
        }
        return addressOf(name);
    }

    QString addressOf(const QString &database) const
    {
        return u"postgresql://postgres@127.0.0.1:%1/%2"_s.arg(m_port).arg(database);
    }

private:
    static std::unique_ptr<PostgresTestServer> &held()
    {
        static std::unique_ptr<PostgresTestServer> server;
        return server;
    }

    bool run(const QStringList &arguments)
    {
        QProcess script;
        script.setProcessChannelMode(QProcess::ForwardedChannels);
        script.start(QStringLiteral(TEST_SERVERS_DIR "/postgres-server.sh"), arguments);
        return script.waitForFinished(60000) && script.exitStatus() == QProcess::NormalExit &&
               script.exitCode() == 0;
    }

    // Under /tmp and short: the server's Unix socket lives in it.
    QTemporaryDir m_folder{QDir::tempPath() + u"/pg-XXXXXX"_s};
    int m_port;
};

// The address of a fresh database of the test server; the calling test fails when there is none.
#define FRESH_POSTGRES_DATABASE(address)                                                                     \
    PostgresTestServer *postgresServer_ = PostgresTestServer::instance();                                    \
    QVERIFY2(postgresServer_, "the PostgreSQL test server did not start");                                   \
    const QString address = postgresServer_->freshDatabase();                                                \
    QVERIFY2(!address.isEmpty(), "no fresh database on the PostgreSQL test server")
