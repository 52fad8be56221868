#pragma once

#include "store/Examination.h"
#include "store/ItemRow.h"

// One whole record of the examination database: its item and, for an examination item,
// the examination. Year and month items carry an empty examination.
struct ExaminationRecord {
    int number = 0; // 项目编号
    ItemRow item;
    Examination examination;
};
