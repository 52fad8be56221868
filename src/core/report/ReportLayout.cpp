#include "core/report/ReportLayout.h"

#include "core/report/LineBreaker.h"
#include "core/report/SheetFlow.h"
#include "core/report/TextFit.h"
#include "core/text/GbkWidth.h"
#include "core/text/TextNormalise.h"

#include <algorithm>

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
constexpr int pictureRow = 2590;
constexpr int findingsCaptionRow = 9150;
constexpr int findingsLines = 9750;
constexpr int underlinePen = 20;
// The room a title may take, centred on x = 8350: the width of the header's underlines.
constexpr int titleCentre = 8350;
constexpr int titleRoom = 16700;
// A value's second line starts this far below the middle of its underline.
constexpr int belowUnderline = 60;
// The least space between a text that ran long and whatever it pushes down.
constexpr int gap = 100;

// The drawing order of the page; elements of one sheet are drawn in this order.
enum Step {
    TitleStep,
    CaptionStep,
    HeaderValueStep,
    FindingsStep,
    ImpressionStep,
    FooterValueStep,
    DisclaimerStep,
    RemarksStep,
    UnderlineStep,
    PictureStep,
    LogoStep,
};

// Collects the elements with their step; sorted by sheet, then by step, when the page is done.
class Elements
{
public:
    void text(Step step, SheetFlow::Place at, int x, int pointSize, bool bold, const QString &text)
    {
        if (text.isEmpty())
            return;
        ReportElement element = placed(at, x);
        element.kind = ReportElement::Text;
        element.text = text;
        element.pointSize = pointSize;
        element.bold = bold;
        m_steps.append({step, element});
    }

    void underline(SheetFlow::Place at, int x1, int x2)
    {
        ReportElement element = placed(at, x1);
        element.kind = ReportElement::Underline;
        element.x2 = x2;
        element.penWidth = underlinePen;
        m_steps.append({UnderlineStep, element});
    }

    void picture(ReportElement::Kind kind, SheetFlow::Place at, int x, QSize size, const QImage &image)
    {
        if (image.isNull())
            return;
        ReportElement element = placed(at, x);
        element.kind = kind;
        element.width = size.width();
        element.height = size.height();
        element.image = image;
        m_steps.append({kind == ReportElement::Logo ? LogoStep : PictureStep, element});
    }

    QList<ReportElement> sorted()
    {
        std::stable_sort(m_steps.begin(), m_steps.end(), [](const auto &a, const auto &b) {
            return std::pair(a.second.page, int(a.first)) < std::pair(b.second.page, int(b.first));
        });
        QList<ReportElement> elements;
        for (const auto &[step, element] : m_steps)
            elements.append(element);
        return elements;
    }

private:
    static ReportElement placed(SheetFlow::Place at, int x)
    {
        ReportElement element;
        element.page = at.sheet;
        element.x = x;
        element.y = at.y;
        return element;
    }

    QList<std::pair<Step, ReportElement>> m_steps;
};

SheetFlow::Place below(SheetFlow::Place at, int dy)
{
    return {at.sheet, at.y + dy};
}

// A value on an underlined field, from `x` up to `end` (the end of its underline, short of the
// next caption). It keeps its size when it fits, is drawn smaller down to 9 points when it does
// not, and continues under its underline when even that is too wide.
struct FieldValue {
    int x;
    int end;
    int pointSize;
    QString text;
};

class Field
{
public:
    Field(const FieldValue &value, int dotsPerInch)
        : m_value(value), m_fitted(TextFit::fit(value.text, value.end - value.x, value.pointSize)),
          m_lineHeight(ReportLayout::lineHeight(m_fitted.pointSize, dotsPerInch))
    {
    }

    // How far below the underline the value reaches; 0 when it stands on one line.
    int depthBelowUnderline() const
    {
        const int more = int(m_fitted.lines.size()) - 1;
        return more > 0 ? belowUnderline + more * m_lineHeight : 0;
    }

    void draw(Elements &elements, Step step, SheetFlow::Place row, int underlineDy) const
    {
        const int size = m_fitted.pointSize;
        const int drop = TextFit::baselineDrop(m_value.pointSize, size);
        elements.text(step, below(row, drop), m_value.x, size, false, m_fitted.lines.value(0));
        for (qsizetype i = 1; i < m_fitted.lines.size(); ++i) {
            const int dy = underlineDy + belowUnderline + int(i - 1) * m_lineHeight;
            elements.text(step, below(row, dy), m_value.x, size, false, m_fitted.lines.at(i));
        }
    }

private:
    FieldValue m_value;
    TextFit::Fitted m_fitted;
    int m_lineHeight;
};

int deepest(const QList<Field> &fields)
{
    int depth = 0;
    for (const Field &field : fields)
        depth = qMax(depth, field.depthBelowUnderline());
    return depth;
}

QString dateText(const QDate &date)
{
    if (!date.isValid())
        return {};
    return u"%1年%2月%3日"_s.arg(date.year()).arg(date.month()).arg(date.day());
}

// Builds one report: the header on the first sheet, then the sections and the footer, each
// pushed down by whatever ran long above it.
class PageBuilder
{
public:
    PageBuilder(const ReportContents &contents, const ReportGeometry &geometry)
        : m_contents(contents), m_rows(contents.paperA4 ? a4Rows : octavoRows), m_dpi(geometry.dotsPerInch),
          m_flow(geometry.printableHeight - ReportLayout::margins(contents.paperA4).y())
    {
    }

    QList<ReportElement> build()
    {
        title();
        const int push = header();
        // Everything below the header moves down by what ran long above it.
        const SheetFlow::Place picture =
            m_flow.place(pictureRow + push, pictureRow + push + pictureSize().height());
        m_elements.picture(ReportElement::Picture, picture, 30, pictureSize(), m_contents.picture);
        if (m_contents.showLogo)
            m_elements.picture(ReportElement::Logo, {0, m_rows.logo}, 0, QSize(1500, 1500), m_contents.logo);

        int shift = push;
        shift +=
            section(FindingsStep, u"超声所见："_s, findingsCaptionRow + shift, findingsLines + shift,
                    m_rows.impressionCaption + shift, 13, m_contents.findings, ReportLayout::findingsWidth);
        shift += section(ImpressionStep, u"超声提示："_s, m_rows.impressionCaption + shift,
                         m_rows.impressionLines + shift, m_rows.remarksCaption + shift, 13,
                         m_contents.impression, ReportLayout::findingsWidth);
        shift += section(RemarksStep, u"备注："_s, m_rows.remarksCaption + shift, m_rows.remarksLines + shift,
                         m_rows.footer + shift, 10, m_contents.remarks, ReportLayout::remarksWidth);
        footer(shift);
        return m_elements.sorted();
    }

private:
    QSize pictureSize() const
    {
        // One screen pixel of the picture box prints as 0.352 mm.
        return {m_contents.pictureCanvas.width() * 352 / 10, m_contents.pictureCanvas.height() * 352 / 10};
    }

    void title()
    {
        const QString &title = m_contents.title;
        const int size = ReportLayout::titlePointSize(title);
        const int x = ReportLayout::titleX(title);
        if (x >= titleCentre - titleRoom / 2) {
            m_elements.text(TitleStep, {0, m_rows.title}, x, size, true, title);
            return;
        }
        // Too long for the page at its size: smaller, then on more lines, each centred.
        const TextFit::Fitted fitted = TextFit::fit(title, titleRoom, size);
        const int height = ReportLayout::lineHeight(fitted.pointSize, m_dpi);
        for (qsizetype i = 0; i < fitted.lines.size(); ++i) {
            const QString &line = fitted.lines.at(i);
            m_elements.text(TitleStep, {0, m_rows.title + int(i) * height},
                            titleCentre - TextFit::widthOf(line, fitted.pointSize) / 2, fitted.pointSize,
                            true, line);
        }
    }

    // The header on the first sheet; returns how far its values reach past the picture's place.
    int header()
    {
        // The columns after the address caption follow its length: 地址 and 床号 are 4 bytes,
        // 住院号 and 门诊号 6; a caption of any other length shows no department and no address.
        const int captionWidth = GbkWidth::of(m_contents.addressCaption);
        const bool columns = captionWidth == 4 || captionWidth == 6;
        const int shift = captionWidth == 4 ? 0 : 564;
        const SheetFlow::Place row{0, headerRow};

        m_elements.text(CaptionStep, row, 0, 16, true, u"姓名"_s);
        m_elements.text(CaptionStep, row, 4000, 16, true, u"性别"_s);
        m_elements.text(CaptionStep, row, 6500, 16, true, u"年龄"_s);
        m_elements.text(CaptionStep, row, 9000, 16, true, m_contents.addressCaption);
        if (columns)
            m_elements.text(CaptionStep, row, 13000 + shift, 16, true, u"科室"_s);

        QList<Field> fields{
            Field({1250, 3900, 13, withoutSpaces(m_contents.name)}, m_dpi),
            Field({5250, 6400, 13, withoutSpaces(m_contents.sex)}, m_dpi),
            Field({7750, 8900, 13, withoutSpaces(m_contents.age + m_contents.ageUnit)}, m_dpi),
        };
        if (columns) {
            fields.append(
                Field({10250 + shift, 12900 + shift, 13, withoutSpaces(m_contents.address)}, m_dpi));
            fields.append(Field({14250 + shift, 16630, 13, withoutSpaces(m_contents.department)}, m_dpi));
        }
        for (const Field &field : fields)
            field.draw(m_elements, HeaderValueStep, row, headerUnderline - headerRow);

        const SheetFlow::Place line{0, headerUnderline};
        m_elements.underline(line, 1050, 3900);
        m_elements.underline(line, 5050, 6400);
        m_elements.underline(line, 7550, 8900);
        if (columns) {
            m_elements.underline(line, 10100 + shift, 12900 + shift);
            m_elements.underline(line, 14100 + shift, 16630);
        }
        const int depth = deepest(fields);
        return depth > 0 ? qMax(0, headerUnderline + depth + gap - pictureRow) : 0;
    }

    // A caption and its text, whose lines start at `linesTop` of the unbroken page. Returns how
    // far the text runs past `nextTop`, where the next section would begin, keeping a gap.
    int section(Step step, const QString &caption, int captionTop, int linesTop, int nextTop, int pointSize,
                const QString &text, int width)
    {
        const int height = ReportLayout::lineHeight(pointSize, m_dpi);
        // The caption never stays alone at the bottom of a sheet: it goes with the first line.
        m_elements.text(CaptionStep, m_flow.place(captionTop, linesTop + height), 0, 16, false, caption);
        const QStringList lines = LineBreaker::lines(text, width);
        int y = linesTop;
        for (const QString &line : lines) {
            m_elements.text(step, m_flow.place(y, y + height), 0, pointSize, false, line);
            y += height;
        }
        const int end = linesTop + int(lines.size()) * height;
        return qMax(0, end + gap - nextTop);
    }

    // The footer's captions, values and underlines and the disclaimer, kept together on one sheet.
    void footer(int shift)
    {
        const int top = m_rows.footer + shift;
        const QList<Field> fields{
            Field({2300, 5400, 13, dateText(m_contents.date)}, m_dpi),
            Field({7800, 10900, 13, m_contents.referringPhysician}, m_dpi),
            Field({13300, 16600, 13, m_contents.examiningPhysician}, m_dpi),
        };
        const int underlineDy = m_rows.footerUnderline - m_rows.footer;
        const int reach = deepest(fields) > 0 ? underlineDy + deepest(fields) + gap : 0;
        const int disclaimerDy = qMax(m_rows.disclaimer - m_rows.footer, reach);
        const int bottom = top + disclaimerDy + ReportLayout::lineHeight(12, m_dpi);
        const SheetFlow::Place row = m_flow.place(top, bottom);

        m_elements.text(CaptionStep, row, 0, 16, false, u"检查日期"_s);
        m_elements.text(CaptionStep, row, 5500, 16, false, u"送检医师"_s);
        m_elements.text(CaptionStep, row, 11000, 16, false, u"检查医师"_s);
        fields.at(0).draw(m_elements, FooterValueStep, row, underlineDy);
        fields.at(1).draw(m_elements, FooterValueStep, row, underlineDy);
        // The diagnosis report sets the examining physician 0.1 mm higher than the other values.
        const int raise = m_contents.kind == ReportContents::DiagnosisReport ? 10 : 0;
        fields.at(2).draw(m_elements, FooterValueStep, below(row, -raise), underlineDy + raise);
        m_elements.text(DisclaimerStep, below(row, disclaimerDy), 1500, 12, false,
                        u"（仅供疾病诊断参考，不作证明用）"_s);
        const SheetFlow::Place line = below(row, underlineDy);
        m_elements.underline(line, 2100, 5400);
        m_elements.underline(line, 7600, 10900);
        m_elements.underline(line, 13100, 16600);
    }

    const ReportContents &m_contents;
    const Rows &m_rows;
    int m_dpi;
    SheetFlow m_flow;
    Elements m_elements;
};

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
    return titleCentre - length * characterWidth / 4;
}

int ReportLayout::lineHeight(int pointSize, int dotsPerInch)
{
    // The height of the text at its size, plus two printer dots.
    return pointSize * unitsPerInch / pointsPerInch + 2 * unitsPerInch / qMax(1, dotsPerInch);
}

QList<ReportElement> ReportLayout::build(const ReportContents &contents, const ReportGeometry &geometry)
{
    return PageBuilder(contents, geometry).build();
}
