#include "core/setup/ReportOptions.h"

#include "core/app/WorkstationState.h"
#include "core/settings/Settings.h"
#include "core/text/TextNormalise.h"

ReportOptions::ReportOptions(WorkstationState &state, Settings &settings)
    : m_state(state), m_settings(settings)
{
}

bool ReportOptions::setTitle(const QString &typed)
{
    const QString title = withoutSpaces(typed);
    m_settings.setText(Keys::reportTitle, title);
    m_state.reportTitle = title.isEmpty() ? clearedTitle() : title;
    return !title.isEmpty();
}

void ReportOptions::setColourReport(bool colour)
{
    m_state.colourReport = colour;
    // 彩超 is the empty value, never "0".
    m_settings.setText(Keys::reportType, colour ? QString() : QStringLiteral("1"));
}
