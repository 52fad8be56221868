#pragma once

#include "core/dicom/PacsSettings.h"
#include "core/dicom/StudyToSend.h"

#include <QString>

#include <functional>

// One association with the PACS that stores the objects of a study one after another
// (C-STORE). Blocks the calling thread: run it off the window thread.
class StudyUpload final
{
public:
    // Called after the PACS confirmed the object of that SOP instance UID.
    using Confirmed = std::function<void(const QString &sopInstanceUid)>;

    // A server that does not answer within `timeoutSeconds` (to connect, to accept, to confirm
    // one object) counts as failed.
    explicit StudyUpload(const PacsSettings &settings, int timeoutSeconds = 15);

    // Sends every object in order, stopping at the first failure; returns why it failed in
    // words for the user, or an empty text when the PACS confirmed every object.
    QString send(const StudyToSend &study, const Confirmed &confirmed) const;

private:
    PacsSettings m_settings;
    int m_timeoutSeconds;
};
