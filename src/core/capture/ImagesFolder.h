#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QString>

// The folder "超声检查图片" on the user's desktop: one BMP file per grab, named by the date and
// time of the grab, and the note "说明.txt" written when the folder is made.
class ImagesFolder final
{
public:
    explicit ImagesFolder(const QString &desktopDir);

    QString path() const { return m_path; }

    // Makes the folder with its note when there is none. False when it cannot be made.
    bool ensure() const;

    // Writes the picture as a BMP file named after `when` ("2018-6-16 9-5-7.bmp"). A file of
    // that name is never replaced: a second grab in the same second gets "2018-6-16 9-5-7 (2).bmp".
    // Returns the file's path, or an empty text when the folder or the file cannot be written
    // (then no file is left behind, and `failure` receives a sentence that says so and why).
    QString save(const QImage &picture, const QDateTime &when, QString *failure = nullptr) const;

    // The file name of a grab at `when`: numbers without leading zeros.
    static QString fileName(const QDateTime &when, int copy = 1);
    // The note's bytes, GBK with CR LF line ends.
    static QByteArray noteBytes();

    static constexpr const char16_t *folderName = u"超声检查图片";
    static constexpr const char16_t *noteName = u"说明.txt";

private:
    // The sentence for a picture of `bytes` that could not be written into the folder.
    QString failureMessage(qint64 bytes, const QString &systemError) const;

    QString m_path;
};
