#pragma once

#include <QString>

class ProfileFile;

// Where the examinations go: the PACS of the section [dicom] of the settings file, the
// station's own AE title and whether 记录备案 sends.
struct PacsSettings {
    static constexpr const char16_t *defaultStationAeTitle = u"VELTRANE";

    QString stationAeTitle = QString::fromUtf16(defaultStationAeTitle); // bjaet
    QString aeTitle;                                                    // pacsaet
    QString host;                                                       // pacszj
    int port = 0;                                                       // pacsdk
    bool sendOnSave = false;                                            // bcfs = 1

    // Whether a PACS is named at all: AE title, host and a port.
    bool configured() const { return !aeTitle.isEmpty() && !host.isEmpty() && port > 0 && port < 65536; }

    static PacsSettings read(const ProfileFile &file);
};
