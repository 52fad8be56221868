#pragma once

#include <QObject>

class Preferences;
class QMenu;
class QPlainTextEdit;

// The font size of the three text boxes of the 诊断 page: the submenu "字体大小" chooses it, and
// the boxes follow every change of the stored size.
class FontSizeSetting final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FontSizeSetting)

public:
    FontSizeSetting(QObject *parent, Preferences &preferences, QList<QPlainTextEdit *> boxes);

    // Adds the submenu "字体大小" to a context menu.
    void addSubmenu(QMenu *menu);
    // The boxes take a size, as start-up and every change do.
    void apply(int points);

private:
    Preferences &m_preferences;
    QList<QPlainTextEdit *> m_boxes;
};
