/*
 * Turns a pick in the submenu into a stored preference rather than touching the boxes: the
 * preference's change signal then brings the size back to apply, which puts it on them.
 */
#include "gui/diagnosis/FontSizeSetting.h"

#include "core/settings/Preferences.h"
#include "core/setup/FontSizes.h"

#include <QMenu>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

FontSizeSetting::FontSizeSetting(QObject *parent, Preferences &preferences, QList<QPlainTextEdit *> boxes)
    : QObject(parent), m_preferences(preferences), m_boxes(std::move(boxes))
{
    connect(&m_preferences, &Preferences::fontSizeChanged, this, &FontSizeSetting::apply);
}

void FontSizeSetting::addSubmenu(QMenu *menu)
{
    QMenu *sizes = menu->addMenu(u"字体大小"_s);
    sizes->setObjectName(u"字体大小"_s);
    for (const FontSizes::FontSize &size : FontSizes::offered) {
        // Copied for the lambda, which runs long after the loop has ended.
        const int points = size.points;
        connect(sizes->addAction(QString::fromUtf8(size.menuItem)), &QAction::triggered, this,
                [this, points] { m_preferences.setFontSize(points); });
    }
}

void FontSizeSetting::apply(int points)
{
    for (QPlainTextEdit *box : std::as_const(m_boxes)) {
        // Starting from the box's own font keeps its family and style; just the size changes.
        QFont font = box->font();
        font.setPointSize(points);
        box->setFont(font);
    }
}
