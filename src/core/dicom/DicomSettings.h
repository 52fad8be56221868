#pragma once

#include <QString>

// One DICOM server this station talks to. Empty while the hospital has not configured it.
struct DicomPeer {
    QString aeTitle;
    QString host;
    int port = 0;

    // Every part filled in and valid; only then does the program talk to the server.
    bool configured() const;
    bool isEmpty() const { return aeTitle.isEmpty() && host.isEmpty() && port == 0; }
    bool operator==(const DicomPeer &) const = default;
};

// The [dicom] section of the settings file, as plain values.
struct DicomSettings {
    static inline const QString defaultStationAeTitle = QStringLiteral("VELTRANE");

    QString stationAeTitle = defaultStationAeTitle;
    DicomPeer worklist;
    DicomPeer pacs;
    // Each examination goes to the PACS when it is saved.
    bool sendOnSave = false;

    bool operator==(const DicomSettings &) const = default;
};

// The rules a value must follow before it is written, each answering what is wrong in words
// (empty when the value is fine).
namespace DicomRules
{
// 1 to 16 printable ASCII characters, no backslash, not only spaces.
QString aeTitleProblem(const QString &aeTitle);
// A whole number 1…65535.
QString portProblem(const QString &port);
QString hostProblem(const QString &host);
// A server is either left empty (off) or filled in completely with valid values; `what` names
// it in the message ("工作列表服务器").
QString peerProblem(const QString &what, const QString &aeTitle, const QString &host, const QString &port);
} // namespace DicomRules
