/*
 * Wraps DCMTK's service class user with fixed time limits, a cancel flag and failures in words.
 * The order of calls is the constructor, propose() for each service, open(), the requests, then
 * close(). open() passes a failed condition through DicomWords::failure(), which callers can also
 * use for their own requests.
 */
#include "core/dicom/DicomClient.h"

#include <dcmtk/dcmnet/diutil.h>
#include <dcmtk/oflog/oflog.h>

using namespace Qt::StringLiterals;

namespace
{

// DCMTK logs warnings to the console by default; the program reports failures in its own words.
void quietenLogging()
{
    // A local static is initialised once, even when several threads create clients at the same
    // time.
    static const bool done = [] {
        OFLog::configure(OFLogger::ERROR_LOG_LEVEL);
        return true;
    }();
    (void)done;
}

} // namespace

DicomClient::DicomClient(const DicomPeer &peer, const QString &callingAeTitle,
                         const std::atomic_bool *cancelled)
    : m_cancelled(cancelled)
{
    quietenLogging();
    setAETitle(callingAeTitle.toLatin1().constData());
    setPeerAETitle(peer.aeTitle.toLatin1().constData());
    setPeerHostName(peer.host.toLatin1().constData());
    setPeerPort(Uint16(peer.port));
    setConnectionTimeout(connectSeconds);
    setACSETimeout(connectSeconds);
    // The answer time limit works only in non-blocking mode; in blocking mode DCMTK would wait for
    // an answer without end.
    setDIMSEBlockingMode(DIMSE_NONBLOCKING);
    setDIMSETimeout(answerSeconds);
}

void DicomClient::propose(const char *sopClassUid)
{
    // Must run before open(), because the presentation contexts are sent while the association is
    // negotiated.
    OFList<OFString> syntaxes;
    syntaxes.push_back(UID_LittleEndianExplicitTransferSyntax);
    syntaxes.push_back(UID_BigEndianExplicitTransferSyntax);
    syntaxes.push_back(UID_LittleEndianImplicitTransferSyntax);
    addPresentationContext(sopClassUid, syntaxes);
}

QString DicomClient::open()
{
    OFCondition result = initNetwork();
    if (result.good())
        result = negotiateAssociation();
    return result.good() ? QString() : DicomWords::failure(result);
}

void DicomClient::close()
{
    // After a failed open() there is no association, and close() does nothing.
    if (isConnected())
        releaseAssociation();
}

OFCondition DicomClient::handleFINDResponse(const T_ASC_PresentationContextID presID, QRResponse *response,
                                            OFBool &waitForNextResponse)
{
    // The flag is looked at only when an answer arrives, so a silent server holds the query until
    // the time limit. EC_Normal keeps the cancel from counting as a failure here; wasCancelled()
    // tells the two apart.
    if (wasCancelled()) {
        // The server is told to stop; what it still sends is not read.
        sendCANCELRequest(presID);
        waitForNextResponse = OFFalse;
        return EC_Normal;
    }
    return DcmSCU::handleFINDResponse(presID, response, waitForNextResponse);
}

namespace DicomWords
{

QString failure(const OFCondition &condition)
{
    const QString text = QString::fromLocal8Bit(condition.text());
    QString meaning;
    // Known conditions are compared first, the rest is recognised by words in DCMTK's text. The
    // first match wins: a text with both "refused" and "host" is reported as a refusal, not as an
    // unknown host.
    if (condition == DUL_ASSOCIATIONREJECTED)
        meaning = u"服务器拒绝了连接请求，请检查本机和服务器的AE标题"_s;
    else if (condition == NET_EC_NoAcceptablePresentationContexts)
        meaning = u"服务器不提供此项服务"_s;
    else if (condition == DUL_READTIMEOUT || condition == DIMSE_NODATAAVAILABLE)
        meaning = u"服务器在规定时间内没有应答"_s;
    else if (condition == DUL_PEERABORTEDASSOCIATION || condition == DUL_NETWORKCLOSED)
        meaning = u"服务器中断了连接"_s;
    else if (text.contains(u"refused"_s, Qt::CaseInsensitive))
        meaning = u"对方拒绝连接，该端口上没有DICOM服务"_s;
    else if (text.contains(u"timed out"_s, Qt::CaseInsensitive) ||
             text.contains(u"timeout"_s, Qt::CaseInsensitive))
        meaning = u"连接超时，请检查主机和端口，以及网络是否连通"_s;
    else if (text.contains(u"host"_s, Qt::CaseInsensitive) ||
             text.contains(u"getaddrinfo"_s, Qt::CaseInsensitive))
        meaning = u"找不到该主机，请检查主机名或IP地址"_s;
    else if (text.contains(u"unreachable"_s, Qt::CaseInsensitive))
        meaning = u"网络不通，无法到达该主机"_s;
    else
        meaning = u"通信失败"_s;
    return meaning + u"（"_s + text.trimmed() + u"）"_s;
}

} // namespace DicomWords
