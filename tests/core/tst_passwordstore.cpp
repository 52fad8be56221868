#include "core/login/LegacyPassword.h"
#include "core/login/PasswordDigest.h"
#include "core/login/PasswordStore.h"
#include "core/login/PasswordText.h"
#include "core/settings/Settings.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

class TestPasswordStore : public QObject
{
    Q_OBJECT

private:
    QByteArray settingsBytes(const QTemporaryDir &dir)
    {
        QFile file(dir.filePath(QStringLiteral("set.dll")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void normalisation_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("normalised");
        QTest::newRow("full-width letters and digits")
            << QStringLiteral("ＡｂＣ１２３") << QStringLiteral("AbC123");
        QTest::newRow("spaces between") << QStringLiteral(" a b  c ") << QStringLiteral("abc");
        QTest::newRow("full-width space") << QStringLiteral("ａ\u3000ｂ") << QStringLiteral("ab");
        QTest::newRow("full-width punctuation") << QStringLiteral("ｐ＠ｓｓ！") << QStringLiteral("p@ss!");
        QTest::newRow("Chinese kept") << QStringLiteral("密 码") << QStringLiteral("密码");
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
        QTest::newRow("as set") << QStringLiteral("abc123密") << true;
        QTest::newRow("full-width, spaced") << QStringLiteral("ａ ｂ ｃ １２３ 密") << true;
        QTest::newRow("prefix") << QStringLiteral("abc12") << false;
        QTest::newRow("other case") << QStringLiteral("ABC123密") << false;
        QTest::newRow("empty") << QString() << false;
    }

    void typedFormsMatchTheStoredPassword()
    {
        QFETCH(QString, typed);
        QFETCH(bool, matches);
        QTemporaryDir dir;
        Settings settings(dir.path());
        PasswordStore store(settings);
        QVERIFY(store.set(QStringLiteral("abc 123密")));
        QVERIFY(store.isSet());
        QCOMPARE(store.matches(typed), matches);
    }

    void storedAsASaltedDigestNeverInClear()
    {
        QTemporaryDir dir;
        Settings settings(dir.path());
        PasswordStore store(settings);
        const QString password = QStringLiteral("Secret密码42");
        QVERIFY(store.set(password));
        const QString first = settings.text(Keys::password);
        QVERIFY(first.startsWith(QStringLiteral("$argon2id$")));

        const QByteArray bytes = settingsBytes(dir);
        QVERIFY(!bytes.contains(password.toUtf8()));
        QStringEncoder gb18030("GB18030");
        const QByteArray gbBytes = gb18030.encode(password);
        QVERIFY(!gbBytes.isEmpty());
        QVERIFY(!bytes.contains(gbBytes));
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
        settings.setText(Keys::password, LegacyPassword::encode(QStringLiteral("old1")));
        PasswordStore store(settings);
        QVERIFY(store.isSet());
        QVERIFY(store.matches(QStringLiteral("ｏｌｄ １")));
        QVERIFY(!store.matches(QStringLiteral("old")));

        QVERIFY(store.set(QStringLiteral("new2")));
        QVERIFY(PasswordDigest::isDigest(settings.text(Keys::password)));
        QVERIFY(store.matches(QStringLiteral("new2")));
        QVERIFY(!store.matches(QStringLiteral("old1")));
    }

    void olderFormCoversPrintableAscii()
    {
        QString ascii;
        for (char16_t c = 0x21; c < 0x7f; ++c)
            ascii.append(QChar(c));
        const QString stored = LegacyPassword::encode(ascii);
        QCOMPARE(LegacyPassword::decode(stored), ascii);
        // No ASCII left: an older value can never carry the digest's mark.
        for (QChar c : stored)
            QVERIFY(c.unicode() > 0x7f);
        QCOMPARE(QSet<QChar>(stored.begin(), stored.end()).size(), ascii.size());
    }

    void emptyPasswordMeansNone()
    {
        QTemporaryDir dir;
        Settings settings(dir.path());
        PasswordStore store(settings);
        QVERIFY(!store.isSet());
        QVERIFY(store.matches(QString()));
        QVERIFY(store.matches(QStringLiteral("  ")));
        QVERIFY(!store.matches(QStringLiteral("x")));

        QVERIFY(store.set(QStringLiteral("x")));
        QVERIFY(store.set(QStringLiteral(" \u3000")));
        QVERIFY(!store.isSet());
        QCOMPARE(settings.text(Keys::password), QString());
    }
};

QTEST_GUILESS_MAIN(TestPasswordStore)
#include "tst_passwordstore.moc"
