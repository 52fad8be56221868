/*
 * Opens an association that proposes only the verification service, sends one echo over it and
 * returns the first failure in words.
 */
#include "core/dicom/DicomEcho.h"

#include "core/dicom/DicomClient.h"

using namespace Qt::StringLiterals;

QString DicomEcho::check(const DicomPeer &peer, const QString &callingAeTitle)
{
    DicomClient client(peer, callingAeTitle);
    // Replaces the 30 s answer limit set by the constructor with 5 s, so a connection test ends
    // soon.
    client.setDIMSETimeout(DicomClient::connectSeconds);
    client.propose(UID_VerificationSOPClass);
    QString problem = client.open();
    if (!problem.isEmpty())
        return problem;
    // With 0, DCMTK picks the accepted presentation context itself.
    const OFCondition echoed = client.sendECHORequest(0);
    if (echoed.bad())
        problem = DicomWords::failure(echoed);
    client.close();
    return problem;
}
