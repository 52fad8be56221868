#pragma once

#include <QString>

// Joins impression phrases: the first as it is, every later one after the separator
// ("伴" for a with-list, "，" for a comma-list).
class PhraseJoin
{
public:
    explicit PhraseJoin(QString separator) : m_separator(std::move(separator)) {}

    void add(const QString &phrase);
    void addIf(bool chosen, const QString &phrase)
    {
        if (chosen)
            add(phrase);
    }
    // A side-pair phrase whose later form is not separator + first form.
    void addWithLaterForm(const QString &first, const QString &later);
    void replaceAll(const QString &phrase) { m_text = phrase; }
    bool isEmpty() const { return m_text.isEmpty(); }
    QString text() const { return m_text; }

private:
    QString m_separator;
    QString m_text;
};
