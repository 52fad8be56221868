#pragma once

#include "core/store/Examination.h"

#include <QDate>
#include <QString>
#include <QTime>

// What a save reads from the 诊断 page, as its controls hold it: texts as typed, the
// captions of the age-unit and address labels, the examination date; and the time of the save,
// which with the date makes the time of the examination.
struct ExaminationForm {
    QDate date;
    QTime savedAt;
    QString name;
    QString sex; // "男" is male, "女" female; anything else, the empty text too, is unknown
    QString age;
    QString ageUnitCaption; // 岁, 月, or 天
    QString addressCaption; // 地址, 住院号, 门诊号 or 床号
    QString address;
    QString findings;
    QString impression;
    QString remarks;
    QString referringPhysician;
    QString examiningPhysician;
    QString department;
    // The worklist item the header was filled from, if it was.
    WorklistLink worklist;

    // The examination to store, with the report picture's JPEG bytes. Names, age, address,
    // department and physicians lose their spaces; the three texts stay as typed.
    Examination examination(const QByteArray &pictureJpeg) const;
    // Something of the patient is entered: a name, sex, age, address or one of the three texts
    // holds more than blanks. The date, the captions and the names of staff are kept from one
    // patient to the next and do not count.
    bool holdsPatient() const;

    bool operator==(const ExaminationForm &) const = default;
};
