#include "core/dicom/DicomUid.h"

#include <QUuid>

using namespace Qt::StringLiterals;

namespace
{

// The 128-bit number of the UUID in decimal, by long division of its 16 bytes.
QString decimal(QByteArray bytes)
{
    QString digits;
    bool zero = false;
    while (!zero) {
        int remainder = 0;
        zero = true;
        for (char &byte : bytes) {
            const int value = remainder * 256 + static_cast<unsigned char>(byte);
            byte = static_cast<char>(value / 10);
            remainder = value % 10;
            zero = zero && byte == 0;
        }
        digits.prepend(QChar(u'0' + remainder));
    }
    return digits;
}

} // namespace

QString DicomUid::create()
{
    return u"2.25."_s + decimal(QUuid::createUuid().toRfc4122());
}
