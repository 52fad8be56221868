#pragma once

#include <QObject>

class MainWindow;
class FontSizeSetting;
class OrganSelector;
class PaperChoice;

// The handlers of the 诊断 page's findings entry: the organ selector, the form fields, the template
// buttons and the commands of the three text boxes.
class FindingsEntry final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FindingsEntry)

public:
    explicit FindingsEntry(MainWindow &window);

    OrganSelector &organs() { return *m_organs; }
    FontSizeSetting &fontSize() { return *m_fontSize; }
    PaperChoice &paper() { return *m_paper; }

private:
    OrganSelector *m_organs;
    FontSizeSetting *m_fontSize;
    PaperChoice *m_paper = nullptr;
};
