/*
 * Turns a stored examination into the plain values a report page is drawn from: codes become
 * Chinese words, texts get uniform line ends and the picture's bytes are decoded. The fields not
 * set here keep their defaults.
 */
#include "core/report/RecordReport.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace
{

// The report's texts end their lines with CR LF, whatever the stored text used.
QString crlf(QString text)
{
    // Reducing CR LF to LF first keeps the second pass from turning it into CR CR LF; a text
    // mixing both kinds comes out with CR LF throughout.
    return text.replace(u"\r\n"_s, u"\n"_s).replace(u"\n"_s, u"\r\n"_s);
}

} // namespace

QString RecordReport::sexText(int sex)
{
    return sex == Examination::Male ? u"男"_s : sex == Examination::Female ? u"女"_s : QString();
}

QString RecordReport::ageUnitText(int unit)
{
    static const QStringList units = {u"岁"_s, u"月"_s, u"天"_s};
    // A unit outside 0 to 2, such as -1 or 3, falls back to 岁.
    return units.value(unit, units.first());
}

QString RecordReport::addressCaption(int kind)
{
    static const QStringList captions = {u"地址"_s, u"住院号"_s, u"门诊号"_s, u"床号"_s};
    return captions.value(kind, captions.first());
}

ReportContents RecordReport::of(const Examination &examination)
{
    ReportContents contents;
    contents.kind = ReportContents::RecordReport;
    contents.name = examination.name;
    contents.sex = sexText(examination.sex);
    contents.age = examination.age;
    contents.ageUnit = ageUnitText(examination.ageUnit);
    contents.addressCaption = addressCaption(examination.addressKind);
    contents.address = examination.address;
    contents.department = examination.department;
    contents.findings = crlf(examination.findings);
    contents.impression = crlf(examination.impression);
    contents.remarks = crlf(examination.remarks);
    contents.date = examination.time.date();
    contents.referringPhysician = examination.referringPhysician;
    contents.examiningPhysician = examination.examiningPhysician;
    // Empty or undecodable bytes give a null image, which the page layout leaves out.
    contents.picture = QImage::fromData(examination.picture);
    return contents;
}
