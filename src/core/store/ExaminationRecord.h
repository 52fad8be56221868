#pragma once

#include "core/store/Examination.h"
#include "core/store/ItemIdentity.h"
#include "core/store/ItemRow.h"

// One whole record of the examination database: its item and, for an examination item,
// the examination. Year and month items carry an empty examination.
struct ExaminationRecord {
    int number = 0; // 项目编号
    ItemRow item;
    Examination examination;

    ItemIdentity identity() const { return {number, item.name, examination.time}; }
};
