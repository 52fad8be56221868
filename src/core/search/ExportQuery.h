#pragma once

#include "core/search/ExportFilter.h"

#include <QList>
#include <QStringList>

#include <optional>

class ExaminationDatabase;

// The rows of an export: the examinations of the open database that pass the filter, in
// file order, each as its twelve cell texts. One query does the visiting; the filter's
// texts are bound as values.
class ExportQuery final
{
public:
    static const QStringList headers;

    explicit ExportQuery(const ExaminationDatabase &database);

    // Nothing when the database cannot be read.
    std::optional<QList<QStringList>> rows(const ExportFilter &filter) const;

private:
    const ExaminationDatabase &m_database;
};
