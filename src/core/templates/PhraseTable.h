#pragma once

#include "core/templates/Phrase.h"

#include <QList>

#include <initializer_list>

// The phrases of one organ, kept as data apart from the rules that pick them. Keys are the
// disease markers ("a", "b" …), segment names ("size") or variants ("b+c").
class PhraseTable
{
public:
    PhraseTable(std::initializer_list<Phrase> phrases);

    // A missing key is a programming error: it warns and reads as an empty phrase.
    const Phrase &phrase(QStringView key) const;
    QString text(QStringView key) const { return phrase(key).text; }
    bool contains(QStringView key) const;
    const QList<Phrase> &phrases() const { return m_phrases; }

private:
    QList<Phrase> m_phrases;
};
