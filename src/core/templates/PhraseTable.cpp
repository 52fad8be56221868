/*
 * Looks phrases up by exact key in a linear scan, so the first of two equal keys wins.
 */
#include "core/templates/PhraseTable.h"

#include <QDebug>

PhraseTable::PhraseTable(std::initializer_list<Phrase> phrases) : m_phrases(phrases) {}

const Phrase &PhraseTable::phrase(QStringView key) const
{
    for (const Phrase &entry : m_phrases) {
        if (entry.key == key)
            return entry;
    }
    qWarning() << "phrase table has no key" << key;
    // Static, so that the returned reference stays valid after the call.
    static const Phrase empty;
    return empty;
}

bool PhraseTable::contains(QStringView key) const
{
    for (const Phrase &entry : m_phrases) {
        if (entry.key == key)
            return true;
    }
    return false;
}
