#pragma once

#include "core/store/WorklistLink.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The fields of one examination, as saving writes them and the record panel shows them.
struct Examination {
    enum Sex { NoSex = 0, Male = 1, Female = 2 };
    enum AgeUnit { Years = 0, Months = 1, Days = 2 };
    enum AddressKind { Address = 0, InPatientNumber = 1, OutPatientNumber = 2, BedNumber = 3 };

    QString name;               // 姓名
    int sex = NoSex;            // 性别
    int ageUnit = Years;        // 年龄单位
    QString age;                // 年龄
    int addressKind = Address;  // 地址标识
    QString address;            // 地址
    QString department;         // 送检科室
    QString findings;           // 描述
    QString impression;         // 诊断
    QString remarks;            // 备注
    QString referringPhysician; // 送检医师
    QString examiningPhysician; // 检查医师
    QDateTime time;             // 时间; invalid when unset
    QByteArray picture;         // 图象, a JPEG file image
    // The worklist item the header was filled from; stored beside the 25 fields.
    WorklistLink worklist;

    bool operator==(const Examination &) const = default;
};
