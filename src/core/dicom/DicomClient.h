#pragma once

#include "core/dicom/DicomSettings.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmnet/scu.h>

#include <QString>

#include <atomic>

// A DICOM association with one server, within the station's time limits: 5 s to connect and be
// accepted, 30 s for each answer. Used off the window thread only. A cancel flag set by another
// thread stops a C-FIND at its next answer.
class DicomClient final : public DcmSCU
{
public:
    static constexpr int connectSeconds = 5;
    static constexpr int answerSeconds = 30;

    DicomClient(const DicomPeer &peer, const QString &callingAeTitle,
                const std::atomic_bool *cancelled = nullptr);

    // Proposes the SOP class with the usual uncompressed transfer syntaxes.
    void propose(const char *sopClassUid);
    // Connects and negotiates; what went wrong, in words, or empty.
    QString open();
    // Releases the association when one is open.
    void close();

    OFCondition handleFINDResponse(const T_ASC_PresentationContextID presID, QRResponse *response,
                                   OFBool &waitForNextResponse) override;

    bool wasCancelled() const { return m_cancelled && m_cancelled->load(); }

private:
    const std::atomic_bool *m_cancelled;
};

namespace DicomWords
{
// What a failed DICOM exchange means, in words, with DCMTK's own text in brackets.
QString failure(const OFCondition &condition);
} // namespace DicomWords
