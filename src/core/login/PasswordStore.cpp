/*
 * Reads the stored text afresh on each call and lets its form alone decide how a typed password is
 * compared: none set, digest or legacy.
 */
#include "core/login/PasswordStore.h"

#include "core/login/LegacyPassword.h"
#include "core/login/PasswordDigest.h"
#include "core/login/PasswordText.h"
#include "core/settings/Settings.h"

PasswordStore::PasswordStore(Settings &settings) : m_settings(settings) {}

bool PasswordStore::isSet() const
{
    return !m_settings.text(Keys::password).isEmpty();
}

bool PasswordStore::matches(const QString &typed) const
{
    const QString password = normalisedPassword(typed);
    const QString stored = m_settings.text(Keys::password);
    if (stored.isEmpty())
        return password.isEmpty();
    // Must come before the legacy branch: decode() leaves ASCII as it is, so a digest would be
    // compared as if it were the password.
    if (PasswordDigest::isDigest(stored))
        return PasswordDigest::verify(stored, password);
    return LegacyPassword::decode(stored) == password;
}

bool PasswordStore::set(const QString &typed)
{
    const QString password = normalisedPassword(typed);
    if (password.isEmpty())
        return m_settings.setText(Keys::password, {});
    const QString digest = PasswordDigest::make(password);
    // An empty digest must not reach setText(), where it would mean that no password is set.
    return !digest.isEmpty() && m_settings.setText(Keys::password, digest);
}
