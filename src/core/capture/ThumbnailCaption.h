#pragma once

#include <QString>

// The caption of a captured image in the list: the part of its path from the last space up
// to, not including, the last "." — for a grabbed file "2018-6-16 9-5-7.bmp" the time " 9-5-7".
// A later grab in the same second keeps its time before the copy number: " 9-5-7 (2)".
// A path without a space starts at its beginning; one without a later "." runs to its end.
namespace ThumbnailCaption
{

QString of(const QString &path);

} // namespace ThumbnailCaption
