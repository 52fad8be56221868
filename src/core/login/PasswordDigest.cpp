/*
 * Turns a password into a libsodium hash string and checks typed passwords against one. make() and
 * verify() both go through sodiumReady() first and hold the UTF-8 bytes in a SecretBytes, which
 * overwrites them on leaving scope.
 */
#include "core/login/PasswordDigest.h"

#include <QByteArray>

#include <sodium.h>

namespace
{

// The password's bytes live as briefly as possible and are wiped afterwards.
class SecretBytes final
{
public:
    explicit SecretBytes(const QString &text) : m_bytes(text.toUtf8()) {}
    ~SecretBytes() { sodium_memzero(m_bytes.data(), size_t(m_bytes.size())); }
    // Copies of a QByteArray share one buffer until written to, so wiping a copied object would
    // detach and clear only a duplicate.
    SecretBytes(const SecretBytes &) = delete;
    SecretBytes &operator=(const SecretBytes &) = delete;

    const char *data() const { return m_bytes.constData(); }
    unsigned long long size() const { return static_cast<unsigned long long>(m_bytes.size()); }

private:
    QByteArray m_bytes;
};

bool sodiumReady()
{
    // sodium_init() returns 1 when the library is already initialised, so only a negative result
    // is a failure. The static runs it once.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

QString PasswordDigest::make(const QString &password)
{
    if (!sodiumReady())
        return {};
    const SecretBytes secret(password);
    char stored[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(stored, secret.data(), secret.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return QString::fromLatin1(stored);
}

bool PasswordDigest::verify(const QString &stored, const QString &password)
{
    if (!sodiumReady() || !isDigest(stored))
        return false;
    const QByteArray digest = stored.toLatin1();
    const SecretBytes secret(password);
    return crypto_pwhash_str_verify(digest.constData(), secret.data(), secret.size()) == 0;
}

bool PasswordDigest::isDigest(const QString &stored)
{
    return stored.startsWith(QLatin1String(crypto_pwhash_STRPREFIX));
}
