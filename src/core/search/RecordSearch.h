#pragma once

#include "core/search/SearchCriteria.h"
#include "core/search/SearchResult.h"

#include <QList>

#include <optional>

class ExaminationDatabase;

// Finds the items of the open examination database that meet every given criterion,
// year and month items included, in file order. One query does the visiting; the texts
// typed are bound as values, so no character of them acts as SQL or as a wildcard. A keyword
// is first looked up in the keyword index, which names the records that can hold it.
class RecordSearch final
{
public:
    static const QString nothingToSearch;
    static const QString keywordTooLong;
    static const QString searchFailed;

    // A keyword longer than SQLite takes as a pattern: refused before anything is run.
    static bool isKeywordTooLong(const SearchCriteria &criteria);

    // How a keyword is looked for: through the keyword index when the file's is ready, or by
    // reading every text (what the index must answer exactly like).
    enum class Method { Indexed, Scan };

    explicit RecordSearch(const ExaminationDatabase &database, Method method = Method::Indexed);

    // Empty for empty criteria: the page then shows nothingToSearch instead.
    QList<SearchResult> run(const SearchCriteria &criteria) const;
    // The same, or nothing when the search could not be made (the records cannot be
    // read, or the keyword is too long).
    std::optional<QList<SearchResult>> find(const SearchCriteria &criteria) const;

private:
    const ExaminationDatabase &m_database;
    Method m_method;
};
