#pragma once

#include "core/dicom/DicomSettings.h"

#include <QString>

class ProfileFile;

// Where the examinations go: the PACS of the section [dicom] of the settings file, the
// station's own AE title and whether 记录备案 sends. Read afresh by the sender's thread at each
// send, so a change on the 设置 page applies to the next one.
struct PacsSettings {
    QString stationAeTitle = DicomSettings::defaultStationAeTitle; // bjaet
    QString aeTitle;                                               // pacsaet
    QString host;                                                  // pacszj
    int port = 0;                                                  // pacsdk
    bool sendOnSave = false;                                       // bcfs = 1

    // Whether a PACS is named, by the rules the 设置 page writes with: a value edited by hand
    // into something invalid leaves sending off.
    bool configured() const { return DicomPeer{aeTitle, host, port}.configured(); }

    static PacsSettings read(const ProfileFile &file);
};
