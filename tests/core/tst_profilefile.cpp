/*
 * Checks how a sectioned key=value file is read, changed and listed, down to the exact bytes left
 * on disk. A test that needs a file puts known content into a temporary folder, runs ProfileFile
 * or Settings on it, and compares the returned text or the resulting bytes. Rows come from the
 * _data functions, which Qt Test calls before the test of the same name. The file-based tests
 * share one path, so each writes its own starting content and none depends on what ran before it.
 */
#include "core/settings/ProfileFile.h"
#include "core/settings/Settings.h"
#include "core/settings/TextList.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace
{

// Builds file content from readable literals. GB18030 extends GBK, so a character GBK cannot hold,
// such as 𠀀, still gets a four-byte form and is not lost. It is not one of Qt's built-in
// converters, so the lookup by name relies on ICU support in the Qt build.
QByteArray gbk(const char *utf8)
{
    QStringEncoder encoder("GB18030");
    return encoder.encode(QString::fromUtf8(utf8));
}

} // namespace

class TestProfileFile : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so a file left by one row is still there when the next
    // begins. The folder and its content go when the object is destroyed.
    QTemporaryDir m_dir;
    QString path() const { return m_dir.filePath(u"set.dll"_s); }

    // Null and empty content mean different things here: QByteArray() leaves no file at all, while
    // QByteArray("") creates one of zero bytes. The local QFile closes on return, so the bytes are
    // on disk before the code under test opens the path.
    void putFile(const QByteArray &bytes)
    {
        // Removal comes before the null check; otherwise a "missing file" row would read what the
        // previous row left behind.
        QFile::remove(path());
        if (bytes.isNull())
            return;
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Opened without the Text flag, so CR LF pairs arrive unchanged on every platform. A missing
    // file and an empty one both compare equal to QByteArray(), so a comparison through this
    // helper cannot tell them apart.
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

        const QByteArray plain = gbk(
            "[set]\r\nztdx=12\r\nbgdbt=人民医院超声影像报告单\r\nempty=\r\n[jcys]\r\njcysxm=张三§李四§\r\n");
        QTest::newRow("present") << plain << u"set"_s << u"ztdx"_s << u"12"_s;
        QTest::newRow("chinese value") << plain << u"set"_s << u"bgdbt"_s << u"人民医院超声影像报告单"_s;
        QTest::newRow("present but empty") << plain << u"set"_s << u"empty"_s << u""_s;
        QTest::newRow("absent key gives default") << plain << u"set"_s << u"bgdzz"_s << u"<default>"_s;
        QTest::newRow("absent section gives default") << plain << u"sjk"_s << u"sjkdz"_s << u"<default>"_s;
        QTest::newRow("key of another section") << plain << u"set"_s << u"jcysxm"_s << u"<default>"_s;
        QTest::newRow("section and key ignore case") << plain << u"SET"_s << u"ZTDX"_s << u"12"_s;
        QTest::newRow("missing file") << QByteArray() << u"set"_s << u"ztdx"_s << u"<default>"_s;
        QTest::newRow("empty file") << QByteArray("") << u"set"_s << u"ztdx"_s << u"<default>"_s;
        QTest::newRow("blanks around names and value")
            << QByteArray("  [ set ]  \r\n  ztdx  =  14  \r\n") << u"set"_s << u"ztdx"_s << u"14"_s;
        QTest::newRow("quotes removed")
            << QByteArray("[set]\r\nbgdbt=\"title\"\r\n") << u"set"_s << u"bgdbt"_s << u"title"_s;
        QTest::newRow("LF line ends")
            << QByteArray("[set]\nztdx=9\n[sjk]\nsjkdz=/a.edb\n") << u"sjk"_s << u"sjkdz"_s << u"/a.edb"_s;
        QTest::newRow("CR line ends")
            << QByteArray("[set]\rztdx=9\r[sjk]\rsjkdz=/a.edb\r") << u"sjk"_s << u"sjkdz"_s << u"/a.edb"_s;
        // The mark decides the encoding of the whole file: E6 A0 87 is 标 in UTF-8, but would come
        // out as other text if decoded as GB18030.
        QTest::newRow("UTF-8 byte order mark")
            << QByteArray("\xEF\xBB\xBF[set]\r\nbgdbt=\xE6\xA0\x87\r\n") << u"set"_s << u"bgdbt"_s << u"标"_s;
        // bgdzz stands only in the second [set]. Getting the default shows that sections of the
        // same name are not merged.
        QTest::newRow("duplicate section: the first one counts")
            << QByteArray("[set]\r\nztdx=9\r\n[set]\r\nztdx=12\r\nbgdzz=1\r\n") << u"set"_s << u"bgdzz"_s
            << u"<default>"_s;
        QTest::newRow("duplicate key: the first one counts")
            << QByteArray("[set]\r\nztdx=9\r\nztdx=12\r\n") << u"set"_s << u"ztdx"_s << u"9"_s;
        QTest::newRow("comment line is no key")
            << QByteArray("[set]\r\n;ztdx=9\r\n") << u"set"_s << u"ztdx"_s << u"<default>"_s;
        // 0x81 can begin a two-byte character, so decoding that ran across the line end could
        // swallow the CR and damage the next line. ztdx must still read as 11.
        QTest::newRow("invalid GBK bytes elsewhere")
            << QByteArray("[set]\r\nbad=\xFF\xFE\x81\r\nztdx=11\r\n") << u"set"_s << u"ztdx"_s << u"11"_s;
        QTest::newRow("binary garbage") << QByteArray("\x00\x01[set\x00]\xFF\r\n=\x00=\x80", 17) << u"set"_s
                                        << u"ztdx"_s << u"<default>"_s;
        // The line before ztdx holds 2,097,152 characters, so a reader with a fixed line buffer
        // would cut it and lose its place.
        QTest::newRow("megabyte line before the key")
            << QByteArray("[set]\r\nlong=" + QByteArray(2 * 1024 * 1024, 'x') + "\r\nztdx=12\r\n") << u"set"_s
            << u"ztdx"_s << u"12"_s;
        QTest::newRow("character outside GBK")
            << gbk("[jcys]\r\njcysxm=𠀀明§\r\n") << u"jcys"_s << u"jcysxm"_s << u"𠀀明§"_s;
        // The literal is split after \x80 because a hex escape takes every hex digit that follows,
        // and the 5 would become part of it. D6 D0 is 中, so the last 0x80 follows a complete
        // character and again stands alone: €5中€.
        QTest::newRow("byte 0x80 is the euro sign, as the Chinese code page reads it")
            << QByteArray("[set]\r\nbgdbt=\x80"
                          "5\xD6\xD0\x80\r\n")
            << u"set"_s << u"bgdbt"_s << u"€5中€"_s;
        // Here 0x81 takes 0x80 as its second byte, so replacing every 0x80 in the raw bytes would
        // break the pair. The expected text comes from Qt's own decoder.
        QTest::newRow("0x80 as the second byte of a character is no euro sign")
            << QByteArray("[set]\r\nbgdbt=\x81\x80\r\n") << u"set"_s << u"bgdbt"_s
            << QString(QStringDecoder("GB18030").decode(QByteArray("\x81\x80")));
    }

    // The default is a text that no row stores. It therefore separates an absent key from a
    // present but empty one, which must return an empty string.
    void read()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        putFile(file);
        QCOMPARE(ProfileFile(path()).readString(section, key, u"<default>"_s), expected);
    }

    // The expected column holds the whole file, so a change to a neighbouring line, a line end or
    // the byte order mark fails the row as surely as a wrong value.
    void write_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("replace in place keeps the other lines")
            << QByteArray("; mine\r\n[set]\r\nztdx=9\r\nbgdzz=1\r\n") << u"set"_s << u"ztdx"_s << u"12"_s
            << QByteArray("; mine\r\n[set]\r\nztdx=12\r\nbgdzz=1\r\n");
        // The new key goes directly after the last key line of its section, ahead of the blank
        // line that sets off [sjk].
        QTest::newRow("append to the end of the section")
            << QByteArray("[set]\r\nztdx=9\r\n\r\n[sjk]\r\nsjkdz=a\r\n") << u"set"_s << u"bgdzz"_s << u"1"_s
            << QByteArray("[set]\r\nztdx=9\r\nbgdzz=1\r\n\r\n[sjk]\r\nsjkdz=a\r\n");
        QTest::newRow("create the section at the end")
            << QByteArray("[set]\r\nztdx=9\r\n") << u"sjk"_s << u"sjkdz"_s << u"D:\\超声 数据\\2018.edb"_s
            << QByteArray("[set]\r\nztdx=9\r\n") + gbk("[sjk]\r\nsjkdz=D:\\超声 数据\\2018.edb\r\n");
        QTest::newRow("create the file")
            << QByteArray() << u"set"_s << u"ztdx"_s << u"10"_s << QByteArray("[set]\r\nztdx=10\r\n");
        // The last line must first get its line end; appended directly, the two entries would run
        // together as ztdx=9bgdzz=1.
        QTest::newRow("file without a final line end")
            << QByteArray("[set]\r\nztdx=9") << u"set"_s << u"bgdzz"_s << u"1"_s
            << QByteArray("[set]\r\nztdx=9\r\nbgdzz=1\r\n");
        // Only the value changes: the file's spelling ZTDX stays, although the caller asked for
        // ztdx.
        QTest::newRow("section name case is kept, key matched without case")
            << QByteArray("[Set]\r\nZTDX=9\r\n") << u"set"_s << u"ztdx"_s << u"11"_s
            << QByteArray("[Set]\r\nZTDX=11\r\n");
        QTest::newRow("LF file keeps its line ends")
            << QByteArray("[set]\nztdx=9\nbgdzz=\n") << u"set"_s << u"ztdx"_s << u"14"_s
            << QByteArray("[set]\nztdx=14\nbgdzz=\n");
        // FF 81 is no valid text, so decoding and encoding the whole file again would alter it.
        // Lines that are not being changed have to pass through as raw bytes.
        QTest::newRow("invalid bytes of other lines stay byte for byte")
            << QByteArray("[set]\r\nbad=\xFF\x81\r\nztdx=9\r\n") << u"set"_s << u"ztdx"_s << u"12"_s
            << QByteArray("[set]\r\nbad=\xFF\x81\r\nztdx=12\r\n");
        QTest::newRow("character outside GBK is kept")
            << QByteArray() << u"jcys"_s << u"jcysxm"_s << u"𠀀明§"_s << gbk("[jcys]\r\njcysxm=𠀀明§\r\n");
        // GB18030 itself encodes the euro sign as two bytes, A2 E3. The writer has to put out the
        // single byte 0x80 instead, the form the reading rows expect.
        QTest::newRow("euro sign written as the byte 0x80")
            << QByteArray("[set]\r\n") << u"set"_s << u"bgdbt"_s << u"€5"_s
            << QByteArray("[set]\r\nbgdbt=\x80"
                          "5\r\n");
        QTest::newRow("UTF-8 file stays UTF-8")
            << QByteArray("\xEF\xBB\xBF[set]\r\nztdx=9\r\n") << u"set"_s << u"bgdbt"_s << u"标"_s
            << QByteArray("\xEF\xBB\xBF[set]\r\nztdx=9\r\nbgdbt=\xE6\xA0\x87\r\n");
    }

    // The bytes are compared while the ProfileFile object still exists, so writeString must have
    // finished with the disk when it returns and may not leave the work to a destructor.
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
        QTest::newRow("key opening a section") << u"sjks"_s << u"[x]"_s << u""_s;
        QTest::newRow("key holding =") << u"sjks"_s << u"a=b"_s << u""_s;
        QTest::newRow("key starting a comment") << u"sjks"_s << u";x"_s << u""_s;
        QTest::newRow("key with a line break") << u"sjks"_s << u"内\n科"_s << u""_s;
        QTest::newRow("key with a carriage return") << u"sjks"_s << u"内科\r"_s << u""_s;
        QTest::newRow("key with blanks at its end") << u"sjks"_s << u"内科 "_s << u""_s;
        QTest::newRow("empty key") << u"sjks"_s << u""_s << u"王§"_s;
        QTest::newRow("value with a line break") << u"set"_s << u"bgdbt"_s << u"a\r\n[set]\r\nztdx=72"_s;
        // QString(QChar(0)) is a string of length one, not a null or empty string, so it tests the
        // character and not a missing value.
        QTest::newRow("value with a zero character") << u"set"_s << u"bgdbt"_s << QString(QChar(0));
        QTest::newRow("section closing early") << u"s]x"_s << u"a"_s << u"1"_s;
    }

    // Both the unchanged bytes and the key list are checked, the latter through the object that
    // refused the write, so a refused name may not linger in its memory either.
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
        QCOMPARE(profile.keys(u"sjks"_s), (QStringList{u"内科"_s, u"外科"_s}));
    }

    void deleteKey_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("removes its line, others keep their order")
            << gbk("[sjks]\r\n内科=\r\n外科=王§\r\n儿科=\r\n") << u"外科"_s
            << gbk("[sjks]\r\n内科=\r\n儿科=\r\n");
        QTest::newRow("absent key leaves the file")
            << gbk("[sjks]\r\n内科=\r\n") << u"外科"_s << gbk("[sjks]\r\n内科=\r\n");
    }

    // The result is judged by the file alone. Deleting an absent key must leave identical bytes,
    // not merely equivalent content.
    void deleteKey()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, key);
        QFETCH(QByteArray, expected);
        putFile(file);
        ProfileFile(path()).deleteKey(u"sjks"_s, key);
        QCOMPARE(fileBytes(), expected);
    }

    void keysInFileOrder_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("file order") << gbk("[sjks]\r\n外科=\r\n内科=张§\r\n儿科=\r\n[set]\r\nztdx=9\r\n")
                                    << QStringList{u"外科"_s, u"内科"_s, u"儿科"_s};
        QTest::newRow("no section") << QByteArray("[set]\r\n") << QStringList{};
        // "=v" has a value but no name, so it is left out like the comment and the blank line.
        QTest::newRow("comments and blank lines skipped")
            << gbk("[sjks]\r\n\r\n;x\r\n内科=\r\n=v\r\n") << QStringList{u"内科"_s};
    }

    void keysInFileOrder()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, expected);
        putFile(file);
        QCOMPARE(ProfileFile(path()).keys(u"sjks"_s), expected);
    }

    // Names below 10 take 11 bytes in GB18030 and the others 12, so the list comes to 10 × 11 + 50
    // × 12 = 710 bytes even without separators.
    void keysListsEveryDepartment()
    {
        // Far more names than fit into 255 bytes: none may vanish from the lists.
        QByteArray file("[sjks]\r\n");
        QStringList names;
        for (int i = 0; i < 60; ++i) {
            names << u"第%1临床科室"_s.arg(i);
            file += gbk(names.last().toUtf8().constData()) + "=\r\n";
        }
        putFile(file);
        QCOMPARE(ProfileFile(path()).keys(u"sjks"_s), names);
    }

    // The number at the start of the text counts and the rest is ignored: "12pt" gives 12, and
    // "abc", with no number in front, gives 0. Fractions are cut toward zero, so -0.9 becomes 0
    // and not -1, and values too large for an int stop at its maximum.
    void numbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::newRow("plain") << u"458"_s << 458;
        QTest::newRow("negative") << u"-5"_s << -5;
        QTest::newRow("fraction truncated") << u"13.7"_s << 13;
        QTest::newRow("negative fraction toward zero") << u"-0.9"_s << 0;
        QTest::newRow("empty") << u""_s << 0;
        QTest::newRow("not a number") << u"abc"_s << 0;
        QTest::newRow("leading number") << u"12pt"_s << 12;
        QTest::newRow("blanks") << u" 9 "_s << 9;
        QTest::newRow("overflow clamps") << u"99999999999999"_s << std::numeric_limits<int>::max();
    }

    void numbers()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        QCOMPARE(ProfileFile::toInteger(text), expected);
    }

    // The default serves only a key that is absent: jtqgd gives 343. jtqkd is present with an
    // empty value, which converts to 0, so its default of 458 is not used.
    void readIntAbsentGivesDefault()
    {
        putFile("[set]\r\njtqkd=\r\n");
        ProfileFile profile(path());
        QCOMPARE(profile.readInt(u"set"_s, u"jtqgd"_s, 343), 343);
        QCOMPARE(profile.readInt(u"set"_s, u"jtqkd"_s, 458), 0);
    }

    void unwritableFileKeepsItsContent()
    {
        putFile("[set]\r\nztdx=9\r\n");
        // The folder loses its write permission, not the file, so no file can be created, renamed
        // or replaced inside it.
        QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        ProfileFile profile(path());
        const bool written = profile.writeString(u"set"_s, u"ztdx"_s, u"12"_s);
        // Permissions come back before the result is looked at, because QSKIP and a failed
        // QCOMPARE leave the function at once. A folder still locked would stop later tests from
        // writing and the temporary folder from being cleared.
        QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (written)
            QSKIP("running as a user that writes into read-only folders");
        QCOMPARE(fileBytes(), QByteArray("[set]\r\nztdx=9\r\n"));
    }

    // Each entry ends with §, the last one included, so append adds 王五§ and split must not report
    // an empty entry after the final mark. Removing the only entry takes its mark along and leaves
    // an empty string.
    void textLists()
    {
        const QString list = TextList::append(u"张三§李四§"_s, u"王五"_s);
        QCOMPARE(list, u"张三§李四§王五§"_s);
        QCOMPARE(TextList::remove(list, u"李四"_s), u"张三§王五§"_s);
        QCOMPARE(TextList::split(list), (QStringList{u"张三"_s, u"李四"_s, u"王五"_s}));
        QCOMPARE(TextList::split(QString()), QStringList{});
        QCOMPARE(TextList::remove(u"张三§"_s, u"张三"_s), QString());
    }

    // Settings receives the folder, not the file path, and works on the same file that putFile
    // wrote. A null physician list still creates the department, as the line 内科= at the end of the
    // section; only removeDepartment takes the line out.
    void departmentsAddAndDelete()
    {
        putFile(gbk("[sjks]\r\n外科=王§\r\n儿科=\r\n"));
        Settings settings(m_dir.path());
        settings.setDepartmentPhysicians(u"内科"_s, QString());
        QCOMPARE(fileBytes(), gbk("[sjks]\r\n外科=王§\r\n儿科=\r\n内科=\r\n"));
        settings.removeDepartment(u"内科"_s);
        QCOMPARE(settings.departments(), (QStringList{u"外科"_s, u"儿科"_s}));
    }
};

// Runs on a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestProfileFile)
#include "tst_profilefile.moc"
