#pragma once

#include <QString>

class Preferences;

// The report title and report type as the 设置 page takes them.
class ReportOptions final
{
public:
    explicit ReportOptions(Preferences &preferences);

    struct TitleChange {
        enum Outcome {
            Set,
            Cleared,    // the title was empty: the title is now the cleared title
            NotWritten, // the settings file did not take it: the title is as it was
        } outcome = Set;
        QString title;                // as stored: without spaces and control characters
        bool controlsRemoved = false; // a tab or line break (pasted with the text) was taken out
    };

    // Stores the typed title without its spaces and without control characters, which would
    // break the settings file's line and the printed title.
    TitleChange setTitle(const QString &typed);
    void setColourReport(bool colour);

private:
    Preferences &m_preferences;
};
