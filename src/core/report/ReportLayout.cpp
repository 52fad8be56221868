#include "core/report/ReportLayout.h"

#include "core/report/LineBreaker.h"
#include "core/text/GbkWidth.h"
#include "core/text/TextNormalise.h"

using namespace Qt::StringLiterals;

namespace
{

constexpr int unitsPerInch = 2540;
constexpr int pointsPerInch = 72;

// The rows of the page whose y differs between A4 (first) and 16开 (second).
struct Rows {
    int title;
    int impressionCaption;
    int remarksCaption;
    int footer;
    int impressionLines;
    int disclaimer;
    int remarksLines;
    int footerUnderline;
    int logo;
};

constexpr Rows a4Rows{0, 17400, 20910, 23860, 18000, 24680, 21510, 24410, -300};
constexpr Rows octavoRows{180, 16900, 20410, 23160, 17500, 23980, 21010, 23710, -200};

constexpr int headerRow = 1880;
constexpr int headerUnderline = 2430;
constexpr int findingsCaptionRow = 9150;
constexpr int findingsLines = 9750;
constexpr int underlinePen = 20;

// Draws the elements in order; a multi-line text that runs past the bottom of the printable
// area starts a new sheet, and every element after it lands on that sheet.
class PageWriter
{
public:
    PageWriter(const ReportGeometry &geometry, int topMargin)
        : m_bottom(geometry.printableHeight - topMargin), m_dotsPerInch(geometry.dotsPerInch)
    {
    }

    QList<ReportElement> elements;

    void text(int x, int y, int pointSize, bool bold, const QString &text)
    {
        ReportElement element;
        element.kind = ReportElement::Text;
        element.page = m_page;
        element.x = x;
        element.y = y;
        element.text = text;
        element.pointSize = pointSize;
        element.bold = bold;
        elements.append(element);
    }

    void lines(int x, int y, int pointSize, const QString &text, int width)
    {
        const int height = ReportLayout::lineHeight(pointSize, m_dotsPerInch);
        for (const QString &line : LineBreaker::lines(text, width)) {
            if (y + height > m_bottom && y > 0) {
                ++m_page;
                y = 0;
            }
            if (!line.isEmpty())
                this->text(x, y, pointSize, false, line);
            y += height;
        }
    }

    void underline(int x1, int x2, int y)
    {
        ReportElement element;
        element.kind = ReportElement::Underline;
        element.page = m_page;
        element.x = x1;
        element.x2 = x2;
        element.y = y;
        element.penWidth = underlinePen;
        elements.append(element);
    }

    void picture(ReportElement::Kind kind, int x, int y, int width, int height, const QImage &image)
    {
        if (image.isNull())
            return;
        ReportElement element;
        element.kind = kind;
        element.page = m_page;
        element.x = x;
        element.y = y;
        element.width = width;
        element.height = height;
        element.image = image;
        elements.append(element);
    }

private:
    int m_bottom;
    int m_dotsPerInch;
    int m_page = 0;
};

QString dateText(const QDate &date)
{
    if (!date.isValid())
        return {};
    return u"%1年%2月%3日"_s.arg(date.year()).arg(date.month()).arg(date.day());
}

} // namespace

QSizeF ReportLayout::paperSize(bool a4)
{
    return a4 ? QSizeF(210.0, 297.0) : QSizeF(197.0, 271.0);
}

QPoint ReportLayout::margins(bool a4)
{
    return a4 ? QPoint(1800, 2100) : QPoint(1700, 1000);
}

int ReportLayout::titlePointSize(const QString &title)
{
    return GbkWidth::of(title) <= 26 ? 24 : 19;
}

int ReportLayout::titleX(const QString &title)
{
    // Centred on x = 8350, counting each byte as half a character of width w.
    const int length = GbkWidth::of(title);
    const int characterWidth = length <= 26 ? 850 : 660;
    return 8350 - length * characterWidth / 4;
}

int ReportLayout::lineHeight(int pointSize, int dotsPerInch)
{
    // The height of the text at its size, plus two printer dots.
    return pointSize * unitsPerInch / pointsPerInch + 2 * unitsPerInch / qMax(1, dotsPerInch);
}

QList<ReportElement> ReportLayout::build(const ReportContents &contents, const ReportGeometry &geometry)
{
    const bool a4 = contents.paperA4;
    const Rows &rows = a4 ? a4Rows : octavoRows;
    PageWriter page(geometry, margins(a4).y());

    // The columns after the address caption follow its length: 地址 and 床号 are 4 bytes,
    // 住院号 and 门诊号 6; a caption of any other length shows no department and no address.
    const int captionWidth = GbkWidth::of(contents.addressCaption);
    const bool shortCaption = captionWidth == 4;
    const bool headerColumns = captionWidth == 4 || captionWidth == 6;
    const int shift = shortCaption ? 0 : 564;

    page.text(titleX(contents.title), rows.title, titlePointSize(contents.title), true, contents.title);
    page.text(0, headerRow, 16, true, u"姓名"_s);
    page.text(4000, headerRow, 16, true, u"性别"_s);
    page.text(6500, headerRow, 16, true, u"年龄"_s);
    page.text(9000, headerRow, 16, true, contents.addressCaption);
    if (headerColumns)
        page.text(13000 + shift, headerRow, 16, true, u"科室"_s);
    page.text(0, findingsCaptionRow, 16, false, u"超声所见："_s);
    page.text(0, rows.impressionCaption, 16, false, u"超声提示："_s);
    page.text(0, rows.remarksCaption, 16, false, u"备注："_s);
    page.text(0, rows.footer, 16, false, u"检查日期"_s);
    page.text(5500, rows.footer, 16, false, u"送检医师"_s);
    page.text(11000, rows.footer, 16, false, u"检查医师"_s);

    page.text(1250, headerRow, 13, false, withoutSpaces(contents.name));
    page.text(5250, headerRow, 13, false, withoutSpaces(contents.sex));
    page.text(7750, headerRow, 13, false, withoutSpaces(contents.age + contents.ageUnit));
    if (headerColumns) {
        page.text(10250 + shift, headerRow, 13, false, withoutSpaces(contents.address));
        page.text(10250 + shift + 4000, headerRow, 13, false, withoutSpaces(contents.department));
    }
    page.lines(0, findingsLines, 13, contents.findings, findingsWidth);
    page.lines(0, rows.impressionLines, 13, contents.impression, findingsWidth);
    page.text(2300, rows.footer, 13, false, dateText(contents.date));
    page.text(7800, rows.footer, 13, false, contents.referringPhysician);
    // The diagnosis report sets the examining physician 0.1 mm higher than the other footer values.
    const int examinerRow = contents.kind == ReportContents::DiagnosisReport ? rows.footer - 10 : rows.footer;
    page.text(13300, examinerRow, 13, false, contents.examiningPhysician);
    page.text(1500, rows.disclaimer, 12, false, u"(仅供疾病诊断参考，不作证明用）"_s);
    page.lines(0, rows.remarksLines, 10, contents.remarks, remarksWidth);

    page.underline(1050, 3900, headerUnderline);
    page.underline(5050, 6400, headerUnderline);
    page.underline(7550, 8900, headerUnderline);
    if (headerColumns) {
        page.underline(10100 + shift, 12900 + shift, headerUnderline);
        page.underline(14100 + shift, 16630, headerUnderline);
    }
    page.underline(2100, 5400, rows.footerUnderline);
    page.underline(7600, 10900, rows.footerUnderline);
    page.underline(13100, 16600, rows.footerUnderline);

    // One screen pixel of the picture box prints as 0.352 mm.
    const int pictureWidth = contents.pictureCanvas.width() * 352 / 10;
    const int pictureHeight = contents.pictureCanvas.height() * 352 / 10;
    page.picture(ReportElement::Picture, 30, 2590, pictureWidth, pictureHeight, contents.picture);
    if (contents.showLogo)
        page.picture(ReportElement::Logo, 0, rows.logo, 1500, 1500, contents.logo);
    return page.elements;
}
