#pragma once

#include <QString>

class Preferences;

// The report title and report type as the 设置 page takes them.
class ReportOptions final
{
public:
    explicit ReportOptions(Preferences &preferences);

    // Stores the typed title without its spaces. False when it was empty, so that the title is
    // now the cleared title.
    bool setTitle(const QString &typed);
    void setColourReport(bool colour);

private:
    Preferences &m_preferences;
};
