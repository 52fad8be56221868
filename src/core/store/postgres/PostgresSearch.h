#pragma once

#include "core/search/SearchCriteria.h"
#include "core/search/SearchResult.h"

#include <QList>

class PgConnection;

// The search of the records page on the server: the same items, in the same order and with the
// same captions, icons, paths and numbers as RecordSearch gives on a file holding the same
// examinations. The server answers which examinations meet the criteria (a keyword through the
// folded text's trigram index, see FoldedSearchText); the years and months, which the server's
// tree derives from the examination times, are matched here. Throws PgError.
namespace PostgresSearch
{
QList<SearchResult> find(PgConnection &connection, const SearchCriteria &normalisedCriteria);
}
