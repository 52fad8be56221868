#pragma once

class Settings;
class QString;

// The shared login password as the settings file keeps it. Every typed text is
// normalised first. The password itself is never written, logged or shown: only its
// digest goes into the settings file.
class PasswordStore final
{
public:
    explicit PasswordStore(Settings &settings);

    bool isSet() const;
    // Whether the typed text is the password; with no password set, only an empty text
    // is. Hashing takes a noticeable fraction of a second by design.
    bool matches(const QString &typed) const;
    // Stores the typed text as the new password in digest form; an empty text removes it.
    // False when the digest could not be made or the settings file could not be written: the
    // old password then stays in force.
    bool set(const QString &typed);

private:
    Settings &m_settings;
};
