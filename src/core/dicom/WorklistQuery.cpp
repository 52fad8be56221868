/*
 * Asks a worklist server for the ultrasound procedures of one day and turns the answers into
 * entries. The run opens a client, finds the accepted context, sends the query keys and then goes
 * through the responses, decoding the pending ones and noting failure statuses. Each answer is
 * first converted to UTF-8 as a whole, and its fields are then read through a reader that holds
 * back doubtful text. An error or a cancelled search comes back without entries.
 */
#include "core/dicom/WorklistQuery.h"

#include "core/dicom/DicomClient.h"

#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcitem.h>
#include <dcmtk/dcmdata/dcsequen.h>

#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace
{

// A key sent empty asks the server to fill it in. Attributes not requested need not come back, so
// a new field read in entryFrom needs its key here or in the step below.
const DcmTagKey topLevelKeys[] = {
    DCM_SpecificCharacterSet,
    DCM_AccessionNumber,
    DCM_ReferringPhysicianName,
    DCM_PatientName,
    DCM_PatientID,
    DCM_PatientBirthDate,
    DCM_PatientSex,
    DCM_StudyInstanceUID,
    DCM_RequestingPhysician,
    DCM_RequestingService,
    DCM_RequestedProcedureDescription,
    DCM_AdmissionID,
    DCM_CurrentPatientLocation,
};

DcmDataset queryKeys(const QDate &date)
{
    DcmDataset keys;
    for (const DcmTagKey &key : topLevelKeys)
        keys.insertEmptyElement(key);
    // The scheduling attributes belong inside a sequence item, not at the top level. The new
    // dataset has none yet, so one is created, and it stays owned by the dataset.
    DcmItem *step = nullptr;
    keys.findOrCreateSequenceItem(DCM_ScheduledProcedureStepSequence, step);
    // Modality and start date carry values and narrow the search. The station is left empty, so
    // procedures of other stations come back too.
    step->putAndInsertString(DCM_Modality, "US");
    step->insertEmptyElement(DCM_ScheduledStationAETitle);
    step->putAndInsertString(DCM_ScheduledProcedureStepStartDate,
                             date.toString(u"yyyyMMdd"_s).toLatin1().constData());
    step->insertEmptyElement(DCM_ScheduledProcedureStepStartTime);
    step->insertEmptyElement(DCM_ScheduledProcedureStepDescription);
    return keys;
}

// Bytes that are whole UTF-8 become text; anything else is unreadable.
bool decodeUtf8(const char *bytes, QString &text)
{
    // Without state between calls, a character cut off at the end counts as an error instead of
    // waiting for more bytes.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder converts when its result is assigned, so hasError can be asked only after this
    // line.
    text = decoder(QByteArray(bytes));
    return !decoder.hasError();
}

// Control characters are refused as well. An ISO 2022 text left unconverted may consist of 7-bit
// bytes, but its escape character 0x1b gives it away.
bool isPlainAscii(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    }
    return true;
}

// Reads the fields of one item under the readability verdict of the whole answer. It keeps a
// reference, so the item must outlive it.
class Reader
{
public:
    Reader(DcmItem &item, bool readable) : m_item(item), m_readable(readable) {}

    // The value as text; an unreadable answer keeps only plain ASCII, never guessed text.
    QString text(const DcmTagKey &key) const
    {
        const char *value = nullptr;
        if (m_item.findAndGetString(key, value).bad() || !value)
            return {};
        QString decoded;
        if (!decodeUtf8(value, decoded))
            return {};
        decoded = decoded.trimmed();
        return m_readable || isPlainAscii(decoded) ? decoded : QString();
    }

    // Missing or malformed text gives an invalid date.
    QDate date(const DcmTagKey &key) const { return QDate::fromString(text(key).left(8), u"yyyyMMdd"_s); }

    QTime time(const DcmTagKey &key) const
    {
        // HHMMSS.frac, HHMM or HH
        const QString value = text(key).remove(u':');
        // Colons and the fraction are gone by now: "09:30:15.25" leaves "093015" and is read as
        // HHmmss, while "0930" is read as HHmm. A single digit gives an invalid time.
        const QString digits = value.section(u'.', 0, 0);
        if (digits.size() >= 6)
            return QTime::fromString(digits.left(6), u"HHmmss"_s);
        if (digits.size() >= 4)
            return QTime::fromString(digits.left(4), u"HHmm"_s);
        if (digits.size() >= 2)
            return QTime::fromString(digits.left(2), u"HH"_s);
        return {};
    }

private:
    DcmItem &m_item;
    bool m_readable;
};

WorklistEntry entryFrom(DcmDataset &answer)
{
    // Every character set the worklist may use (ISO_IR 192, GB18030, GBK, ISO 2022 IR 58, …) comes
    // out as UTF-8; one that cannot be converted leaves the names unreadable.
    bool readable = answer.convertToUTF8().good();
    // The conversion can succeed and still leave bytes that are not UTF-8, for example when the
    // answer declares no character set. The name is therefore tested itself, and before the
    // readers below take over the flag.
    const char *name = nullptr;
    QString decodedName;
    if (answer.findAndGetString(DCM_PatientName, name).good() && name && !decodeUtf8(name, decodedName))
        readable = false;

    WorklistEntry entry;
    const Reader top(answer, readable);
    entry.nameUnreadable = !readable;
    entry.personName = readable ? top.text(DCM_PatientName) : QString();
    entry.sex = top.text(DCM_PatientSex).toUpper();
    entry.birthDate = top.date(DCM_PatientBirthDate);
    entry.patientId = top.text(DCM_PatientID);
    entry.accessionNumber = top.text(DCM_AccessionNumber);
    entry.studyInstanceUid = top.text(DCM_StudyInstanceUID);
    entry.requestedProcedure = top.text(DCM_RequestedProcedureDescription);
    entry.referringDepartment = top.text(DCM_RequestingService);
    entry.referringPhysician = top.text(DCM_ReferringPhysicianName);
    // The requesting physician stands in when no referring one is given.
    if (entry.referringPhysician.isEmpty())
        entry.referringPhysician = top.text(DCM_RequestingPhysician);
    entry.inpatient = !top.text(DCM_AdmissionID).isEmpty() || !top.text(DCM_CurrentPatientLocation).isEmpty();

    DcmItem *step = nullptr;
    // Only the first item of the sequence is read. Without one, date and time stay invalid and
    // station and modality empty, which the filter in run lets through.
    if (answer.findAndGetSequenceItem(DCM_ScheduledProcedureStepSequence, step, 0).good() && step) {
        const Reader scheduled(*step, readable);
        entry.scheduledDate = scheduled.date(DCM_ScheduledProcedureStepStartDate);
        entry.scheduledTime = scheduled.time(DCM_ScheduledProcedureStepStartTime);
        entry.stationAeTitle = scheduled.text(DCM_ScheduledStationAETitle);
        entry.modality = scheduled.text(DCM_Modality);
        // The description of the step is used only if the procedure has none of its own.
        if (entry.requestedProcedure.isEmpty())
            entry.requestedProcedure = scheduled.text(DCM_ScheduledProcedureStepDescription);
    }
    return entry;
}

// A pending answer carries a procedure; the last one only says the search is over.
bool carriesEntry(const QRResponse &response)
{
    return response.m_dataset && (response.m_status == STATUS_Pending ||
                                  response.m_status == STATUS_FIND_Pending_WarningUnsupportedOptionalKeys);
}

} // namespace

WorklistAnswer WorklistQuery::run(const DicomPeer &server, const QString &callingAeTitle, const QDate &date,
                                  const std::atomic_bool *cancelled)
{
    WorklistAnswer answer;
    DicomClient client(server, callingAeTitle, cancelled);
    client.propose(UID_FINDModalityWorklistInformationModel);
    answer.error = client.open();
    if (!answer.error.isEmpty())
        return answer;

    // The empty transfer syntax accepts whichever one was negotiated.
    const T_ASC_PresentationContextID context =
        client.findPresentationContextID(UID_FINDModalityWorklistInformationModel, "");
    if (context == 0) {
        client.close();
        answer.error = u"服务器不提供工作列表查询"_s;
        return answer;
    }
    DcmDataset keys = queryKeys(date);
    OFList<QRResponse *> responses;
    // The responses are heap objects that belong to this function afterwards. The loop deletes
    // each of them, so it runs before any of the returns below.
    const OFCondition found = client.sendFINDRequest(context, &keys, &responses);
    answer.cancelled = client.wasCancelled();
    bool failedStatus = false;
    Uint16 lastStatus = 0;
    for (QRResponse *response : responses) {
        if (carriesEntry(*response)) {
            WorklistEntry entry = entryFrom(*response->m_dataset);
            // A server that ignores the keys sends other days and modalities too.
            if ((entry.modality.isEmpty() || entry.modality == u"US") &&
                (!entry.scheduledDate.isValid() || entry.scheduledDate == date))
                answer.entries.append(entry);
        } else if (response->m_status != STATUS_Success &&
                   response->m_status != STATUS_FIND_Cancel_MatchingTerminatedDueToCancelRequest) {
            // A failure status does not stop the loop, since the remaining responses must still be
            // deleted; the last such status is the one reported.
            failedStatus = true;
            lastStatus = response->m_status;
        }
        delete response;
    }
    // Checked before the condition, so a cancelled search returns no error text even when the
    // request ended badly.
    if (answer.cancelled) {
        client.abortAssociation();
        answer.entries.clear();
        return answer;
    }
    // After a failed exchange the association is aborted rather than closed in the regular way.
    if (found.bad()) {
        client.abortAssociation();
        answer.error = DicomWords::failure(found);
        answer.entries.clear();
        return answer;
    }
    client.close();
    // Entries received before the failure are dropped, so that part of a list is not taken for the
    // whole day. The status is shown with four hexadecimal digits: 42752 appears as 0xa700.
    if (failedStatus) {
        answer.error = u"服务器报告查询失败（状态 0x%1）"_s.arg(lastStatus, 4, 16, QLatin1Char('0'));
        answer.entries.clear();
    }
    return answer;
}
