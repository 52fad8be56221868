/*
 * Turns phrase keys into findings text, choosing the clause by report type and remembering whether
 * a lesion was mentioned.
 */
#include "core/templates/FindingsComposer.h"

using namespace Qt::StringLiterals;

FindingsComposer::FindingsComposer(const PhraseTable &table, ReportType type, int segmentCount)
    : m_table(table), m_type(type), m_segments(segmentCount)
{
}

QString FindingsComposer::sentence(QStringView key)
{
    // The flag is only ever raised here, so replacing or clearing the segment later leaves it set.
    if (!m_table.phrase(key).colourClause.isEmpty())
        m_lesion = true;
    return sentenceWithoutFlag(key);
}

QString FindingsComposer::sentenceWithoutFlag(QStringView key) const
{
    const Phrase &phrase = m_table.phrase(key);
    if (phrase.colourClause.isEmpty())
        return phrase.text;
    return phrase.text + (isColour() ? phrase.colourClause : phrase.plainClause);
}

// "A。B。" becomes "A，B，" and then "A，B。"; text without a closing mark gets a full stop, and empty
// text stays empty.
QString FindingsComposer::merged(const QString &text)
{
    QString result = text;
    result.replace(u'。', u'，');
    if (result.isEmpty())
        return result;
    const QChar last = result.back();
    if (last == u'，' || last == u'；' || last == u'、' || last == u',')
        result.back() = u'。';
    else
        result.append(u'。');
    return result;
}
