/*
 * Checks how ImagesFolder names and stores grabbed pictures. Each saving test has a temporary
 * directory stand in for the desktop, calls save() with a fixed time, and then looks at the files
 * on disk. The names come from the time to the second, so repeated saves with the same time show
 * how a clash is settled. The last test covers the saves that must fail and the sentences they
 * report.
 */
#include "core/capture/ImagesFolder.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace
{

QImage picture(QColor colour, QSize size = {40, 30})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    // BMP files commonly store their rows from the bottom up. In a picture of a single colour a
    // flipped result would go unnoticed.
    image.setPixelColor(0, 0, Qt::white); // a corner that shows the picture is not flipped
    return image;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The images folder on the desktop: its note, the names of the grabbed pictures, and that no
// picture ever replaces another.
class TestImagesFolder : public QObject
{
    Q_OBJECT

private:
    // Month, hour, minute and second are single digits, so a padded name such as "2018-06-16
    // 09-05-07" would show up.
    const QDateTime m_when{QDate(2018, 6, 16), QTime(9, 5, 7)};

private slots:
    void fileNames_data()
    {
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<int>("copy");
        QTest::addColumn<QString>("name");
        QTest::newRow("no leading zeros") << m_when << 1 << u"2018-6-16 9-5-7.bmp"_s;
        QTest::newRow("two digits everywhere")
            << QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)) << 1 << u"2026-12-31 23-59-59.bmp"_s;
        QTest::newRow("midnight") << QDateTime(QDate(2020, 1, 1), QTime(0, 0, 0)) << 1
                                  << u"2020-1-1 0-0-0.bmp"_s;
        // The first copy has a bare name, and numbering starts at (2).
        QTest::newRow("second grab of the second") << m_when << 2 << u"2018-6-16 9-5-7 (2).bmp"_s;
    }

    void fileNames()
    {
        QFETCH(QDateTime, when);
        QFETCH(int, copy);
        QFETCH(QString, name);
        QCOMPARE(ImagesFolder::fileName(when, copy), name);
    }

    void firstSaveMakesTheFolderWithItsNote()
    {
        QTemporaryDir desktop;
        const ImagesFolder folder(desktop.path());
        QCOMPARE(folder.path(), desktop.filePath(u"超声检查图片"_s));

        const QString path = folder.save(picture(Qt::red), m_when);
        QCOMPARE(path, desktop.filePath(u"超声检查图片/2018-6-16 9-5-7.bmp"_s));
        QCOMPARE(QImageReader(path).format(), QByteArray("bmp"));
        // QImage's comparison includes the pixel format, and the reader may return a different
        // one, so the image is converted first.
        QCOMPARE(QImage(path).convertToFormat(QImage::Format_RGB32), picture(Qt::red));

        const QString indent(10, u' ');
        // The note is stored in GBK, where each Chinese character and full-width mark takes two
        // bytes.
        const QByteArray note = QStringEncoder("GBK").encode(
            u"说明：\r\n\r\n"_s + indent +
            u"软件每次截图都会保存到当前文件夹中，并显示到图片列表框中。文件夹中的图片发完报告完毕均可删除，有价值的图片也可保留。\r\n"_s +
            indent + u"\r\n"_s + indent + u"本文件夹中图片可以直接拖放到诊断图片框。"_s);
        // The sum is 81 wide characters at 2 bytes, 30 spaces and 4 line ends at 2 bytes: 162 + 30
        // + 8 = 200. An encoder that wrote one-byte substitutes would miss it.
        QCOMPARE(note.size(), 200);
        QCOMPARE(contents(desktop.filePath(u"超声检查图片/说明.txt"_s)), note);
    }

    void anExistingFolderKeepsWhatItHas()
    {
        QTemporaryDir desktop;
        // The folder is made beforehand and without a note. save() must then not add one, so a
        // note the user has deleted does not come back.
        QVERIFY(QDir(desktop.path()).mkdir(u"超声检查图片"_s));
        const ImagesFolder folder(desktop.path());
        QVERIFY(!folder.save(picture(Qt::red), m_when).isEmpty());
        QVERIFY(!QFile::exists(desktop.filePath(u"超声检查图片/说明.txt"_s)));
    }

    void grabsOfOneSecondKeepTheirOwnFiles()
    {
        QTemporaryDir desktop;
        const ImagesFolder folder(desktop.path());
        const QString first = folder.save(picture(Qt::red), m_when);
        const QString second = folder.save(picture(Qt::blue), m_when);
        const QString third = folder.save(picture(Qt::green), m_when);
        QCOMPARE(QFileInfo(first).fileName(), u"2018-6-16 9-5-7.bmp"_s);
        QCOMPARE(QFileInfo(second).fileName(), u"2018-6-16 9-5-7 (2).bmp"_s);
        QCOMPARE(QFileInfo(third).fileName(), u"2018-6-16 9-5-7 (3).bmp"_s);
        // The names alone do not prove that nothing was overwritten. Reading back three different
        // colours does.
        QCOMPARE(QImage(first).convertToFormat(QImage::Format_RGB32), picture(Qt::red));
        QCOMPARE(QImage(second).convertToFormat(QImage::Format_RGB32), picture(Qt::blue));
        QCOMPARE(QImage(third).convertToFormat(QImage::Format_RGB32), picture(Qt::green));
    }

    void aUsersFileIsNeverReplaced()
    {
        QTemporaryDir desktop;
        const ImagesFolder folder(desktop.path());
        // Makes the folder without saving a picture, so that the user's file can take the name
        // first.
        QVERIFY(folder.ensure());
        const QString taken = QDir(folder.path()).filePath(u"2018-6-16 9-5-7.bmp"_s);
        {
            // The inner block closes the file, which puts its bytes on disk before save() looks at
            // the folder.
            QFile file(taken);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("the user's own file");
        }
        const QString path = folder.save(picture(Qt::red), m_when);
        QCOMPARE(QFileInfo(path).fileName(), u"2018-6-16 9-5-7 (2).bmp"_s);
        QCOMPARE(contents(taken), QByteArray("the user's own file"));
    }

    void failuresLeaveNothingBehind()
    {
        QTemporaryDir scratch;
        // The desktop path is a file: no folder can be made there.
        const QString notAFolder = scratch.filePath(u"desktop"_s);
        // An ordinary file takes the desktop's path, so creating a folder beneath it must fail.
        QFile blocker(notAFolder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QString failure;
        const ImagesFolder blocked(notAFolder);
        QVERIFY(blocked.save(picture(Qt::red), m_when, &failure).isEmpty());
        // The sentence names the folder and what stands in its way.
        QCOMPARE(failure,
                 u"图片未能保存：“%1”是一个文件，不是文件夹（%2）。"_s.arg(notAFolder, blocked.path()));

        // Nothing to save.
        const ImagesFolder folder(scratch.filePath(u"real"_s));
        QVERIFY(folder.save(QImage(), m_when, &failure).isEmpty());
        // The same string held the previous failure, so this also shows that a new failure
        // replaces the old sentence.
        QCOMPARE(failure, u"图片未能保存：图像是空的（%1）。"_s.arg(folder.path()));
        // An image with no width is null as well. This call also shows that the failure argument
        // may be left out.
        QVERIFY(folder.save(QImage(0, 10, QImage::Format_RGB32), m_when).isEmpty());
        QVERIFY(QDir(folder.path()).entryList({u"*.bmp"_s}).isEmpty());
    }
};

// QImage works without a window system, so a core application object is enough.
QTEST_GUILESS_MAIN(TestImagesFolder)
#include "tst_imagesfolder.moc"
