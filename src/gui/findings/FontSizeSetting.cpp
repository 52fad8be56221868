/*
 * Applies a picked point size to the settings, the window's state and the fonts of three text
 * boxes. The combo box and the submenu both end in apply(), which stores the size and then calls
 * show(); show() on its own touches widgets only. The table's order ties a combo box index to its
 * size.
 */
#include "gui/findings/FontSizeSetting.h"

#include "gui/app/MainWindow.h"
#include "ui_DiagnosisPage.h"
#include "ui_SetupPage.h"

#include <QMenu>

namespace {
struct FontSize {
    int points;
    const char *menuItem;
};

// In the order of the items of 字体大小组合框.
constexpr FontSize fontSizes[] = {
    {9, "小五9磅"}, {10, "默认10磅"}, {11, "五号11磅"}, {12, "小四12磅"}, {14, "四号14磅"}};
} // namespace

FontSizeSetting::FontSizeSetting(MainWindow &window) : QObject(&window), m_window(window)
{
    // activated comes from a user's pick only, so setCurrentIndex() in show() does not lead back
    // here and store again. Index 3 applies 12 points.
    connect(window.setupForm().字体大小组合框, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < int(std::size(fontSizes)))
            apply(fontSizes[index].points);
    });
}

void FontSizeSetting::addSubmenu(QMenu *menu)
{
    // The submenu belongs to the menu passed in and is deleted with it.
    QMenu *sizes = menu->addMenu(QStringLiteral("字体大小"));
    sizes->setObjectName(QStringLiteral("字体大小"));
    for (const FontSize &size : fontSizes) {
        const int points = size.points;
        connect(sizes->addAction(QString::fromUtf8(size.menuItem)), &QAction::triggered, this,
                [this, points] { choose(points); });
    }
}

void FontSizeSetting::choose(int points)
{
    apply(points);
}

void FontSizeSetting::apply(int points)
{
    m_window.settings().setNumber(Keys::fontSize, points);
    m_window.state().fontSize = points;
    show(points);
}

void FontSizeSetting::show(int points)
{
    // The settings page shows the size in use; another size leaves its selection as it was.
    for (int index = 0; index < int(std::size(fontSizes)); ++index) {
        if (fontSizes[index].points == points)
            m_window.setupForm().字体大小组合框->setCurrentIndex(index);
    }
    Ui::DiagnosisPage &page = m_window.diagnosisForm();
    for (QWidget *box :
         {static_cast<QWidget *>(page.超声所见编辑框), static_cast<QWidget *>(page.超声提示编辑框),
          static_cast<QWidget *>(page.备注编辑框)}) {
        // Starting from the box's own font keeps its family and style.
        QFont font = box->font();
        font.setPointSize(points);
        box->setFont(font);
    }
}
