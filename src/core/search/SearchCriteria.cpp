/*
 * isEmpty() tests the normalised copy, so criteria that hold nothing but spaces count as empty,
 * just as they do for RecordSearch::find().
 */
#include "core/search/SearchCriteria.h"

#include "core/text/TextNormalise.h"

SearchCriteria SearchCriteria::normalised() const
{
    return {withoutSpaces(name), withoutSpaces(referringPhysician), withoutSpaces(examiningPhysician),
            withoutSpaces(keyword)};
}

bool SearchCriteria::isEmpty() const
{
    const SearchCriteria n = normalised();
    return n.name.isEmpty() && n.referringPhysician.isEmpty() && n.examiningPhysician.isEmpty() &&
           n.keyword.isEmpty();
}
