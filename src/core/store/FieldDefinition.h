#pragma once

#include <QString>

// One field of an examination record, as the record layout lists it.
struct FieldDefinition {
    enum class Type { Integer, Logical, Text, Memo, DateTime, Bytes };

    QString name;
    Type type;
    // The width the forms were designed for, in GBK bytes. Informative only: the store
    // keeps every text whole, however long.
    int maxLength = 0;
};
