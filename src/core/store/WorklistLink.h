#pragma once

#include <QDate>
#include <QString>

// The worklist item an examination was taken from, stored with it: what ties the examination to
// the hospital's order when its pictures and report go to the PACS. Empty for an examination whose
// header was typed by hand.
struct WorklistLink {
    QString patientId;
    QDate birthDate;
    QString accessionNumber;
    QString studyInstanceUid;
    // The full DICOM person name as the worklist gave it ("Wang^Xiaoming=王^小明").
    QString personName;

    bool isEmpty() const
    {
        return patientId.isEmpty() && !birthDate.isValid() && accessionNumber.isEmpty() &&
               studyInstanceUid.isEmpty() && personName.isEmpty();
    }
    bool operator==(const WorklistLink &) const = default;
};
