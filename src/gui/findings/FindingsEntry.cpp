#include "findings/FindingsEntry.h"

#include "app/MainWindow.h"
#include "findings/FontSizeSetting.h"
#include "findings/OrganSelector.h"
#include "findings/PaperChoice.h"
#include "findings/PatientHeader.h"
#include "findings/ReferringPhysicians.h"
#include "templates/TemplateButtons.h"
#include "templates/TextBoxCommands.h"

FindingsEntry::FindingsEntry(MainWindow &window) : QObject(&window), m_organs(new OrganSelector(window))
{
    auto *paper = new PaperChoice(window);
    m_paper = paper;
    new PatientHeader(window, *paper);
    new ReferringPhysicians(window, *paper);
    m_fontSize = new FontSizeSetting(window);
    new TextBoxCommands(window, *m_fontSize);
    new TemplateButtons(window, m_organs->selection());
}
