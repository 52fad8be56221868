#pragma once

#include <QString>
#include <QStringView>

// How a keyword is compared ignoring letter case. The rule is Qt's case-insensitive substring
// test (simple case folding of whole code points); the plan tells the search the cheapest
// SQL that gives the same answer for a given keyword.
namespace KeywordCase
{

enum class Rule {
    None,    // no character of the keyword has another of the same folding: a plain substring test
    Ascii,   // only ASCII letters do: SQLite's LIKE folds exactly those
    Unicode, // others too: Qt's folding, called from SQL
};

struct Plan {
    Rule rule = Rule::None;
    // For Rule::Ascii: the characters outside ASCII that fold as one of the keyword's letters
    // (the Kelvin sign as k, the long s as s). A text holding one of them is tested with Qt's
    // folding; LIKE misses them.
    QString outsideAscii;
};

Plan planFor(QStringView keyword);

// The rule itself: keyword occurs in text, ignoring letter case.
bool contains(QStringView text, QStringView keyword);

} // namespace KeywordCase
