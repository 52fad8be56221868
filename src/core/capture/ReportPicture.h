#pragma once

#include <QByteArray>
#include <QImage>

// The report picture as the examination stores it: a JPEG file image of quality 75.
namespace ReportPicture
{

constexpr int jpegQuality = 75;

// Empty when the picture cannot be encoded.
QByteArray jpeg(const QImage &picture);

} // namespace ReportPicture
