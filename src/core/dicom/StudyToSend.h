#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

// One saved examination as the PACS receives it: one study of the patient, its pictures in
// one series and the report in another. Plain values; the UIDs are fixed before the first
// send, so that a send repeated after a failure or a restart names the same objects.
struct StudyToSend {
    // What the worklist said about the patient and the order, when the examination came from it.
    struct Worklist {
        QString patientId;
        QDate birthDate;
        QString accessionNumber;
        QString studyInstanceUid;
        QString personName; // the whole DICOM person name, "姓^名" and its groups
    };

    struct Object {
        enum Kind { Picture, Report };
        Kind kind = Picture;
        QString sopInstanceUid;
        int number = 1;   // the instance number within its series
        QByteArray bytes; // a JPEG file for a picture, a PDF file for the report
    };

    QString patientName; // the name as typed
    QString patientId;
    QString sex; // "M", "F" or empty
    QDate birthDate;
    QString age; // DICOM age "045Y", or empty
    QString referringPhysician;
    QString department;
    QDateTime time; // the examination's date and time
    QString accessionNumber;
    QString studyInstanceUid;
    QString pictureSeriesUid;
    QString reportSeriesUid;
    QList<Object> objects;
};
