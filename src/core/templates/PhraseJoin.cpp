/*
 * Builds one running text; an empty phrase added first draws no separator after it.
 */
#include "core/templates/PhraseJoin.h"

void PhraseJoin::add(const QString &phrase)
{
    if (!m_text.isEmpty())
        m_text += m_separator;
    m_text += phrase;
}

void PhraseJoin::addWithLaterForm(const QString &first, const QString &later)
{
    m_text += m_text.isEmpty() ? first : later;
}
