/*
 * Checks how the examination program's password is normalised, stored and compared. PasswordStore
 * works on a Settings object, and each test that uses them gives it a fresh temporary folder, so
 * no password carries over from one test to the next. Passwords are set and matched through the
 * store, while the stored value is read straight from the settings, or from the file's bytes, to
 * see which form was written. LegacyPassword supplies values in the older form, which must still
 * match until a new password replaces them.
 */
#include "core/login/LegacyPassword.h"
#include "core/login/PasswordDigest.h"
#include "core/login/PasswordStore.h"
#include "core/login/PasswordText.h"
#include "core/settings/Settings.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestPasswordStore : public QObject
{
    Q_OBJECT

private:
    // Reads the file past Settings, so the test sees the bytes on disk and not a decoded value.
    // The result is empty when the file cannot be opened.
    QByteArray settingsBytes(const QTemporaryDir &dir)
    {
        QFile file(dir.filePath(u"set.dll"_s));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void normalisation_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("normalised");
        // Full-width forms lie 0xFEE0 above their ASCII characters, so Ａ (U+FF21) becomes A
        // (U+0041). Case is kept, and spaces are dropped everywhere, not just at the ends.
        QTest::newRow("full-width letters and digits") << u"ＡｂＣ１２３"_s << u"AbC123"_s;
        QTest::newRow("spaces between") << u" a b  c "_s << u"abc"_s;
        QTest::newRow("full-width space") << u"ａ\u3000ｂ"_s << u"ab"_s;
        QTest::newRow("full-width punctuation") << u"ｐ＠ｓｓ！"_s << u"p@ss!"_s;
        QTest::newRow("Chinese kept") << u"密 码"_s << u"密码"_s;
    }

    void normalisation()
    {
        QFETCH(QString, typed);
        QFETCH(QString, normalised);
        QCOMPARE(normalisedPassword(typed), normalised);
    }

    void typedFormsMatchTheStoredPassword_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("matches");
        QTest::newRow("as set") << u"abc123密"_s << true;
        QTest::newRow("full-width, spaced") << u"ａ ｂ ｃ １２３ 密"_s << true;
        QTest::newRow("prefix") << u"abc12"_s << false;
        QTest::newRow("other case") << u"ABC123密"_s << false;
        QTest::newRow("empty") << QString() << false;
    }

    void typedFormsMatchTheStoredPassword()
    {
        QFETCH(QString, typed);
        QFETCH(bool, matches);
        QTemporaryDir dir;
        Settings settings(dir.path());
        PasswordStore store(settings);
        // Set with a space inside, yet the row without one must match: the password is normalised
        // when it is stored as well as when it is typed.
        QVERIFY(store.set(u"abc 123密"_s));
        QVERIFY(store.isSet());
        QCOMPARE(store.matches(typed), matches);
    }

    void storedAsASaltedDigestNeverInClear()
    {
        QTemporaryDir dir;
        Settings settings(dir.path());
        PasswordStore store(settings);
        const QString password = u"Secret密码42"_s;
        QVERIFY(store.set(password));
        const QString first = settings.text(Keys::password);
        QVERIFY(first.startsWith(u"$argon2id$"_s));

        const QByteArray bytes = settingsBytes(dir);
        QVERIFY(!bytes.contains(password.toUtf8()));
        QStringEncoder gb18030("GB18030");
        const QByteArray gbBytes = gb18030.encode(password);
        // An encoder that is not available would give no bytes, and the search below would then
        // say nothing about GB18030.
        QVERIFY(!gbBytes.isEmpty());
        QVERIFY(!bytes.contains(gbBytes));
        // The Latin part is searched for on its own because it has the same bytes in UTF-8 and
        // GB18030, and would show up even if the rest were encoded in some other way.
        QVERIFY(!bytes.contains(QByteArrayLiteral("Secret")));
        QVERIFY(!bytes.contains(LegacyPassword::encode(password).toUtf8()));

        QVERIFY(store.set(password));
        QVERIFY(settings.text(Keys::password) != first); // a new salt each time
        QVERIFY(store.matches(password));
    }

    void olderFormIsReadAndReplacedWhenSet()
    {
        QTemporaryDir dir;
        Settings settings(dir.path());
        // Written directly to the settings, since set() stores a digest and cannot produce the
        // older form.
        settings.setText(Keys::password, LegacyPassword::encode(u"old1"_s));
        PasswordStore store(settings);
        QVERIFY(store.isSet());
        QVERIFY(store.matches(u"ｏｌｄ １"_s));
        QVERIFY(!store.matches(u"old"_s));

        QVERIFY(store.set(u"new2"_s));
        // Setting a password is what changes the form; after it the old password no longer
        // matches.
        QVERIFY(PasswordDigest::isDigest(settings.text(Keys::password)));
        QVERIFY(store.matches(u"new2"_s));
        QVERIFY(!store.matches(u"old1"_s));
    }

    void olderFormCoversPrintableAscii()
    {
        QString ascii;
        // Runs from 0x21 to 0x7e, which is 94 characters. The space is left out, as normalising
        // removes it anyway.
        for (char16_t c = 0x21; c < 0x7f; ++c)
            ascii.append(QChar(c));
        const QString stored = LegacyPassword::encode(ascii);
        QCOMPARE(LegacyPassword::decode(stored), ascii);
        // No ASCII left: an older value can never carry the digest's mark.
        for (QChar c : stored)
            QVERIFY(c.unicode() > 0x7f);
        // As many different characters as went in, so no two share a code and decoding is
        // unambiguous.
        QCOMPARE(QSet<QChar>(stored.begin(), stored.end()).size(), ascii.size());
    }

    void emptyPasswordMeansNone()
    {
        QTemporaryDir dir;
        Settings settings(dir.path());
        PasswordStore store(settings);
        QVERIFY(!store.isSet());
        QVERIFY(store.matches(QString()));
        QVERIFY(store.matches(u"  "_s));
        QVERIFY(!store.matches(u"x"_s));

        QVERIFY(store.set(u"x"_s));
        // Only blanks are left after normalising to nothing, so this clears the password x set
        // just before and leaves an empty setting, not the digest of an empty text.
        QVERIFY(store.set(u" \u3000"_s));
        QVERIFY(!store.isSet());
        QCOMPARE(settings.text(Keys::password), QString());
    }
};

QTEST_GUILESS_MAIN(TestPasswordStore)
#include "tst_passwordstore.moc"
