#pragma once

#include "core/search/ExportFilter.h"
#include "core/store/AuditTrail.h"

#include <QList>
#include <QStringList>
#include <QVariantList>

#include <optional>

class ExaminationDatabase;

// The rows of an export: the examinations of the open database that pass the filter, in
// file order, each as its twelve cells: the examination time (a QDateTime, invalid when the
// examination has none), then eleven texts. One query does the visiting; the filter's
// texts are bound as values.
class ExportQuery final
{
public:
    static const QStringList headers;
    // The cells' words for a sex code and for an age with its unit, wherever the rows come from.
    static QString sexText(int sex);
    static QString ageText(const QString &age, int unit);

    explicit ExportQuery(const ExaminationDatabase &database);

    // Nothing when the database cannot be read. `exported`, when given, gets the serial number
    // and name of each examination, for the audit rows.
    std::optional<QList<QVariantList>> rows(const ExportFilter &filter,
                                            QList<AuditSubject> *exported = nullptr) const;

private:
    const ExaminationDatabase &m_database;
};
