#pragma once

#include <QString>

// The reversible form passwords were stored in before the digest: a substitution of each
// printable ASCII character by a character of a fixed text. Still read so that an old
// settings file keeps its password; never written by the program, which replaces it with
// the digest the next time the password is set. A password holding one of the substitute
// characters does not survive this form, one more reason it is no longer written.
class LegacyPassword final
{
public:
    static QString encode(const QString &password);
    static QString decode(const QString &stored);
};
