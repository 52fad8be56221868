#pragma once

#include <QString>

// A new globally unique DICOM UID without a registered root: "2.25." followed by a random
// UUID read as one decimal integer.
namespace DicomUid
{

QString create();

} // namespace DicomUid
