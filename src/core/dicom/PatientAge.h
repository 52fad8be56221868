#pragma once

#include <QDate>
#include <QString>

#include <optional>

// The age the header shows, in the units the form uses: days under one month, months under one
// year, years from then on.
struct PatientAge {
    enum Unit { Years = 0, Months = 1, Days = 2 };

    int value = 0;
    Unit unit = Years;

    // Nothing when either date is missing or the birth lies after the examination.
    static std::optional<PatientAge> at(const QDate &birth, const QDate &examination);
    // 岁, 月 or 天, the captions of the form's unit label.
    QString unitCaption() const;

    bool operator==(const PatientAge &) const = default;
};
