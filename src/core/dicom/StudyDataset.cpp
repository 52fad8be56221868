/*
 * Builds the DCMTK dataset for one object of a study. The attributes of the patient and study go
 * in first, then those of the series and instance, and last the content: a PDF, a JPEG kept
 * compressed, or decoded pixels. The JPEG route rests on a small marker scan, which callers can
 * also run beforehand to choose a transfer syntax. A picture whose content cannot be placed gives
 * null rather than a dataset without pixels.
 */
#include "core/dicom/StudyDataset.h"

#include <QImage>

#include <dcmtk/dcmdata/dcdatset.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcpixel.h>
#include <dcmtk/dcmdata/dcpixseq.h>
#include <dcmtk/dcmdata/dcpxitem.h>
#include <dcmtk/dcmdata/dcuid.h>

using namespace Qt::StringLiterals;

namespace
{

// The defaults mean "no usable frame": the scan returns them for bytes it cannot follow, and zero
// components fails the tests made on the result.
struct JpegFrame {
    bool baseline = false;
    int components = 0;
};

// Reads the markers up to the first frame header: SOF0 is the baseline process.
JpegFrame jpegFrame(const QByteArray &bytes)
{
    // The cast keeps bytes from 0x80 upwards positive; where char is signed, a plain comparison
    // with 0xFF would fail.
    const auto at = [&](qsizetype i) { return static_cast<unsigned char>(bytes.at(i)); };
    if (bytes.size() < 4 || at(0) != 0xFF || at(1) != 0xD8)
        return {};
    qsizetype i = 2;
    // A step reads the marker and its two length bytes, so four bytes must remain. A file cut
    // short ends the loop with the empty result.
    while (i + 4 <= bytes.size()) {
        if (at(i) != 0xFF)
            return {};
        const int marker = at(i + 1);
        // Fill bytes of 0xFF may stand before a marker code. Moving on by one byte makes the last
        // 0xFF the start of the marker.
        if (marker == 0xFF) {
            ++i;
            continue;
        }
        // The length is big-endian and counts its own two bytes but not the marker: 0x00 0x10 is
        // 16, so the next marker lies 18 bytes on.
        const int length = at(i + 2) * 256 + at(i + 3);
        // The range holds the frame headers, except for C4 (Huffman tables), C8 (reserved) and CC
        // (arithmetic coding conditions).
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            // Counted from the marker come 2 bytes of marker, 2 of length, 1 of precision, 2 of
            // height and 2 of width, so the component count is at offset 9 and ten bytes are
            // needed.
            if (i + 10 > bytes.size())
                return {};
            return {marker == 0xC0 && at(i + 4) == 8, at(i + 9)};
        }
        // Scan data or the end of the image came before any frame header, so there is nothing to
        // describe.
        if (marker == 0xDA || marker == 0xD9)
            return {};
        i += 2 + length;
    }
    return {};
}

void put(DcmDataset &dataset, const DcmTagKey &tag, const QString &value)
{
    dataset.putAndInsertString(tag, value.toUtf8().constData());
}

QString dicomDate(const QDate &date)
{
    return date.isValid() ? date.toString(u"yyyyMMdd"_s) : QString();
}

QString dicomTime(const QTime &time)
{
    return time.isValid() ? time.toString(u"HHmmss"_s) : QString();
}

void putStudy(DcmDataset &dataset, const StudyToSend &study)
{
    put(dataset, DCM_SpecificCharacterSet, u"ISO_IR 192"_s);
    put(dataset, DCM_PatientName, study.patientName);
    put(dataset, DCM_PatientID, study.patientId);
    put(dataset, DCM_PatientBirthDate, dicomDate(study.birthDate));
    put(dataset, DCM_PatientSex, study.sex);
    // Age and department are left out altogether when empty; the other study attributes are
    // written even without a value.
    if (!study.age.isEmpty())
        put(dataset, DCM_PatientAge, study.age);
    put(dataset, DCM_StudyInstanceUID, study.studyInstanceUid);
    put(dataset, DCM_StudyDate, dicomDate(study.time.date()));
    put(dataset, DCM_StudyTime, dicomTime(study.time.time()));
    put(dataset, DCM_ReferringPhysicianName, study.referringPhysician);
    put(dataset, DCM_StudyID, QString());
    put(dataset, DCM_AccessionNumber, study.accessionNumber);
    put(dataset, DCM_StudyDescription, u"超声检查"_s);
    if (!study.department.isEmpty())
        put(dataset, DCM_InstitutionalDepartmentName, study.department);
}

void putSeries(DcmDataset &dataset, const StudyToSend &study, const StudyToSend::Object &object)
{
    // The kind decides class, series, modality and series number together, so pictures and report
    // never share a series number.
    const bool picture = object.kind == StudyToSend::Object::Picture;
    put(dataset, DCM_SOPClassUID, QString::fromLatin1(StudyDataset::sopClass(object.kind)));
    put(dataset, DCM_SOPInstanceUID, object.sopInstanceUid);
    put(dataset, DCM_SeriesInstanceUID, picture ? study.pictureSeriesUid : study.reportSeriesUid);
    put(dataset, DCM_Modality, picture ? u"US"_s : u"DOC"_s);
    put(dataset, DCM_SeriesNumber, picture ? u"1"_s : u"2"_s);
    put(dataset, DCM_SeriesDescription, picture ? u"超声图像"_s : u"超声报告"_s);
    put(dataset, DCM_SeriesDate, dicomDate(study.time.date()));
    put(dataset, DCM_SeriesTime, dicomTime(study.time.time()));
    put(dataset, DCM_InstanceNumber, QString::number(object.number));
    put(dataset, DCM_ContentDate, dicomDate(study.time.date()));
    put(dataset, DCM_ContentTime, dicomTime(study.time.time()));
    // Secondary capture equipment: a workstation that made the object.
    put(dataset, DCM_ConversionType, u"WSD"_s);
    put(dataset, DCM_Manufacturer, QString());
}

void putPixelFormat(DcmDataset &dataset, int samples, const char *photometric, int rows, int columns)
{
    dataset.putAndInsertUint16(DCM_SamplesPerPixel, static_cast<Uint16>(samples));
    dataset.putAndInsertString(DCM_PhotometricInterpretation, photometric);
    // Planar configuration has a meaning only with several samples; 0 says they are interleaved
    // pixel by pixel, as in RGB888.
    if (samples > 1)
        dataset.putAndInsertUint16(DCM_PlanarConfiguration, 0);
    dataset.putAndInsertUint16(DCM_Rows, static_cast<Uint16>(rows));
    dataset.putAndInsertUint16(DCM_Columns, static_cast<Uint16>(columns));
    dataset.putAndInsertUint16(DCM_BitsAllocated, 8);
    dataset.putAndInsertUint16(DCM_BitsStored, 8);
    dataset.putAndInsertUint16(DCM_HighBit, 7);
    dataset.putAndInsertUint16(DCM_PixelRepresentation, 0);
}

// The JPEG file itself as the one fragment of the pixel data.
bool putJpeg(DcmDataset &dataset, const QByteArray &bytes)
{
    // Decoded only to prove that the picture can be read and to learn its size; the bytes stored
    // are those of the file.
    const QImage image = QImage::fromData(bytes);
    const JpegFrame frame = jpegFrame(bytes);
    if (image.isNull() || !frame.baseline || (frame.components != 1 && frame.components != 3))
        return false;
    putPixelFormat(dataset, frame.components, frame.components == 3 ? "YBR_FULL_422" : "MONOCHROME2",
                   image.height(), image.width());
    dataset.putAndInsertString(DCM_LossyImageCompression, "01");
    dataset.putAndInsertString(DCM_LossyImageCompressionMethod, "ISO_10918_1");

    // DICOM values have an even length, so a file of 1001 bytes gets one zero byte and becomes
    // 1002.
    QByteArray even = bytes;
    if (even.size() % 2)
        even.append('\0');
    // Ownership passes upwards: the sequence takes the items, the pixel element takes the sequence
    // and the dataset takes the pixel element. Nothing is deleted here.
    auto *sequence = new DcmPixelSequence(DCM_PixelSequenceTag);
    sequence->insert(new DcmPixelItem(DCM_PixelItemTag)); // the empty offset table
    auto *fragment = new DcmPixelItem(DCM_PixelItemTag);
    fragment->putUint8Array(reinterpret_cast<const Uint8 *>(even.constData()),
                            static_cast<Uint32>(even.size()));
    sequence->insert(fragment);
    auto *pixels = new DcmPixelData(DCM_PixelData);
    pixels->putOriginalRepresentation(EXS_JPEGProcess1, nullptr, sequence);
    dataset.insert(pixels, true);
    return true;
}

// The picture decoded: 8-bit grey or RGB pixels, row after row without padding.
bool putUncompressed(DcmDataset &dataset, const QByteArray &bytes)
{
    QImage image = QImage::fromData(bytes);
    if (image.isNull())
        return false;
    const bool grey = image.isGrayscale();
    image = image.convertToFormat(grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    // QImage pads its scan lines to four bytes: an RGB row of 5 pixels has 15 bytes in a line of
    // 16. Copying only this many leaves the padding out.
    const int rowBytes = image.width() * (grey ? 1 : 3);
    QByteArray pixels;
    // The extra byte leaves room for the even-length padding without a new allocation.
    pixels.reserve(qsizetype(rowBytes) * image.height() + 1);
    for (int y = 0; y < image.height(); ++y)
        pixels.append(reinterpret_cast<const char *>(image.constScanLine(y)), rowBytes);
    if (pixels.size() % 2)
        pixels.append('\0');
    putPixelFormat(dataset, grey ? 1 : 3, grey ? "MONOCHROME2" : "RGB", image.height(), image.width());
    dataset.putAndInsertUint8Array(DCM_PixelData, reinterpret_cast<const Uint8 *>(pixels.constData()),
                                   static_cast<unsigned long>(pixels.size()));
    return true;
}

void putReport(DcmDataset &dataset, const QByteArray &pdf)
{
    put(dataset, DCM_DocumentTitle, u"超声报告"_s);
    put(dataset, DCM_BurnedInAnnotation, u"YES"_s);
    put(dataset, DCM_MIMETypeOfEncapsulatedDocument, u"application/pdf"_s);
    dataset.insertEmptyElement(DCM_ConceptNameCodeSequence);
    dataset.putAndInsertString(DCM_AcquisitionDateTime, "");
    // The length is taken before padding, so a PDF of 1001 bytes is recorded as 1001 while the
    // value holds 1002, and the receiver can cut off the added zero.
    dataset.putAndInsertUint32(DCM_EncapsulatedDocumentLength, static_cast<Uint32>(pdf.size()));
    QByteArray even = pdf;
    if (even.size() % 2)
        even.append('\0');
    dataset.putAndInsertUint8Array(DCM_EncapsulatedDocument,
                                   reinterpret_cast<const Uint8 *>(even.constData()),
                                   static_cast<unsigned long>(even.size()));
}

} // namespace

// The upload looks up its presentation context with this same value, which keeps the negotiated
// class and the one in the dataset equal.
const char *StudyDataset::sopClass(StudyToSend::Object::Kind kind)
{
    return kind == StudyToSend::Object::Picture ? UID_SecondaryCaptureImageStorage
                                                : UID_EncapsulatedPDFStorage;
}

// Looks at the markers only. make also decodes the picture, so it can still return null for bytes
// accepted here.
bool StudyDataset::isBaselineJpeg(const QByteArray &bytes)
{
    const JpegFrame frame = jpegFrame(bytes);
    return frame.baseline && (frame.components == 1 || frame.components == 3);
}

std::unique_ptr<DcmDataset> StudyDataset::make(const StudyToSend &study, const StudyToSend::Object &object,
                                               bool asJpeg)
{
    auto dataset = std::make_unique<DcmDataset>();
    putStudy(*dataset, study);
    putSeries(*dataset, study, object);
    if (object.kind == StudyToSend::Object::Report) {
        putReport(*dataset, object.bytes);
        return dataset;
    }
    const bool placed = asJpeg ? putJpeg(*dataset, object.bytes) : putUncompressed(*dataset, object.bytes);
    if (!placed)
        return nullptr;
    // Has to follow the insertion of the pixel data, because the dataset derives its original
    // transfer syntax from how the pixels are represented. The report has none and returns
    // earlier.
    dataset->updateOriginalXfer();
    return dataset;
}
