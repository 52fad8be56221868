#pragma once

#include <QString>

// The stored form of a password: libsodium's Argon2id string, which carries its own
// parameters and salt and starts with the mark "$argon2id$".
class PasswordDigest final
{
public:
    // Empty when hashing fails (out of memory); the caller then keeps the old value.
    static QString make(const QString &password);
    static bool verify(const QString &stored, const QString &password);
    static bool isDigest(const QString &stored);
};
