/*
 * Stores each grabbed picture as a BMP file in one folder, which save() makes through ensure()
 * when it is missing. save() claims a free name, writes, and removes the file again if writing
 * failed. Its failures end in a sentence for the user, mostly from failureMessage(), which
 * inspects the folder and the disk for the cause.
 */
#include "core/capture/ImagesFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>
#include <QStorageInfo>
#include <QStringEncoder>

using namespace Qt::StringLiterals;

namespace
{
// More grabs than this in one second are not a physician's; it only bounds the search for a name.
constexpr int maxCopiesPerSecond = 1000;
} // namespace

ImagesFolder::ImagesFolder(const QString &desktopDir)
    : m_path(QDir(desktopDir).filePath(QString::fromUtf16(folderName)))
{
}

QByteArray ImagesFolder::noteBytes()
{
    const QString indent(10, u' ');
    const QString text = u"说明：\r\n\r\n"_s + indent +
                         u"软件每次截图都会保存到当前文件夹中，并显示到图片列表框中。"
                         u"文件夹中的图片发完报告完毕均可删除，有价值的图片也可保留。\r\n"_s +
                         indent + u"\r\n"_s + indent + u"本文件夹中图片可以直接拖放到诊断图片框。"_s;
    // GB18030 extends GBK, so these characters get the same bytes as in GBK.
    QStringEncoder gbk("GB18030");
    return gbk.encode(text);
}

bool ImagesFolder::ensure() const
{
    const QDir folder(m_path);
    // An existing folder is left as it is, so a note the user deleted does not come back.
    if (folder.exists())
        return true;
    if (!QDir().mkpath(m_path))
        return false;
    // QSaveFile puts the note in place only on commit(), so no half-written one appears. A note
    // that cannot be written does not make ensure() fail, as pictures can still be saved.
    QSaveFile note(folder.filePath(QString::fromUtf16(noteName)));
    if (note.open(QIODevice::WriteOnly)) {
        note.write(noteBytes());
        note.commit();
    }
    return true;
}

QString ImagesFolder::fileName(const QDateTime &when, int copy)
{
    const QDate date = when.date();
    const QTime time = when.time();
    QString name = u"%1-%2-%3 %4-%5-%6"_s.arg(date.year())
                       .arg(date.month())
                       .arg(date.day())
                       .arg(time.hour())
                       .arg(time.minute())
                       .arg(time.second());
    // ThumbnailCaption::of() recognises this suffix by its space, brackets and digits; change both
    // together.
    if (copy > 1)
        name += u" (%1)"_s.arg(copy);
    return name + u".bmp"_s;
}

QString ImagesFolder::save(const QImage &picture, const QDateTime &when, QString *failure) const
{
    const auto failed = [&](const QString &systemError) {
        if (failure)
            *failure = failureMessage(picture.sizeInBytes(), systemError);
        return QString();
    };
    // Handled apart from failed(), which would look for the cause in the folder or the disk.
    if (picture.isNull()) {
        if (failure)
            *failure = u"图片未能保存：图像是空的（%1）。"_s.arg(QDir::toNativeSeparators(m_path));
        return {};
    }
    if (!ensure())
        return failed({});
    const QDir folder(m_path);
    for (int copy = 1; copy <= maxCopiesPerSecond; ++copy) {
        const QString path = folder.filePath(fileName(when, copy));
        QFile file(path);
        // NewOnly claims the name at once, so an existing picture is never overwritten.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // A taken name leads to the next copy number. Another error would not go away with
            // another name, so the search ends there.
            if (file.exists())
                continue;
            return failed(file.errorString());
        }
        QImageWriter writer(&file, "bmp");
        // flush() hands the buffered bytes to the system, so that a full disk shows up here and
        // not after success was reported.
        const bool written = writer.write(picture) && file.flush();
        file.close();
        if (written && file.error() == QFileDevice::NoError)
            return path;
        // Read before remove(), which resets the file's error.
        const QString error = file.errorString();
        file.remove();
        return failed(error);
    }
    return failed(u"同一秒内的图片过多"_s);
}

QString ImagesFolder::failureMessage(qint64 bytes, const QString &systemError) const
{
    // The nearest part of the path that exists tells why.
    QString existing = m_path;
    // Climbs from the folder towards the root; the second condition ends the loop at the root,
    // whose path is itself.
    while (!QFileInfo::exists(existing) && QFileInfo(existing).path() != existing)
        existing = QFileInfo(existing).path();
    const QFileInfo place(existing);
    const QStorageInfo disk(existing);
    QString reason;
    // The first cause that holds is named, so the order matters. The system's own error text is
    // used only when nothing about the place explains the failure; it is empty when the folder
    // could not be made.
    if (!place.isDir())
        reason = u"“%1”是一个文件，不是文件夹"_s.arg(QDir::toNativeSeparators(existing));
    else if (disk.isValid() && disk.isReadOnly())
        reason = u"磁盘是只读的"_s;
    else if (!place.isWritable())
        reason = u"没有写入权限"_s;
    else if (disk.isValid() && disk.bytesAvailable() < bytes)
        reason = u"磁盘空间不足"_s;
    else
        reason = systemError.isEmpty() ? u"无法建立文件夹"_s : u"写入出错（%1）"_s.arg(systemError);
    // The reason first: the hint line cuts a long path, not the reason.
    return u"图片未能保存：%1（%2）。"_s.arg(reason, QDir::toNativeSeparators(m_path));
}
