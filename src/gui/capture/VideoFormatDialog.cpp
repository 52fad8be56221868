/*
 * Offers an input's video modes through three dependent boxes and hands back the mode they
 * describe. The full list stays unchanged in m_modes; each box keeps raw values as item data
 * beside the shown text, and matching() filters the list by that data. A new size runs
 * fillFormats, which ends in fillRates; a new pixel format runs fillRates alone.
 */
#include "gui/capture/VideoFormatDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHash>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace
{

QString sizeText(QSize size)
{
    return u"%1 × %2"_s.arg(size.width()).arg(size.height());
}

QString rateText(const VideoMode &mode)
{
    if (mode.rateNumerator <= 0)
        return u"自动"_s;
    // Four significant digits, and 'g' drops trailing zeros: 29.97003 reads 29.97 and 25.0 reads
    // 25.
    return u"%1 帧/秒"_s.arg(mode.frameRate(), 0, 'g', 4);
}

// A pixel format in the words of the one who chooses it: the format's own name, with what it
// usually comes from or what it gives.
QString formatText(const QString &format)
{
    static const QHash<QString, QString> words{
        {u"YUY2"_s, u"常见采集卡"_s},     {u"UYVY"_s, u"常见采集卡"_s},     {u"MJPG"_s, u"USB 摄像头"_s},
        {u"BGRx"_s, u"未压缩彩色"_s},     {u"BGR"_s, u"未压缩彩色"_s},      {u"RGB"_s, u"未压缩彩色"_s},
        {u"RGBx"_s, u"未压缩彩色"_s},     {u"xRGB"_s, u"未压缩彩色"_s},     {u"I420"_s, u"色彩分辨率减半"_s},
        {u"NV12"_s, u"色彩分辨率减半"_s}, {u"YV12"_s, u"色彩分辨率减半"_s}, {u"GRAY8"_s, u"黑白"_s},
    };
    // A format outside the table gives an empty string here and is shown by its bare name.
    const QString said = words.value(format);
    return said.isEmpty() ? format : u"%1 (%2)"_s.arg(format, said);
}

QComboBox *box(const char *name)
{
    auto *combo = new QComboBox;
    combo->setObjectName(QString::fromUtf8(name));
    return combo;
}

} // namespace

VideoFormatDialog::VideoFormatDialog(const QList<VideoMode> &modes, std::optional<VideoMode> current,
                                     QWidget *parent)
    : QDialog(parent), m_modes(modes), m_sizes(box("图像大小组合框")), m_formats(box("像素格式组合框")),
      m_rates(box("帧率组合框"))
{
    setObjectName(u"视频格式对话框"_s);
    setWindowTitle(u"视频格式"_s);
    auto *form = new QFormLayout;
    form->addRow(u"图像大小"_s, m_sizes);
    form->addRow(u"像素格式"_s, m_formats);
    form->addRow(u"帧率"_s, m_rates);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(u"确定"_s);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(u"确定按钮"_s);
    buttons->button(QDialogButtonBox::Cancel)->setText(u"取消"_s);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(u"取消按钮"_s);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    // Many modes share a size, so each size is added once. This runs before the connections below,
    // so filling the box does not start fillFormats.
    for (const VideoMode &mode : m_modes)
        if (m_sizes->findData(mode.size) < 0)
            m_sizes->addItem(sizeText(mode.size), mode.size);
    connect(m_sizes, &QComboBox::currentIndexChanged, this, &VideoFormatDialog::fillFormats);
    connect(m_formats, &QComboBox::currentIndexChanged, this, &VideoFormatDialog::fillRates);
    // A current mode the input does not offer gives way to the first in the list; an empty list
    // yields a default mode.
    const VideoMode shown = current && m_modes.contains(*current) ? *current : m_modes.value(0);
    m_sizes->setCurrentIndex(std::max(0, m_sizes->findData(shown.size)));
    // Called directly because setCurrentIndex emits nothing when the index stays the same, as it
    // does when the shown size is the first one.
    fillFormats();
    m_formats->setCurrentIndex(std::max(0, m_formats->findData(shown.pixelFormat)));
    fillRates();
    for (int i = 0; i < m_rates->count(); ++i)
        if (m_rates->itemData(i).toPoint() == QPoint(shown.rateNumerator, shown.rateDenominator))
            m_rates->setCurrentIndex(i);
}

// With sameFormat false the format box is ignored, which fillFormats needs: it calls this while
// that box is empty.
QList<VideoMode> VideoFormatDialog::matching(bool sameFormat) const
{
    QList<VideoMode> found;
    for (const VideoMode &mode : m_modes)
        if (mode.size == m_sizes->currentData().toSize() &&
            (!sameFormat || mode.pixelFormat == m_formats->currentData().toString()))
            found.append(mode);
    return found;
}

void VideoFormatDialog::fillFormats()
{
    const QVariant kept = m_formats->currentData();
    // Clearing and refilling would otherwise emit index changes and run fillRates on a half-filled
    // box; the one call at the end replaces them.
    const QSignalBlocker quiet(m_formats);
    m_formats->clear();
    for (const VideoMode &mode : matching(false))
        if (m_formats->findData(mode.pixelFormat) < 0)
            m_formats->addItem(formatText(mode.pixelFormat), mode.pixelFormat);
    m_formats->setCurrentIndex(std::max(0, m_formats->findData(kept)));
    fillRates();
}

void VideoFormatDialog::fillRates()
{
    const QVariant kept = m_rates->currentData();
    m_rates->clear();
    // The point carries the rate as its exact integer pair, so 30000/1001 is compared unrounded.
    for (const VideoMode &mode : matching(true))
        m_rates->addItem(rateText(mode), QPoint(mode.rateNumerator, mode.rateDenominator));
    // The earlier rate stays chosen if the new format has it, else the first is taken; an empty
    // box stays without a choice.
    m_rates->setCurrentIndex(std::max(0, m_rates->findData(kept)));
}

// Returns the list's own entry, not one put together from the boxes. Without modes the loop has
// nothing to visit.
std::optional<VideoMode> VideoFormatDialog::chosenMode() const
{
    for (const VideoMode &mode : matching(true))
        if (QPoint(mode.rateNumerator, mode.rateDenominator) == m_rates->currentData().toPoint())
            return mode;
    return std::nullopt;
}
