#include "core/setup/ReportOptions.h"

#include "core/settings/Preferences.h"
#include "core/text/TextNormalise.h"

ReportOptions::ReportOptions(Preferences &preferences) : m_preferences(preferences) {}

bool ReportOptions::setTitle(const QString &typed)
{
    const QString title = withoutSpaces(typed);
    m_preferences.setReportTitle(title);
    return !title.isEmpty();
}

void ReportOptions::setColourReport(bool colour)
{
    m_preferences.setColourReport(colour);
}
