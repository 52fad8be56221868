#pragma once

#include <QDate>
#include <QString>

#include <optional>

// Which examinations an export writes: those of a range of calendar days (both ends
// included), optionally of one referring department and of one patient.
struct ExportFilter {
    struct Patient {
        QString name; // compared exactly, as the record panel shows it
        int sex = 0;  // 1 男, 2 女, 0 any other text
    };

    QDate first;
    QDate last;
    QString department; // empty: every department
    std::optional<Patient> patient;

    // The filter of the controls: the two date boxes in either order, the department box's
    // text ("所有科" or empty meaning every department, spaces removed otherwise).
    static ExportFilter fromControls(const QDate &oneEnd, const QDate &otherEnd,
                                     const QString &departmentText);
    // The sex code of the record panel's sex text.
    static int sexCode(const QString &sexText);
};
