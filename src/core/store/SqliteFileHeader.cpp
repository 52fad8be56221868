/*
 * Judges a database file from its first 100 bytes and its length on disk, using plain file reads.
 * Each check reads the header afresh and keeps no state, so an answer holds only for the moment of
 * the call. A file that cannot be opened yields an empty header, which the size tests turn into
 * false or 0.
 */
#include "core/store/SqliteFileHeader.h"

#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace
{

constexpr int headerSize = 100;

quint32 bigEndian(const QByteArray &bytes, int offset, int length)
{
    quint32 value = 0;
    for (int i = 0; i < length; ++i)
        value = (value << 8) | quint8(bytes.at(offset + i));
    return value;
}

QByteArray readHeader(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(headerSize);
}

int pageSizeOf(const QByteArray &header)
{
    // Two bytes cannot hold 65536, so the format stores 1 for it: 10 00 gives 4096, 00 01 gives
    // 65536.
    const quint32 raw = bigEndian(header, 16, 2);
    return raw == 1 ? 65536 : int(raw);
}

} // namespace

bool SqliteFileHeader::looksWhole(const QString &path)
{
    const QByteArray header = readHeader(path);
    if (header.size() < headerSize || !header.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return false;
    const int pageSize = pageSizeOf(header);
    // A power of two has one bit set: 4096 & 4095 is 0. The lower bound also keeps 0 out of the
    // modulo below.
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0)
        return false;
    const qint64 fileSize = QFileInfo(path).size();
    if (fileSize % pageSize != 0)
        return false;
    // While a write-ahead log is beside the file, the log may hold pages the file does not
    // have yet; SQLite itself then knows the true size.
    const QFileInfo wal(path + u"-wal"_s);
    if (wal.exists() && wal.size() > 0)
        return true;
    // The page count counts only if it was written together with the latest change. Ten pages of
    // 4096 then need 40960 bytes, and a longer file still passes.
    const quint32 changeCounter = bigEndian(header, 24, 4);
    const quint32 pageCount = bigEndian(header, 28, 4);
    const quint32 validFor = bigEndian(header, 92, 4);
    if (validFor == changeCounter && pageCount > 0)
        return fileSize >= qint64(pageCount) * pageSize;
    return true;
}

int SqliteFileHeader::pageSize(const QString &path)
{
    const QByteArray header = readHeader(path);
    return header.size() < headerSize ? 0 : pageSizeOf(header);
}

bool SqliteFileHeader::usesWriteAheadLog(const QString &path)
{
    const QByteArray header = readHeader(path);
    return header.size() >= headerSize && (header.at(18) == 2 || header.at(19) == 2);
}
