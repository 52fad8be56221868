#pragma once

// Real DICOM servers for tests, each in a scratch folder on a free local port, stopped when the
// object goes: DCMTK's wlmscpfs and Orthanc (tests/servers has the scripts that start them), the
// worklist files made from text dumps by dump2dcm in the character set asked for.

#include "FreeLocalPort.h"
#include <QDate>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QThread>
#include <QTime>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>

namespace DicomTest
{
using namespace Qt::StringLiterals;

inline QString serversFolder()
{
    return QStringLiteral(VELTRANE_TEST_SERVERS);
}

// A loopback port nobody listens on at this moment.
inline int freePort()
{
    return freeLocalPort();
}

inline bool accepts(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(quint16(port));
    const bool connected = ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

// A loopback port that accepts connections and never says anything: the kernel completes the
// handshake, nobody reads.
class SilentServer
{
public:
    SilentServer()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof address);
        ::listen(m_fd, 8);
        ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    ~SilentServer() { ::close(m_fd); }
    SilentServer(const SilentServer &) = delete;
    SilentServer &operator=(const SilentServer &) = delete;
    int port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
};

// One scheduled procedure, as a worklist file states it.
struct Procedure {
    QString personName = u"Wang^Xiaoming=王^小明"_s;
    QString sex = u"M"_s;
    QDate birthDate = QDate(1980, 2, 15);
    QString patientId = u"P0001"_s;
    QString accessionNumber = u"A0001"_s;
    QString studyInstanceUid = u"1.2.826.0.1.3680043.2.1143.1"_s;
    QString station = u"VELTRANE"_s;
    QDate date = QDate::currentDate();
    QTime time = QTime(8, 30);
    QString modality = u"US"_s;
    QString procedure = u"腹部超声"_s;
    QString department = u"心内科"_s;
    QString referringPhysician = u"Li^Si=李^四"_s;
    QString admissionId; // an inpatient's
};

// The text dump2dcm reads, in the character set's own bytes.
inline QByteArray dump(const Procedure &p, const QString &characterSet)
{
    const QString text =
        u"(0008,0005) CS [%1]\n"
        "(0008,0050) SH [%2]\n"
        "(0008,0090) PN [%3]\n"
        "(0010,0010) PN [%4]\n"
        "(0010,0020) LO [%5]\n"
        "(0010,0030) DA [%6]\n"
        "(0010,0040) CS [%7]\n"
        "(0020,000d) UI [%8]\n"
        "(0032,1032) PN []\n"
        "(0032,1033) LO [%9]\n"
        "(0032,1060) LO [%10]\n"
        "(0038,0010) LO [%11]\n"
        "(0040,1001) SH [RP1]\n"
        "(0040,0100) SQ\n"
        "(fffe,e000) -\n"
        "(0008,0060) CS [%12]\n"
        "(0040,0001) AE [%13]\n"
        "(0040,0002) DA [%14]\n"
        "(0040,0003) TM [%15]\n"
        "(0040,0006) PN []\n"
        "(0040,0007) LO [%10]\n"
        "(0040,0009) SH [SPS1]\n"
        "(fffe,e00d) -\n"
        "(fffe,e0dd) -\n"_s
            .arg(characterSet, p.accessionNumber, p.referringPhysician, p.personName, p.patientId,
                 p.birthDate.toString(u"yyyyMMdd"_s), p.sex, p.studyInstanceUid, p.department)
            .arg(p.procedure, p.admissionId, p.modality, p.station, p.date.toString(u"yyyyMMdd"_s),
                 p.time.toString(u"HHmmss"_s));
    if (characterSet == u"GB18030" || characterSet == u"GBK") {
        QStringEncoder encoder("GB18030");
        return encoder(text);
    }
    if (characterSet.contains(u"ISO 2022 IR 58"_s)) {
        // GB 2312 in G1, designated by ESC $ ) A before each run of Chinese bytes.
        QStringEncoder encoder("GB18030");
        const QByteArray bytes = encoder(text);
        QByteArray designated;
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const bool high = quint8(bytes.at(i)) >= 0x80;
            if (high && (i == 0 || quint8(bytes.at(i - 1)) < 0x80))
                designated.append("\x1b$)A");
            designated.append(bytes.at(i));
        }
        return designated;
    }
    return text.toUtf8();
}

// Writes the procedure as a worklist file NAME.wl into the folder.
inline bool writeWorklistFile(const QString &folder, const QString &name, const Procedure &procedure,
                              const QString &characterSet = u"ISO_IR 192"_s)
{
    const QString dumpPath = QDir(folder).filePath(name + u".dump"_s);
    QFile file(dumpPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(dump(procedure, characterSet)) < 0)
        return false;
    file.close();
    const int made =
        QProcess::execute(u"dump2dcm"_s, {u"-q"_s, dumpPath, QDir(folder).filePath(name + u".wl"_s)});
    QFile::remove(dumpPath);
    return made == 0;
}

// A process started from tests/servers, in the foreground of its script, ended with the object.
class ServerProcess
{
public:
    ServerProcess() = default;
    ~ServerProcess() { stop(); }
    ServerProcess(const ServerProcess &) = delete;
    ServerProcess &operator=(const ServerProcess &) = delete;

    // Starts the script and waits until the port accepts connections.
    bool start(const QString &script, const QStringList &arguments, int port, const QString &logFile)
    {
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.setStandardOutputFile(logFile);
        m_process.start(QDir(serversFolder()).filePath(script), arguments);
        if (!m_process.waitForStarted(5000))
            return false;
        const QDeadlineTimer deadline(15000);
        while (!deadline.hasExpired()) {
            if (accepts(port))
                return true;
            if (m_process.state() != QProcess::Running)
                return false;
            QThread::msleep(50);
        }
        return false;
    }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(2000);
        }
    }

private:
    QProcess m_process;
};

// DCMTK's wlmscpfs answering as `aeTitle` from the worklist files put in folder().
class WorklistServer
{
public:
    explicit WorklistServer(const QString &aeTitle = u"WLSCP"_s) : m_aeTitle(aeTitle)
    {
        QDir(m_root.path()).mkpath(u"db/"_s + aeTitle);
        QFile lock(folder() + u"/lockfile"_s);
        lock.open(QIODevice::WriteOnly);
    }
    QString folder() const { return m_root.filePath(u"db/"_s + m_aeTitle); }
    QString aeTitle() const { return m_aeTitle; }
    int port() const { return m_port; }

    bool start()
    {
        m_port = freePort();
        return m_process.start(u"worklist-server.sh"_s, {m_root.filePath(u"db"_s), QString::number(m_port)},
                               m_port, m_root.filePath(u"server.log"_s));
    }

private:
    QTemporaryDir m_root;
    QString m_aeTitle;
    int m_port = 0;
    ServerProcess m_process;
};

// Orthanc with its own storage, DICOM and HTTP ports; with a worklist folder, its worklist plugin
// answers from the files there.
class OrthancServer
{
public:
    explicit OrthancServer(const QString &aeTitle = u"ORTHANC"_s) : m_aeTitle(aeTitle)
    {
        QDir(m_root.path()).mkpath(u"worklists"_s);
    }
    QString worklistFolder() const { return m_root.filePath(u"worklists"_s); }
    QString aeTitle() const { return m_aeTitle; }
    int dicomPort() const { return m_dicomPort; }
    int httpPort() const { return m_httpPort; }

    bool start(bool withWorklists = true)
    {
        m_dicomPort = freePort();
        m_httpPort = freePort();
        while (m_httpPort == m_dicomPort)
            m_httpPort = freePort();
        QStringList arguments{m_root.filePath(u"orthanc"_s), QString::number(m_httpPort),
                              QString::number(m_dicomPort), m_aeTitle};
        if (withWorklists)
            arguments.append(worklistFolder());
        return m_process.start(u"orthanc-server.sh"_s, arguments, m_dicomPort,
                               m_root.filePath(u"orthanc.log"_s));
    }

private:
    QTemporaryDir m_root;
    QString m_aeTitle;
    int m_dicomPort = 0;
    int m_httpPort = 0;
    ServerProcess m_process;
};

} // namespace DicomTest
