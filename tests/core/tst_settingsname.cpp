/*
 * Feeds a table of candidate names to SettingsName::isStorable and compares each answer with the
 * expected flag. QTest runs storableNames once per row of storableNames_data and looks values up
 * by column name, so the QFETCH variables must be called the same as the columns.
 */
#include "core/settings/SettingsName.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestSettingsName : public QObject
{
    Q_OBJECT

private slots:
    void storableNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("storable");
        QTest::newRow("chinese") << u"心内科"_s << true;
        QTest::newRow("latin and digits") << u"ICU-2"_s << true;
        // These are full-width parentheses, unlike the ASCII square brackets refused below.
        QTest::newRow("brackets inside") << u"内科（一）"_s << true;
        // Emptiness is no obstacle here; StaffLists reports it separately as EmptyName.
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("section start") << u"[x]"_s << false;
        QTest::newRow("closing bracket") << u"x]"_s << false;
        QTest::newRow("equals") << u"a=b"_s << false;
        QTest::newRow("comment start") << u";x"_s << false;
        QTest::newRow("list separator") << u"张§三"_s << false;
        QTest::newRow("line feed") << u"a\nb"_s << false;
        QTest::newRow("carriage return") << u"a\rb"_s << false;
        QTest::newRow("tab") << u"a\tb"_s << false;
        QTest::newRow("unicode line separator") << u"a\u2028b"_s << false;
    }
    void storableNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, storable);
        QCOMPARE(SettingsName::isStorable(name), storable);
    }
};

QTEST_APPLESS_MAIN(TestSettingsName)
#include "tst_settingsname.moc"
