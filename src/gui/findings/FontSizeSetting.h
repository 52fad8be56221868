#pragma once

#include <QObject>

class MainWindow;
class QMenu;

// The font size of the three text boxes, chosen from the submenu "字体大小" or from 字体大小组合框
// on the 设置 page, and kept in the settings file.
class FontSizeSetting final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FontSizeSetting)

public:
    explicit FontSizeSetting(MainWindow &window);

    // Adds the submenu "字体大小" to a context menu.
    void addSubmenu(QMenu *menu);
    void choose(int points);
    // Shows a size without storing it, as start-up does: the three boxes take it, and the
    // combo box selects it when it is one of its five sizes.
    void show(int points);

private:
    void apply(int points);

    MainWindow &m_window;
};
