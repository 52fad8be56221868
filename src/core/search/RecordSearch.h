#pragma once

#include "core/search/SearchCriteria.h"
#include "core/search/SearchResult.h"

#include <QList>

#include <optional>

class ExaminationDatabase;

// Finds the items of the open examination database that meet every given criterion,
// year and month items included, in file order. One query does the visiting; the texts
// typed are bound as values, so no character of them acts as SQL or as a wildcard.
class RecordSearch final
{
public:
    static const QString nothingToSearch;
    static const QString keywordTooLong;
    static const QString searchFailed;

    // A keyword longer than SQLite takes as a pattern: refused before anything is run.
    static bool isKeywordTooLong(const SearchCriteria &criteria);

    explicit RecordSearch(const ExaminationDatabase &database);

    // Empty for empty criteria: the page then shows nothingToSearch instead.
    QList<SearchResult> run(const SearchCriteria &criteria) const;
    // The same, or nothing when the search could not be made (the records cannot be
    // read, or the keyword is too long).
    std::optional<QList<SearchResult>> find(const SearchCriteria &criteria) const;

private:
    const ExaminationDatabase &m_database;
};
