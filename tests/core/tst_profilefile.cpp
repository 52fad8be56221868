#include "core/settings/ProfileFile.h"
#include "core/settings/Settings.h"
#include "core/settings/TextList.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray gbk(const char *utf8)
{
    QStringEncoder encoder("GB18030");
    return encoder.encode(QString::fromUtf8(utf8));
}

QString u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

class TestProfileFile : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString path() const { return m_dir.filePath(QStringLiteral("set.dll")); }

    void putFile(const QByteArray &bytes)
    {
        QFile::remove(path());
        if (bytes.isNull())
            return;
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray fileBytes() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void read_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");

        const QByteArray plain = gbk("[set]\r\nztdx=12\r\nbgdbt=人民医院超声影像报告单\r\nempty=\r\n[jcys]\r\njcysxm=张三§李四§\r\n");
        QTest::newRow("present") << plain << u("set") << u("ztdx") << u("12");
        QTest::newRow("chinese value") << plain << u("set") << u("bgdbt") << u("人民医院超声影像报告单");
        QTest::newRow("present but empty") << plain << u("set") << u("empty") << u("");
        QTest::newRow("absent key gives default") << plain << u("set") << u("bgdzz") << u("<default>");
        QTest::newRow("absent section gives default") << plain << u("sjk") << u("sjkdz") << u("<default>");
        QTest::newRow("key of another section") << plain << u("set") << u("jcysxm") << u("<default>");
        QTest::newRow("section and key ignore case") << plain << u("SET") << u("ZTDX") << u("12");
        QTest::newRow("missing file") << QByteArray() << u("set") << u("ztdx") << u("<default>");
        QTest::newRow("empty file") << QByteArray("") << u("set") << u("ztdx") << u("<default>");
        QTest::newRow("blanks around names and value")
            << QByteArray("  [ set ]  \r\n  ztdx  =  14  \r\n") << u("set") << u("ztdx") << u("14");
        QTest::newRow("quotes removed") << QByteArray("[set]\r\nbgdbt=\"title\"\r\n") << u("set") << u("bgdbt")
                                        << u("title");
        QTest::newRow("LF line ends") << QByteArray("[set]\nztdx=9\n[sjk]\nsjkdz=/a.edb\n") << u("sjk")
                                      << u("sjkdz") << u("/a.edb");
        QTest::newRow("CR line ends") << QByteArray("[set]\rztdx=9\r[sjk]\rsjkdz=/a.edb\r") << u("sjk")
                                      << u("sjkdz") << u("/a.edb");
        QTest::newRow("UTF-8 byte order mark") << QByteArray("\xEF\xBB\xBF[set]\r\nbgdbt=\xE6\xA0\x87\r\n")
                                               << u("set") << u("bgdbt") << u("标");
        QTest::newRow("duplicate section: the first one counts")
            << QByteArray("[set]\r\nztdx=9\r\n[set]\r\nztdx=12\r\nbgdzz=1\r\n") << u("set") << u("bgdzz")
            << u("<default>");
        QTest::newRow("duplicate key: the first one counts")
            << QByteArray("[set]\r\nztdx=9\r\nztdx=12\r\n") << u("set") << u("ztdx") << u("9");
        QTest::newRow("comment line is no key") << QByteArray("[set]\r\n;ztdx=9\r\n") << u("set") << u("ztdx")
                                                << u("<default>");
        QTest::newRow("invalid GBK bytes elsewhere")
            << QByteArray("[set]\r\nbad=\xFF\xFE\x81\r\nztdx=11\r\n") << u("set") << u("ztdx") << u("11");
        QTest::newRow("binary garbage") << QByteArray("\x00\x01[set\x00]\xFF\r\n=\x00=\x80", 17) << u("set")
                                        << u("ztdx") << u("<default>");
        QTest::newRow("megabyte line before the key")
            << QByteArray("[set]\r\nlong=" + QByteArray(2 * 1024 * 1024, 'x') + "\r\nztdx=12\r\n") << u("set")
            << u("ztdx") << u("12");
        QTest::newRow("character outside GBK") << gbk("[jcys]\r\njcysxm=𠀀明§\r\n") << u("jcys") << u("jcysxm")
                                               << u("𠀀明§");
        QTest::newRow("byte 0x80 is the euro sign, as the Chinese code page reads it")
            << QByteArray("[set]\r\nbgdbt=\x80"
                          "5\xD6\xD0\x80\r\n")
            << u("set") << u("bgdbt") << u("€5中€");
        QTest::newRow("0x80 as the second byte of a character is no euro sign")
            << QByteArray("[set]\r\nbgdbt=\x81\x80\r\n") << u("set") << u("bgdbt")
            << QString(QStringDecoder("GB18030").decode(QByteArray("\x81\x80")));
    }

    void read()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        putFile(file);
        QCOMPARE(ProfileFile(path()).readString(section, key, u("<default>")), expected);
    }

    void write_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("replace in place keeps the other lines")
            << QByteArray("; mine\r\n[set]\r\nztdx=9\r\nbgdzz=1\r\n") << u("set") << u("ztdx") << u("12")
            << QByteArray("; mine\r\n[set]\r\nztdx=12\r\nbgdzz=1\r\n");
        QTest::newRow("append to the end of the section")
            << QByteArray("[set]\r\nztdx=9\r\n\r\n[sjk]\r\nsjkdz=a\r\n") << u("set") << u("bgdzz") << u("1")
            << QByteArray("[set]\r\nztdx=9\r\nbgdzz=1\r\n\r\n[sjk]\r\nsjkdz=a\r\n");
        QTest::newRow("create the section at the end")
            << QByteArray("[set]\r\nztdx=9\r\n") << u("sjk") << u("sjkdz") << u("D:\\超声 数据\\2018.edb")
            << QByteArray("[set]\r\nztdx=9\r\n") + gbk("[sjk]\r\nsjkdz=D:\\超声 数据\\2018.edb\r\n");
        QTest::newRow("create the file") << QByteArray() << u("set") << u("ztdx") << u("10")
                                         << QByteArray("[set]\r\nztdx=10\r\n");
        QTest::newRow("file without a final line end")
            << QByteArray("[set]\r\nztdx=9") << u("set") << u("bgdzz") << u("1")
            << QByteArray("[set]\r\nztdx=9\r\nbgdzz=1\r\n");
        QTest::newRow("section name case is kept, key matched without case")
            << QByteArray("[Set]\r\nZTDX=9\r\n") << u("set") << u("ztdx") << u("11")
            << QByteArray("[Set]\r\nZTDX=11\r\n");
        QTest::newRow("LF file keeps its line ends") << QByteArray("[set]\nztdx=9\nbgdzz=\n") << u("set")
                                                     << u("ztdx") << u("14")
                                                     << QByteArray("[set]\nztdx=14\nbgdzz=\n");
        QTest::newRow("invalid bytes of other lines stay byte for byte")
            << QByteArray("[set]\r\nbad=\xFF\x81\r\nztdx=9\r\n") << u("set") << u("ztdx") << u("12")
            << QByteArray("[set]\r\nbad=\xFF\x81\r\nztdx=12\r\n");
        QTest::newRow("character outside GBK is kept") << QByteArray() << u("jcys") << u("jcysxm")
                                                       << u("𠀀明§") << gbk("[jcys]\r\njcysxm=𠀀明§\r\n");
        QTest::newRow("euro sign written as the byte 0x80")
            << QByteArray("[set]\r\n") << u("set") << u("bgdbt") << u("€5")
            << QByteArray("[set]\r\nbgdbt=\x80"
                          "5\r\n");
        QTest::newRow("UTF-8 file stays UTF-8")
            << QByteArray("\xEF\xBB\xBF[set]\r\nztdx=9\r\n") << u("set") << u("bgdbt") << u("标")
            << QByteArray("\xEF\xBB\xBF[set]\r\nztdx=9\r\nbgdbt=\xE6\xA0\x87\r\n");
    }

    void write()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, expected);
        putFile(file);
        ProfileFile profile(path());
        QVERIFY(profile.writeString(section, key, value));
        QCOMPARE(fileBytes(), expected);
    }

    // Names that would open a section, hide later keys, become a comment or split a line are
    // refused by the writer itself: the file keeps every byte.
    void refusesWhatWouldBreakTheFile_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("key opening a section") << u("sjks") << u("[x]") << u("");
        QTest::newRow("key holding =") << u("sjks") << u("a=b") << u("");
        QTest::newRow("key starting a comment") << u("sjks") << u(";x") << u("");
        QTest::newRow("key with a line break") << u("sjks") << u("内\n科") << u("");
        QTest::newRow("key with a carriage return") << u("sjks") << u("内科\r") << u("");
        QTest::newRow("key with blanks at its end") << u("sjks") << u("内科 ") << u("");
        QTest::newRow("empty key") << u("sjks") << u("") << u("王§");
        QTest::newRow("value with a line break") << u("set") << u("bgdbt") << u("a\r\n[set]\r\nztdx=72");
        QTest::newRow("value with a zero character") << u("set") << u("bgdbt") << QString(QChar(0));
        QTest::newRow("section closing early") << u("s]x") << u("a") << u("1");
    }

    void refusesWhatWouldBreakTheFile()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        const QByteArray before = gbk("[sjks]\r\n内科=\r\n外科=王§\r\n[set]\r\nztdx=9\r\n");
        putFile(before);
        ProfileFile profile(path());
        QVERIFY(!profile.writeString(section, key, value));
        QCOMPARE(fileBytes(), before);
        QCOMPARE(profile.keys(u("sjks")), (QStringList{u("内科"), u("外科")}));
    }

    void deleteKey_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("removes its line, others keep their order")
            << gbk("[sjks]\r\n内科=\r\n外科=王§\r\n儿科=\r\n") << u("外科") << gbk("[sjks]\r\n内科=\r\n儿科=\r\n");
        QTest::newRow("absent key leaves the file") << gbk("[sjks]\r\n内科=\r\n") << u("外科")
                                                    << gbk("[sjks]\r\n内科=\r\n");
    }

    void deleteKey()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, key);
        QFETCH(QByteArray, expected);
        putFile(file);
        ProfileFile(path()).deleteKey(u("sjks"), key);
        QCOMPARE(fileBytes(), expected);
    }

    void keysInFileOrder_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("file order") << gbk("[sjks]\r\n外科=\r\n内科=张§\r\n儿科=\r\n[set]\r\nztdx=9\r\n")
                                    << QStringList{u("外科"), u("内科"), u("儿科")};
        QTest::newRow("no section") << QByteArray("[set]\r\n") << QStringList{};
        QTest::newRow("comments and blank lines skipped")
            << gbk("[sjks]\r\n\r\n;x\r\n内科=\r\n=v\r\n") << QStringList{u("内科")};
    }

    void keysInFileOrder()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, expected);
        putFile(file);
        QCOMPARE(ProfileFile(path()).keys(u("sjks")), expected);
    }

    void keysListsEveryDepartment()
    {
        // Far more names than fit into 255 bytes: none may vanish from the lists.
        QByteArray file("[sjks]\r\n");
        QStringList names;
        for (int i = 0; i < 60; ++i) {
            names << u("第%1临床科室").arg(i);
            file += gbk(names.last().toUtf8().constData()) + "=\r\n";
        }
        putFile(file);
        QCOMPARE(ProfileFile(path()).keys(u("sjks")), names);
    }

    void numbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::newRow("plain") << u("458") << 458;
        QTest::newRow("negative") << u("-5") << -5;
        QTest::newRow("fraction truncated") << u("13.7") << 13;
        QTest::newRow("negative fraction toward zero") << u("-0.9") << 0;
        QTest::newRow("empty") << u("") << 0;
        QTest::newRow("not a number") << u("abc") << 0;
        QTest::newRow("leading number") << u("12pt") << 12;
        QTest::newRow("blanks") << u(" 9 ") << 9;
        QTest::newRow("overflow clamps") << u("99999999999999") << std::numeric_limits<int>::max();
    }

    void numbers()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        QCOMPARE(ProfileFile::toInteger(text), expected);
    }

    void readIntAbsentGivesDefault()
    {
        putFile("[set]\r\njtqkd=\r\n");
        ProfileFile profile(path());
        QCOMPARE(profile.readInt(u("set"), u("jtqgd"), 343), 343);
        QCOMPARE(profile.readInt(u("set"), u("jtqkd"), 458), 0);
    }

    void unwritableFileKeepsItsContent()
    {
        putFile("[set]\r\nztdx=9\r\n");
        QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        ProfileFile profile(path());
        const bool written = profile.writeString(u("set"), u("ztdx"), u("12"));
        QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (written)
            QSKIP("running as a user that writes into read-only folders");
        QCOMPARE(fileBytes(), QByteArray("[set]\r\nztdx=9\r\n"));
    }

    void textLists()
    {
        const QString list = TextList::append(u("张三§李四§"), u("王五"));
        QCOMPARE(list, u("张三§李四§王五§"));
        QCOMPARE(TextList::remove(list, u("李四")), u("张三§王五§"));
        QCOMPARE(TextList::split(list), (QStringList{u("张三"), u("李四"), u("王五")}));
        QCOMPARE(TextList::split(QString()), QStringList{});
        QCOMPARE(TextList::remove(u("张三§"), u("张三")), QString());
    }

    void departmentsAddAndDelete()
    {
        putFile(gbk("[sjks]\r\n外科=王§\r\n儿科=\r\n"));
        Settings settings(m_dir.path());
        settings.setDepartmentPhysicians(u("内科"), QString());
        QCOMPARE(fileBytes(), gbk("[sjks]\r\n外科=王§\r\n儿科=\r\n内科=\r\n"));
        settings.removeDepartment(u("内科"));
        QCOMPARE(settings.departments(), (QStringList{u("外科"), u("儿科")}));
    }
};

QTEST_GUILESS_MAIN(TestProfileFile)
#include "tst_profilefile.moc"
