/*
 * Encodes a picture as JPEG in memory; when the writer fails, bytes already written are dropped
 * and an empty array is returned.
 */
#include "core/capture/ReportPicture.h"

#include <QBuffer>
#include <QImageWriter>

QByteArray ReportPicture::jpeg(const QImage &picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(jpegQuality);
    if (!writer.write(picture))
        return {};
    return bytes;
}
