#pragma once

#include "search/SearchCriteria.h"
#include "search/SearchResult.h"

#include <QList>

class ExaminationDatabase;

// Finds the items of the open examination database that meet every given criterion,
// year and month items included, in file order. One query does the visiting; the texts
// typed are bound as values, so no character of them acts as SQL or as a wildcard.
class RecordSearch final
{
public:
    static const QString nothingToSearch;

    explicit RecordSearch(const ExaminationDatabase &database);

    // Empty for empty criteria: the page then shows nothingToSearch instead.
    QList<SearchResult> run(const SearchCriteria &criteria) const;

private:
    const ExaminationDatabase &m_database;
};
