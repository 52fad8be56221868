/*
 * Checks the help file that the program carries inside itself: its digest, when HelpFile::ensure()
 * writes it out, and what its pages hold. The tests share one temporary directory, and init()
 * deletes the help file there before each of them, so each starts without it and calls ensure()
 * when it needs it. The content tests then open the written copy through ChmFile and search the
 * raw HTML.
 */
#include "core/help/HelpFile.h"
#include "core/platform/ChmFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// The help file the program carries: its pages, and writing it out only when needed.
class TestHelpFile : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object and is deleted with it. Only the help file inside is
    // removed between tests.
    QTemporaryDir m_runDir;

    QString helpPath() const { return m_runDir.filePath(HelpFile::fileName); }

    // Returns empty bytes both for an empty file and for one that cannot be opened. QVERIFY cannot
    // be used here, because it returns without a value.
    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

private slots:
    // On the first run there is nothing to remove. remove() then just returns false, which is
    // ignored.
    void init() { QFile::remove(helpPath()); }

    void theDigestIsThatOfTheCarriedCopy()
    {
        const QByteArray carried = HelpFile::carried();
        // "ITSF" is the signature at the start of a CHM file.
        QVERIFY(carried.startsWith("ITSF"));
        // The digest is a constant kept apart from the carried bytes, so replacing the help file
        // means updating it too. toHex() writes lower case, and the constant has to match that.
        QCOMPARE(HelpFile::carriedDigest,
                 QString::fromLatin1(QCryptographicHash::hash(carried, QCryptographicHash::Md5).toHex()));
        // An MD5 digest is 16 bytes, hence 32 hex digits.
        QCOMPARE(HelpFile::carriedDigest.size(), 32);
    }

    void writtenWhenMissing()
    {
        QVERIFY(HelpFile::ensure(m_runDir.path()));
        QCOMPARE(contents(helpPath()), HelpFile::carried());
        // Hidden files are listed too, so a temporary file left beside the help file would fail
        // the test.
        QCOMPARE(QDir(m_runDir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{HelpFile::fileName});
    }

    void rewrittenWhenAltered_data()
    {
        QTest::addColumn<QByteArray>("altered");
        QTest::newRow("another file") << QByteArray("not a help file");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("one byte changed") << QByteArray(); // made from the carried copy below
    }

    void rewrittenWhenAltered()
    {
        QFETCH(QByteArray, altered);
        // This row's content depends on the carried copy, so it is built here and the column holds
        // only an empty placeholder.
        if (QByteArray(QTest::currentDataTag()) == "one byte changed") {
            altered = HelpFile::carried();
            // Flipping one bit in the middle always changes the byte and keeps both the size and
            // the header. Only a check of the whole content can notice it.
            altered[altered.size() / 2] = char(altered.at(altered.size() / 2) ^ 0x20);
        }
        write(helpPath(), altered);
        QVERIFY(HelpFile::ensure(m_runDir.path()));
        QCOMPARE(HelpFile::digestOf(helpPath()), HelpFile::carriedDigest);
    }

    // Proves that nothing was written by means of file times: the file gets an old modification
    // time, and a second ensure() must leave it alone.
    void notWrittenWhenUnchanged()
    {
        QVERIFY(HelpFile::ensure(m_runDir.path()));
        QFile file(helpPath());
        QVERIFY(file.open(QIODevice::ReadWrite));
        const QDateTime old(QDate(2001, 2, 3), QTime(4, 5, 6));
        QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
        file.close();
        // Read after setFileTime(), because setting a time moves the metadata change time as well.
        // This second time would give away a rewrite that put the modification time back.
        const auto inode = QFileInfo(helpPath()).fileTime(QFileDevice::FileMetadataChangeTime);
        QVERIFY(HelpFile::ensure(m_runDir.path()));
        QCOMPARE(QFileInfo(helpPath()).fileTime(QFileDevice::FileModificationTime), old);
        QCOMPARE(QFileInfo(helpPath()).fileTime(QFileDevice::FileMetadataChangeTime), inode);
    }

    void everyPageIsInTheFileWithItsPictures()
    {
        QVERIFY(HelpFile::ensure(m_runDir.path()));
        const ChmFile chm(helpPath());
        QVERIFY(chm.isOpen());
        const QStringList pages = HelpFile::knowledgePages + HelpFile::helpPages;
        // A page added to or taken from either list has to be counted here as well.
        QCOMPARE(pages.size(), 15);
        const QStringList held = chm.paths();
        QVERIFY(held.contains(u"/toc.hhc"_s));
        QVERIFY(held.contains(u"/index.hhk"_s));
        // Matches only images whose src comes directly after "<img " and stands in double quotes.
        static const QRegularExpression picture(u"<img src=\"([^\"]+)\""_s);
        static const QRegularExpression title(u"<title>([^<]+)</title>"_s);
        for (const QString &page : pages) {
            const auto html = chm.read(page);
            QVERIFY2(html, qPrintable(page));
            const QString text = QString::fromUtf8(*html);
            QVERIFY2(title.match(text).hasMatch(), qPrintable(page));
            for (const auto &match : picture.globalMatch(text)) {
                // Paths in the archive begin with a slash and the src values do not, so "a.png" is
                // looked up as "/a.png".
                const QString path = u'/' + match.captured(1);
                QVERIFY2(held.contains(path), qPrintable(path));
                // read() is dereferenced only after the path was found in the list. "P" is no hex
                // digit, so the escape ends at \x89 and the literal is the start of the PNG
                // signature.
                QVERIFY2(chm.read(path)->startsWith("\x89PNG"), qPrintable(path));
            }
        }
        // A page that is not in the archive must give no value, not an empty page.
        QVERIFY(!chm.read(u"/没有这一页.htm"_s));
    }

    void theKnowledgePagesNameTheSourceOfEveryTable()
    {
        QVERIFY(HelpFile::ensure(m_runDir.path()));
        const ChmFile chm(helpPath());
        for (const QString &page : HelpFile::knowledgePages) {
            const QString text = QString::fromUtf8(*chm.read(page));
            QVERIFY2(text.contains(u"来源类型"_s), qPrintable(page));
            // Every section with a table names the kind of its source.
            for (const QString &section : text.split(u"<h2>"_s)) {
                // Splitting at "<h2>" also yields the part before the first heading, so a table
                // there needs its source as well. The message quotes the first 60 characters,
                // which include the heading.
                if (section.contains(u"<table"_s))
                    QVERIFY2(section.contains(u"来源类型"_s), qPrintable(page + section.left(60)));
            }
        }
    }

    // Values that a clinical review corrected: each page says what its cited source says.
    void reviewedValues_data()
    {
        // Each row names a wording that the page must hold and one that it must not. Both are
        // searched in the HTML source, so "<" appears as "&lt;" and table tags count as part of
        // the text.
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("present");
        QTest::addColumn<QString>("absent");
        QTest::newRow("pancreas: a textbook's upper limits, cited")
            << u"/参考值.htm"_s << u"<tr><td>胰尾前后径</td><td>2.0 cm</td></tr>"_s
            << u"<tr><td>胰尾前后径</td><td>&lt; 2.5 cm</td></tr>"_s;
        QTest::newRow("pancreas: the textbook named")
            << u"/参考值.htm"_s << u"《医学超声影像学》第 2 版"_s << u"胰尾前后径</td><td>&lt;"_s;
        QTest::newRow("spleen against liver")
            << u"/腹部.htm"_s << u"稍低于或等于肝脏"_s << u"实质回声均匀、略高于肝脏"_s;
        QTest::newRow("liver against spleen") << u"/腹部.htm"_s << u"略高于或等于脾脏"_s << u"低于脾脏；"_s;
        QTest::newRow("gallbladder contraction between a third and a half")
            << u"/参考值.htm"_s << u"缩小 1/3～1/2 为收缩功能减低"_s << u"缩小不足 1/3 提示收缩功能减低"_s;
        QTest::newRow("epididymis") << u"/参考值.htm"_s << u"头部厚 5～12 mm，体部 &lt; 4 mm"_s
                                    << u"头部厚约 5～10 mm"_s;
        QTest::newRow("perforator reflux beneath an ulcer")
            << u"/参考值.htm"_s << u"CEAP C5～C6"_s << u"且内径 ≥ 3.5 mm 为病理性穿静脉"_s;
        QTest::newRow("deep femoral and calf veins")
            << u"/参考值.htm"_s << u"股深静脉、小腿深静脉 &gt; 0.5 s"_s << u"北美放射超声学会"_s;
        QTest::newRow("compression is no diameter")
            << u"/参考值.htm"_s << u"<td>与伴行动脉相近或略宽</td>"_s << u"<td>四肢深静脉</td><td>探头加压"_s;
        QTest::newRow("B-lines by zone")
            << u"/胸部.htm"_s << u"双侧胸壁各有 ≥ 2 个阳性区"_s << u"一个肋间 3 条以上提示肺间质综合征"_s;
        QTest::newRow("pregnancy failure criteria are transvaginal")
            << u"/孕产.htm"_s << u"适用于经阴道超声检查"_s << u"美国放射超声学会"_s;
        QTest::newRow("O-RADS category 0") << u"/妇科.htm"_s << u"0 类评估不完全"_s << u"O-RADS 1 类"_s;
        // The two lists cannot be confused: in the wanted one 胫前静脉 stands between the two names
        // that are neighbours in the unwanted one.
        QTest::newRow("anterior tibial veins are deep veins")
            << u"/四肢.htm"_s << u"腘静脉、胫前静脉、胫后静脉"_s << u"腘静脉、胫后静脉"_s;
    }
    void reviewedValues()
    {
        QFETCH(QString, page);
        QVERIFY(HelpFile::ensure(m_runDir.path()));
        const ChmFile chm(helpPath());
        const QString text = QString::fromUtf8(*chm.read(page));
        QFETCH(QString, present);
        QFETCH(QString, absent);
        QVERIFY2(text.contains(present), qPrintable(present));
        // Checked separately, because a page could gain the new wording and still keep the old one
        // elsewhere.
        QVERIFY2(!text.contains(absent), qPrintable(absent));
    }

    void addresses()
    {
        const QString address =
            HelpFile::address(u"/程序/Veltrane超声工作站使用帮助.chm"_s, u"/参考值.htm"_s);
        // The form is "its:", the file path, "::" and then the page path with its leading slash.
        // splitAddress() has to undo exactly this.
        QCOMPARE(address, u"its:/程序/Veltrane超声工作站使用帮助.chm::/参考值.htm"_s);
        QCOMPARE(HelpFile::splitAddress(address),
                 std::make_pair(u"/程序/Veltrane超声工作站使用帮助.chm"_s, u"/参考值.htm"_s));
        // An address of another kind gives two empty strings rather than a partial split.
        QCOMPARE(HelpFile::splitAddress(u"file:/a.htm"_s), std::make_pair(QString(), QString()));
    }
};

// Runs with a core application object only, so no display is needed.
QTEST_GUILESS_MAIN(TestHelpFile)
#include "tst_helpfile.moc"
