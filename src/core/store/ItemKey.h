#pragma once

#include <QtGlobal>

// How everything outside the store names an item of the records tree: an examination by its
// record id (记录), which it keeps for good, into the recycle bin and back, and which no other
// record is ever given; a year by its number; a month by its year and month. A position in the
// file is no name: a delete or an insert by another writer moves it onto another patient.
struct ItemKey {
    enum class Kind { None, Year, Month, Examination };

    Kind kind = Kind::None;
    int year = 0;
    int month = 0;
    qint64 record = 0;

    static ItemKey ofYear(int year) { return {Kind::Year, year, 0, 0}; }
    static ItemKey ofMonth(int year, int month) { return {Kind::Month, year, month, 0}; }
    static ItemKey ofExamination(qint64 record) { return {Kind::Examination, 0, 0, record}; }

    bool isExamination() const { return kind == Kind::Examination; }
    bool operator==(const ItemKey &) const = default;
};
