/*
 * Sends the objects of a study over one association and reports trouble as text for the user. At
 * each level an empty text means success, so a failure found while connecting or storing is handed
 * up unchanged. The association is opened once, the objects are stored in list order, and the
 * first failure ends the run. How the connection is closed depends on whether that failure was
 * marked.
 */
#include "core/dicom/StudyUpload.h"

#include "core/dicom/StudyDataset.h"

#include <dcmtk/dcmdata/dcdatset.h>
#include <dcmtk/dcmdata/dcuid.h>
#include <dcmtk/dcmnet/diutil.h>
#include <dcmtk/dcmnet/scu.h>
#include <dcmtk/oflog/oflog.h>

using namespace Qt::StringLiterals;

namespace
{

// store looks for an accepted context in this order, so explicit is preferred and implicit is the
// fallback.
const OFList<OFString> uncompressed{UID_LittleEndianExplicitTransferSyntax,
                                    UID_LittleEndianImplicitTransferSyntax};

// DCMTK's logger would write every failed connection to the terminal: the state shown
// on the 记录 page says what failed instead.
void quietLogger()
{
    // A static initialiser runs once, even with several threads, so the process-wide logger is set
    // up once however many uploads are created.
    static const bool done = [] {
        OFLog::configure(OFLogger::FATAL_LOG_LEVEL);
        return true;
    }();
    (void)done;
}

// The network's reason in the physician's words where it is a common one; DCMTK's text otherwise.
QString connectionFailure(const QString &text)
{
    // The match is on parts of the message text, so a wording not listed here reaches the user
    // unchanged.
    if (text.contains(u"refused"_s, Qt::CaseInsensitive))
        return u"对方拒绝连接：PACS没有运行，或端口不对"_s;
    if (text.contains(u"timed out"_s, Qt::CaseInsensitive) ||
        text.contains(u"in progress"_s, Qt::CaseInsensitive))
        return u"连接超时：主机不通"_s;
    if (text.contains(u"unreachable"_s, Qt::CaseInsensitive) ||
        text.contains(u"no route"_s, Qt::CaseInsensitive))
        return u"网络不通"_s;
    if (text.contains(u"not known"_s, Qt::CaseInsensitive) ||
        text.contains(u"unknown host"_s, Qt::CaseInsensitive) ||
        text.contains(u"Name or service"_s, Qt::CaseInsensitive))
        return u"找不到这个主机名"_s;
    return text;
}

QString objectName(const StudyToSend::Object &object)
{
    return object.kind == StudyToSend::Object::Picture ? u"第%1幅图片"_s.arg(object.number) : u"报告PDF"_s;
}

// Holds one connection for as long as it lives. open must succeed before store is called, and
// markFailed must be called before destruction if the connection should be aborted.
class Association final
{
public:
    Association(const PacsSettings &settings, int timeoutSeconds)
        : m_settings(settings), m_timeout(timeoutSeconds)
    {
        m_scu.setAETitle(settings.stationAeTitle.toStdString().c_str());
        m_scu.setPeerAETitle(settings.aeTitle.toStdString().c_str());
        m_scu.setPeerHostName(settings.host.toStdString().c_str());
        m_scu.setPeerPort(static_cast<Uint16>(settings.port));
        m_scu.setConnectionTimeout(timeoutSeconds);
        m_scu.setACSETimeout(static_cast<Uint32>(timeoutSeconds));
        // The DIMSE timeout below works only in non-blocking mode; a blocking wait for an answer
        // would have no limit.
        m_scu.setDIMSEBlockingMode(DIMSE_NONBLOCKING);
        m_scu.setDIMSETimeout(static_cast<Uint32>(timeoutSeconds));
        // Lets DCMTK convert a dataset to the transfer syntax of the accepted context when it is
        // sent.
        m_scu.setDatasetConversionMode(OFTrue);
        const OFList<OFString> jpeg{UID_JPEGProcess1TransferSyntax};
        // JPEG gets a context of its own because the PACS accepts one transfer syntax per context.
        // In a shared one it could pick JPEG alone, leaving no way to send other pictures
        // uncompressed.
        m_scu.addPresentationContext(UID_SecondaryCaptureImageStorage, jpeg);
        m_scu.addPresentationContext(UID_SecondaryCaptureImageStorage, uncompressed);
        m_scu.addPresentationContext(UID_EncapsulatedPDFStorage, uncompressed);
    }

    ~Association()
    {
        // After a failed open there is no association to end.
        if (!m_scu.isConnected())
            return;
        // A PACS that stopped answering would not answer a release either.
        if (m_failed)
            m_scu.abortAssociation();
        else
            m_scu.releaseAssociation();
    }

    void markFailed() { m_failed = true; }

    QString open()
    {
        // The network has to be initialised before negotiation, and both use the addresses,
        // timeouts and contexts set in the constructor.
        OFCondition condition = m_scu.initNetwork();
        if (condition.good())
            condition = m_scu.negotiateAssociation();
        if (condition.good())
            return {};
        if (condition == DUL_ASSOCIATIONREJECTED)
            return u"PACS拒绝了连接（本机AE标题“%1”、PACS的AE标题“%2”未被接受）"_s.arg(
                m_settings.stationAeTitle, m_settings.aeTitle);
        if (condition == DUL_READTIMEOUT)
            return noAnswer();
        return u"无法连接到PACS %1:%2（%3）"_s.arg(m_settings.host)
            .arg(m_settings.port)
            .arg(connectionFailure(QString::fromLocal8Bit(condition.text())));
    }

    QString store(const StudyToSend &study, const StudyToSend::Object &object)
    {
        const bool picture = object.kind == StudyToSend::Object::Picture;
        T_ASC_PresentationContextID context = 0;
        bool asJpeg = false;
        if (picture && StudyDataset::isBaselineJpeg(object.bytes)) {
            // Zero means the PACS did not accept JPEG; asJpeg then stays false and the loop below
            // looks for an uncompressed context.
            context = m_scu.findPresentationContextID(UID_SecondaryCaptureImageStorage,
                                                      UID_JPEGProcess1TransferSyntax);
            asJpeg = context != 0;
        }
        for (const OFString &syntax : uncompressed) {
            if (context == 0)
                context = m_scu.findPresentationContextID(StudyDataset::sopClass(object.kind), syntax);
        }
        if (context == 0)
            return picture ? u"PACS不接收图片（二次捕获图像）"_s : u"PACS不接收PDF报告（封装PDF）"_s;
        // The form of the pixels must agree with the context chosen above, hence asJpeg is passed
        // on.
        const std::unique_ptr<DcmDataset> dataset = StudyDataset::make(study, object, asJpeg);
        if (!dataset)
            return u"%1无法读出，没有发送"_s.arg(objectName(object));
        Uint16 status = 0;
        // The empty file name makes DCMTK send the dataset in memory.
        const OFCondition condition = m_scu.sendSTORERequest(context, OFFilename(), dataset.get(), status);
        if (condition == DIMSE_NODATAAVAILABLE || condition == DUL_READTIMEOUT)
            return noAnswer();
        // The condition tells whether the exchange worked, the status what the PACS decided about
        // the object. Both have to be good.
        if (condition.bad())
            return u"发送%1时连接中断（%2）"_s.arg(objectName(object),
                                                   QString::fromLocal8Bit(condition.text()));
        // 0xB000, 0xB007 and 0xB006 are warnings: the object is stored.
        if (status != 0 && (status & 0xF000) != 0xB000)
            return u"PACS拒收%1（状态 0x%2）"_s.arg(objectName(object)).arg(status, 4, 16, QChar(u'0'));
        return {};
    }

private:
    QString noAnswer() const { return u"PACS在%1秒内没有应答"_s.arg(m_timeout); }

    DcmSCU m_scu;
    PacsSettings m_settings;
    int m_timeout;
    bool m_failed = false;
};

} // namespace

StudyUpload::StudyUpload(const PacsSettings &settings, int timeoutSeconds)
    : m_settings(settings), m_timeoutSeconds(timeoutSeconds)
{
    quietLogger();
}

QString StudyUpload::send(const StudyToSend &study, const Confirmed &confirmed) const
{
    if (!m_settings.configured())
        return u"没有设置PACS的AE标题、地址和端口"_s;
    // A local object, so its destructor ends the association on each return below.
    Association association(m_settings, m_timeoutSeconds);
    if (const QString failure = association.open(); !failure.isEmpty())
        return failure;
    for (const StudyToSend::Object &object : study.objects) {
        if (const QString failure = association.store(study, object); !failure.isEmpty()) {
            association.markFailed();
            return failure;
        }
        // Runs on the calling thread after each stored object. If the third of five fails, the
        // first two have already been confirmed. An empty function would throw here.
        confirmed(object.sopInstanceUid);
    }
    return {};
}
