#pragma once

#include <QString>

struct WorkstationState;
class Settings;

// The report title and report type of the 设置 page. The paper has its own handler, shared with
// the paper menu of the print button.
class ReportOptions final
{
public:
    ReportOptions(WorkstationState &state, Settings &settings);

    // The title used until the program ends once the stored title is cleared; the next start
    // reads the empty key as the default title again.
    static QString clearedTitle() { return QStringLiteral("超声影像报告单"); }

    // Stores the typed title without its spaces. False when it was empty, so that the title is
    // now the cleared title.
    bool setTitle(const QString &typed);
    void setColourReport(bool colour);

private:
    WorkstationState &m_state;
    Settings &m_settings;
};
