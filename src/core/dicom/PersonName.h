#pragma once

#include <QString>

// A DICOM person name ("Wang^Xiaoming=王^小明") as the header shows it.
namespace PersonName
{
// The ideographic form when there is one, its components run together as Chinese names are
// written ("王小明"); otherwise the alphabetic form with its components separated by spaces.
QString displayName(const QString &dicomName);
} // namespace PersonName
