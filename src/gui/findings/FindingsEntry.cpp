/*
 * Creates the handlers of the findings entry in dependency order and passes the shared ones on to
 * those that use them.
 */
#include "gui/findings/FindingsEntry.h"

#include "gui/app/MainWindow.h"
#include "gui/findings/FontSizeSetting.h"
#include "gui/findings/OrganSelector.h"
#include "gui/findings/PaperChoice.h"
#include "gui/findings/PatientHeader.h"
#include "gui/findings/ReferringPhysicians.h"
#include "gui/templates/TemplateButtons.h"
#include "gui/templates/TextBoxCommands.h"

FindingsEntry::FindingsEntry(MainWindow &window) : QObject(&window), m_organs(new OrganSelector(window))
{
    // The patient header and the physicians take the paper choice by reference, and the text box
    // commands the font size, so each of these has to exist first.
    auto *paper = new PaperChoice(window);
    m_paper = paper;
    new PatientHeader(window, *paper);
    new ReferringPhysicians(window, *paper);
    m_fontSize = new FontSizeSetting(window);
    new TextBoxCommands(window, *m_fontSize);
    new TemplateButtons(window, m_organs->selection());
}
