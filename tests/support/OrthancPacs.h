#pragma once

#include "FreeLocalPort.h"
#include "core/dicom/PacsSettings.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <unistd.h>

using namespace Qt::StringLiterals;

// A server that takes connections and never says a word: the kernel completes each connection
// from the backlog, nobody reads what arrives.
class SilentServer
{
public:
    SilentServer()
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
            ::listen(m_socket, 8) == 0 &&
            ::getsockname(m_socket, reinterpret_cast<sockaddr *>(&address), &length) == 0)
            port = ntohs(address.sin_port);
    }
    ~SilentServer() { ::close(m_socket); }
    SilentServer(const SilentServer &) = delete;
    SilentServer &operator=(const SilentServer &) = delete;

    int port = 0;

private:
    int m_socket = -1;
};

// Orthanc as the PACS, started by tests/servers/orthanc-server.sh in a scratch folder on free local
// ports, which it keeps over a stop and a new start; read back through its REST API.
class OrthancPacs
{
public:
    enum Pictures { AnyPictures, UncompressedOnly };

    explicit OrthancPacs(Pictures pictures = AnyPictures)
        : dicomPort(freeLocalPort()), httpPort(freeLocalPort()), m_pictures(pictures)
    {
    }
    ~OrthancPacs() { stop(); }
    OrthancPacs(const OrthancPacs &) = delete;
    OrthancPacs &operator=(const OrthancPacs &) = delete;

    bool start()
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.start(QStringLiteral(TEST_SERVERS_DIR "/orthanc-server.sh"),
                        {m_folder.path(), QString::number(httpPort), QString::number(dicomPort), aeTitle,
                         u"-"_s, m_pictures == UncompressedOnly ? u"uncompressed"_s : u"any"_s});
        if (!m_process.waitForStarted(5000))
            return false;
        const QDeadlineTimer deadline(15000);
        while (!deadline.hasExpired() && m_process.state() == QProcess::Running) {
            if (!get(u"/system"_s).isEmpty())
                return true;
            QThread::msleep(100);
        }
        return false;
    }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }

    PacsSettings settings() const
    {
        PacsSettings settings;
        settings.aeTitle = aeTitle;
        settings.host = u"127.0.0.1"_s;
        settings.port = dicomPort;
        return settings;
    }

    // The body of a GET, empty when the server does not answer with success.
    QByteArray get(const QString &path) const
    {
        QProcess curl;
        curl.start(u"curl"_s,
                   {u"-sf"_s, u"--max-time"_s, u"10"_s, u"http://127.0.0.1:%1%2"_s.arg(httpPort).arg(path)});
        curl.waitForFinished(15000);
        return curl.exitCode() == 0 ? curl.readAllStandardOutput() : QByteArray();
    }
    QJsonValue json(const QString &path) const
    {
        const QJsonDocument document = QJsonDocument::fromJson(get(path));
        return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    }
    QStringList ids(const QString &path) const
    {
        QStringList ids;
        for (const QJsonValue &id : json(path).toArray())
            ids.append(id.toString());
        return ids;
    }
    // The tags of an instance by name ("PatientName": "张三").
    QJsonObject tags(const QString &instance) const
    {
        return json(u"/instances/"_s + instance + u"/simplified-tags"_s).toObject();
    }

    const QString aeTitle = u"PACS"_s;
    const int dicomPort;
    const int httpPort;

private:
    Pictures m_pictures;
    QTemporaryDir m_folder;
    QProcess m_process;
};
