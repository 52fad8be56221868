#pragma once

#include "core/templates/PhraseTable.h"
#include "core/templates/ReportType.h"

#include <QStringList>

// The segments of one findings paragraph. Each disease sets, adds to or clears segments with
// phrases from the organ's table; a phrase that carries a colour-flow clause goes in as a lesion
// sentence with the clause of the report type and raises the lesion flag.
class FindingsComposer
{
public:
    FindingsComposer(const PhraseTable &table, ReportType type, int segmentCount);

    // The segment starts from the phrase of that key (its default text).
    void setDefault(int segment, QStringView key) { m_segments[segment] = m_table.text(key); }
    void set(int segment, QStringView key) { m_segments[segment] = sentence(key); }
    void add(int segment, QStringView key) { m_segments[segment] += sentence(key); }
    void prepend(int segment, QStringView key) { m_segments[segment].prepend(sentence(key)); }
    void setText(int segment, const QString &text) { m_segments[segment] = text; }
    void clear(int segment) { m_segments[segment].clear(); }
    bool isEmpty(int segment) const { return m_segments[segment].isEmpty(); }
    QString segment(int segment) const { return m_segments[segment]; }

    // The phrase with the clause of the report type; raises the lesion flag when it has one.
    QString sentence(QStringView key);
    // The same without touching the lesion flag.
    QString sentenceWithoutFlag(QStringView key) const;
    QString text(QStringView key) const { return m_table.text(key); }

    ReportType reportType() const { return m_type; }
    bool isColour() const { return m_type == ReportType::ColourDoppler; }
    bool lesion() const { return m_lesion; }
    void markLesion() { m_lesion = true; }

    QString joined() const { return m_segments.join(QString()); }
    // The paragraph read as one sentence: inner full stops become commas, the last mark a full stop.
    static QString merged(const QString &text);

private:
    const PhraseTable &m_table;
    ReportType m_type;
    QStringList m_segments;
    bool m_lesion = false;
};
