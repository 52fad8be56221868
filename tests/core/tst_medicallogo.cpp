/*
 * Follows the logo picture from start-up through the user's choices: built-in, own file or none. A
 * test first calls start(), which makes a fresh temporary folder, writes the settings and the own
 * picture there if given, and builds the settings, the preferences and the logo on top of one
 * another. The tests then act on the logo and compare what must stay in step: the picture held,
 * the stored keys and the bytes of the own file. Test pictures are made in memory, among them a
 * PNG put together chunk by chunk.
 */
#include "core/platform/Environment.h"
#include "core/settings/Preferences.h"
#include "core/settings/Settings.h"
#include "core/setup/MedicalLogo.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace Qt::StringLiterals;
using Choice = MedicalLogo::Choice;

Q_DECLARE_METATYPE(MedicalLogo::Choice)

namespace
{

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // If Qt cannot write the format, the result stays empty; ownPictureIsCopiedByteForByte()
    // checks for that before it uses the bytes.
    image.save(&buffer, format);
    return bytes;
}

QImage filled(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Bitwise form of the CRC-32 that PNG chunks carry, lowest bit first: the register starts with all
// bits set and is inverted at the end. 0u - (crc & 1u) is all ones when the bit shifted out is 1
// and zero otherwise, so the polynomial is applied without a branch.
quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Lays out length, type, data and CRC, with both numbers big-endian. The length counts the data
// alone, 13 for IHDR and 0 for IEND, while the CRC covers type and data.
QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    QByteArray chunk(4, '\0');
    qToBigEndian(quint32(data.size()), chunk.data());
    chunk += type + data;
    QByteArray crc(4, '\0');
    qToBigEndian(crc32(type + data), crc.data());
    return chunk + crc;
}

// A small PNG file whose header claims 100,000 × 100,000 pixels: decoding it in full would need
// 30 GB.
QByteArray oversizedPng()
{
    // Bytes 10 to 12 stay zero: the standard compression and filter methods, and no interlacing.
    QByteArray header(13, '\0');
    qToBigEndian(quint32(100000), header.data());
    qToBigEndian(quint32(100000), header.data() + 4);
    header[8] = 8;                                                    // bits per sample
    header[9] = 2;                                                    // RGB
    const QByteArray rows = qCompress(QByteArray(4096, '\0')).mid(4); // the zlib stream alone
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", rows) +
           pngChunk("IEND", {});
}

} // namespace

class TestMedicalLogo : public QObject
{
    Q_OBJECT

private:
    // The four pointers are declared in the order start() fills them, so destruction runs the
    // other way, from the logo back to the folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<Preferences> m_preferences;
    std::unique_ptr<MedicalLogo> m_logo;
    const QImage m_builtIn = filled(106, 106, Qt::red);

    Environment environment() const
    {
        return Environment(m_dir->filePath(u"veltrane"_s), m_dir->filePath(u"desktop"_s),
                           m_dir->filePath(u"documents"_s), m_dir->filePath(u"temp"_s));
    }
    QString ownLogoPath() const { return m_dir->filePath(u"标志图片.bmp"_s); }

    void start(const QString &settings = {}, const QByteArray &ownLogo = {})
    {
        // An empty argument means that its file is not written at all, as on a first start. The
        // files are written before the objects that read them are built.
        m_dir = std::make_unique<QTemporaryDir>();
        if (!settings.isEmpty())
            writeFile(m_dir->filePath(u"set.dll"_s), QStringEncoder("GB18030").encode(settings));
        if (!ownLogo.isEmpty())
            writeFile(ownLogoPath(), ownLogo);
        m_settings = std::make_unique<Settings>(m_dir->path());
        m_preferences = std::make_unique<Preferences>(*m_settings);
        m_preferences->load();
        m_logo = std::make_unique<MedicalLogo>(*m_preferences, ownLogoPath(), m_builtIn);
        m_logo->load();
    }

    QString file(const QString &name, const QByteArray &bytes) const
    {
        const QString path = m_dir->filePath(name);
        writeFile(path, bytes);
        return path;
    }

    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        // A failed QVERIFY records the failure and returns from this helper alone; the calling
        // test goes on.
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }

    static QByteArray readFile(const QString &path)
    {
        QFile in(path);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    QStringList keys() const
    {
        // As start-up reads them: an absent key is "默认".
        const QString absent = MedicalLogo::builtInKind();
        return {m_settings->text(Keys::logoState, absent), m_settings->text(Keys::lastLogoKind, absent),
                m_settings->text(Keys::ownLogoChosen, absent)};
    }

private slots:
    void startUpPicture_data()
    {
        // The sizes tell the pictures apart: 106 × 106 is the built-in one, 40 × 30 the own file.
        // A missing own file and an unknown state both give no logo, without falling back to the
        // built-in picture.
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("ownFile");
        QTest::addColumn<QSize>("logoSize"); // empty: no logo
        QTest::newRow("no settings") << QString() << false << QSize(106, 106);
        QTest::newRow("built-in") << u"默认"_s << true << QSize(106, 106);
        QTest::newRow("own") << u"自选"_s << true << QSize(40, 30);
        QTest::newRow("own file missing") << u"自选"_s << false << QSize();
        QTest::newRow("off") << u"不显"_s << true << QSize();
        QTest::newRow("unknown state") << u"随便"_s << true << QSize();
    }

    void startUpPicture()
    {
        QFETCH(QString, state);
        QFETCH(bool, ownFile);
        QFETCH(QSize, logoSize);
        start(state.isEmpty() ? QString() : u"[BZTP]\r\nbztp="_s + state + u"\r\n"_s,
              ownFile ? encoded(filled(40, 30, Qt::blue), "PNG") : QByteArray());
        // A null QImage reports 0 × 0 while QSize() is -1 × -1, so null is mapped by hand to match
        // the rows without a logo.
        QCOMPARE(m_logo->picture().isNull() ? QSize() : m_logo->picture().size(), logoSize);
    }

    void ownPictureIsCopiedByteForByte_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("png") << u"logo.png"_s << encoded(filled(50, 50, Qt::green), "PNG");
        QTest::newRow("jpeg") << u"logo.jpg"_s << encoded(filled(50, 50, Qt::green), "JPEG");
        QTest::newRow("bmp") << u"logo.bmp"_s << encoded(filled(50, 50, Qt::green), "BMP");
        // The content decides, not the name: PNG bytes under a .jpg name or without an extension
        // are accepted, and the copy keeps them unconverted under its .bmp name.
        QTest::newRow("png named jpg") << u"logo.jpg"_s << encoded(filled(50, 50, Qt::green), "PNG");
        QTest::newRow("no extension") << u"标志"_s << encoded(filled(50, 50, Qt::green), "PNG");
    }

    void ownPictureIsCopiedByteForByte()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QVERIFY(!bytes.isEmpty());
        start(u"[BZTP]\r\nbztp=默认\r\nmctp=默认\r\nmczx=默认\r\n"_s);
        QCOMPARE(m_logo->chooseOwn(file(name, bytes)), Choice::Chosen);
        QCOMPARE(readFile(ownLogoPath()), bytes);
        QCOMPARE(keys(), (QStringList{u"自选"_s, u"自选"_s, u"自选"_s}));
        QVERIFY(m_logo->ownInUse());
        QCOMPARE(m_logo->picture().size(), QSize(50, 50));
        QVERIFY(m_logo->picture().pixelColor(25, 25).green() > 240);

        // The copy is the logo from now on, also when the chosen file goes away.
        QVERIFY(QFile::remove(m_dir->filePath(name)));
        m_logo->switchOff();
        m_logo->restoreLastKind();
        QCOMPARE(m_logo->picture().size(), QSize(50, 50));
    }

    void badPictureChangesNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes"); // null: no file is written
        const QByteArray png = encoded(filled(60, 60, Qt::blue), "PNG");
        QTest::newRow("text named png") << u"readme.png"_s << QByteArray("not a picture at all\r\n");
        // An empty array that is not null, so the file is written with no bytes in it; the null
        // rows below write none.
        QTest::newRow("empty file") << u"empty.bmp"_s << QByteArray("");
        // 40 bytes hold the 8-byte signature, the 25-byte IHDR chunk and 7 bytes of what follows,
        // so the size is there but the pixels are missing.
        QTest::newRow("truncated png") << u"cut.png"_s << png.left(40);
        QTest::newRow("oversized png") << u"huge.png"_s << oversizedPng();
        QTest::newRow("missing file") << u"gone.png"_s << QByteArray();
        QTest::newRow("folder") << u"folder.png"_s << QByteArray();
    }

    void badPictureChangesNothing()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        const QByteArray oldLogo = encoded(filled(20, 20, Qt::yellow), "PNG");
        // The built-in logo is in use although an own file exists and mczx says 自选, so a replaced
        // file or a changed key would show up below.
        start(u"[BZTP]\r\nbztp=默认\r\nmctp=默认\r\nmczx=自选\r\n"_s, oldLogo);
        QString path = m_dir->filePath(name);
        if (!bytes.isNull())
            writeFile(path, bytes);
        if (name.startsWith(u"folder"_s))
            QVERIFY(QDir().mkpath(path));

        QCOMPARE(m_logo->chooseOwn(path), Choice::NotAPicture);
        QCOMPARE(readFile(ownLogoPath()), oldLogo);
        QCOMPARE(keys(), (QStringList{u"默认"_s, u"默认"_s, u"自选"_s}));
        QCOMPARE(m_logo->picture(), m_builtIn);
    }

    void ownLogoThatCannotBeWrittenChangesNothing()
    {
        start();
        QVERIFY(QDir().mkpath(ownLogoPath())); // a folder where the file should go
        const QString picture = file(u"logo.png"_s, encoded(filled(30, 30, Qt::blue), "PNG"));
        // The picture itself is good, so the result is NotSaved and not NotAPicture. The keys must
        // stay as they were, or they would name an own logo that was never stored.
        QCOMPARE(m_logo->chooseOwn(picture), Choice::NotSaved);
        QCOMPARE(keys(), (QStringList{u"默认"_s, u"默认"_s, u"默认"_s}));
        QCOMPARE(m_logo->picture(), m_builtIn);
    }

    void largePictureIsReduced()
    {
        start();
        const QString path = file(u"wide.png"_s, encoded(filled(3000, 1500, Qt::blue), "PNG"));
        const QImage picture = MedicalLogo::readPicture(path);
        // The longer side comes down to 1024 and the ratio is kept: 1500 × 1024 / 3000 = 512.
        QCOMPARE(picture.size(), QSize(1024, 512));
    }

    void ownKindBeforeAnyOwnPictureKeepsTheBuiltInLogo()
    {
        // The own file exists but the key mczx is absent, so no own picture counts as chosen and
        // useOwn() changes nothing.
        start(u"[BZTP]\r\nbztp=默认\r\n"_s, encoded(filled(20, 20, Qt::yellow), "PNG"));
        m_logo->useOwn();
        QVERIFY(!m_logo->ownInUse());
        QCOMPARE(keys(), (QStringList{u"默认"_s, u"默认"_s, u"默认"_s}));
        QCOMPARE(m_logo->picture(), m_builtIn);
    }

    void switchingOffAndBack()
    {
        const QByteArray own = encoded(filled(20, 20, Qt::yellow), "PNG");
        start(u"[BZTP]\r\nbztp=自选\r\nmctp=自选\r\nmczx=自选\r\n"_s, own);
        QCOMPARE(m_logo->picture().size(), QSize(20, 20));
        m_logo->switchOff();
        QCOMPARE(m_preferences->logoState(), u"不显"_s);
        QVERIFY(m_logo->picture().isNull());
        // Switching off changes the first key alone; the second still holds the last kind, which
        // restoreLastKind() brings back below.
        QCOMPARE(keys(), (QStringList{u"不显"_s, u"自选"_s, u"自选"_s}));

        // Opening the dialog brings back the kind last chosen.
        m_logo->restoreLastKind();
        QCOMPARE(m_preferences->logoState(), u"自选"_s);
        QCOMPARE(m_logo->picture().size(), QSize(20, 20));
        QCOMPARE(keys(), (QStringList{u"自选"_s, u"自选"_s, u"自选"_s}));

        m_logo->useBuiltIn();
        QCOMPARE(m_logo->picture(), m_builtIn);
        // The third key stays 自选 when the built-in logo returns, so useOwn() can go back to the
        // earlier file without a new choice.
        QCOMPARE(keys(), (QStringList{u"默认"_s, u"默认"_s, u"自选"_s}));
        m_logo->useOwn();
        QCOMPARE(m_logo->picture().size(), QSize(20, 20));
        QCOMPARE(keys(), (QStringList{u"自选"_s, u"自选"_s, u"自选"_s}));
    }
};

QTEST_GUILESS_MAIN(TestMedicalLogo)
#include "tst_medicallogo.moc"
