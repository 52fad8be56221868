/*
 * Cleans the typed title, stores it through the preferences and reports what became of it; the
 * report type is passed straight on.
 */
#include "core/setup/ReportOptions.h"

#include "core/settings/Preferences.h"
#include "core/text/TextNormalise.h"

ReportOptions::ReportOptions(Preferences &preferences) : m_preferences(preferences) {}

namespace
{

QString withoutControls(const QString &text)
{
    QString kept;
    for (QChar c : text) {
        if (c.category() != QChar::Other_Control && c != QChar::LineSeparator &&
            c != QChar::ParagraphSeparator)
            kept.append(c);
    }
    return kept;
}

} // namespace

ReportOptions::TitleChange ReportOptions::setTitle(const QString &typed)
{
    TitleChange change;
    const QString spaceless = withoutSpaces(typed);
    change.title = withoutControls(spaceless);
    // Compared with the text already freed of spaces, so that removed spaces alone do not count as
    // removed controls.
    change.controlsRemoved = change.title != spaceless;
    // The write is tested first: an empty title that could not be stored is NotWritten, not
    // Cleared.
    if (!m_preferences.setReportTitle(change.title))
        change.outcome = TitleChange::NotWritten;
    else if (change.title.isEmpty())
        change.outcome = TitleChange::Cleared;
    return change;
}

void ReportOptions::setColourReport(bool colour)
{
    m_preferences.setColourReport(colour);
}
