#pragma once

#include "core/dicom/WorklistEntry.h"

#include <QDate>
#include <QString>

// What the 诊断 page's header shows of a worklist entry, as the form's controls hold it.
struct WorklistHeader {
    QString name;           // empty when the worklist's name could not be read
    QString sex;            // 男, 女 or empty
    QString age;            // empty without a birth date
    QString ageUnit;        // 岁, 月 or 天; empty with the age
    QString addressCaption; // 住院号 or 门诊号; empty without a patient ID
    QString address;
    QString department;
    QString referringPhysician;

    static WorklistHeader of(const WorklistEntry &entry, const QDate &examinationDate);
};
