#pragma once

#include "core/store/WorklistLink.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

// One scheduled procedure of the worklist, its texts already in Unicode.
struct WorklistEntry {
    QDate scheduledDate;
    QTime scheduledTime; // invalid when the worklist gives none
    QString personName;  // the DICOM person name as received; empty when unreadable
    // The answer came in a character set that cannot be read: the name is not shown, and no
    // other text that is not plain ASCII is kept.
    bool nameUnreadable = false;
    QString sex; // M, F, O or empty
    QDate birthDate;
    QString patientId;
    QString accessionNumber;
    QString studyInstanceUid;
    QString requestedProcedure;
    QString referringDepartment;
    QString referringPhysician; // a DICOM person name
    QString stationAeTitle;
    QString modality;
    // An admission ID or a ward: the patient ID is then the 住院号, else the 门诊号.
    bool inpatient = false;

    WorklistLink link() const
    {
        return {patientId, birthDate, accessionNumber, studyInstanceUid, personName};
    }
};

// Choosing and ordering the entries the dialog lists.
namespace WorklistEntries
{
// Sorted by scheduled time (entries without a time last), keeping the server's order otherwise.
QList<WorklistEntry> sortedByTime(QList<WorklistEntry> entries);
// Whether any entry is scheduled for that station (AE titles compare without trailing spaces).
bool anyForStation(const QList<WorklistEntry> &entries, const QString &stationAeTitle);
// The entries of that station only.
QList<WorklistEntry> ofStation(const QList<WorklistEntry> &entries, const QString &stationAeTitle);
// The entries whose shown name, person name or patient ID contains the text, whatever the case.
QList<WorklistEntry> matching(const QList<WorklistEntry> &entries, const QString &text);
} // namespace WorklistEntries
