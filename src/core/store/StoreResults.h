#pragma once

#include "core/store/ItemKey.h"
#include "core/store/ItemRow.h"

#include <QList>

// What saving added: the examination, and the tree items appended at the end of the file for
// it (a new year and month when it needed them, then the examination), as they stood then.
// A store whose tree is not kept in save order (the department server's, ordered by time)
// gives no rows: the tree is read again.
struct SaveResult {
    ItemKey examination;
    QList<ItemRow> added;
};

// What a delete did.
struct DeleteResult {
    // How many examinations went to the recycle bin.
    int examinations = 0;
    // Nothing of that identity is in the database any more (another writer deleted it):
    // nothing was removed.
    bool gone = false;
};
