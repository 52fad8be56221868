#pragma once

#include "core/dicom/StudyToSend.h"

#include <memory>

class DcmDataset;

// The DICOM objects of a study: a picture as a Secondary Capture image, the report as an
// Encapsulated PDF. Text is UTF-8 (ISO_IR 192).
namespace StudyDataset
{

// The SOP class of an object.
const char *sopClass(StudyToSend::Object::Kind kind);

// Whether the picture's bytes are a baseline JPEG that can travel as it is.
bool isBaselineJpeg(const QByteArray &bytes);

// The object's dataset; a picture either as its JPEG file (encapsulated) or decoded into
// uncompressed RGB or grey pixels. Null when the picture cannot be decoded.
std::unique_ptr<DcmDataset> make(const StudyToSend &study, const StudyToSend::Object &object, bool asJpeg);

} // namespace StudyDataset
