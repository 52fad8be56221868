/*
 * Gives a print button and a menu's PDF entry the same course: ask whether the page is ready, take
 * its report, add the common settings, put it out, then tell the callback. The callback gets the
 * report as the page gave it, without the settings. Printing ends later with the printer's
 * finished signal, while saving a PDF is done when save() returns.
 */
#include "gui/report/PrintButtons.h"

#include "core/settings/Preferences.h"
#include "core/setup/MedicalLogo.h"
#include "gui/report/PdfSaving.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMenu>

using namespace Qt::StringLiterals;

PrintButtons::PrintButtons(QObject *parent, const Preferences &preferences, const MedicalLogo &logo,
                           QLabel *hintLine)
    : QObject(parent), m_preferences(preferences), m_logo(logo), m_hintLine(hintLine)
{
    connect(&m_printer, &ReportPrinter::finished, this, &PrintButtons::showOutcome);
}

void PrintButtons::add(QAbstractButton *button, Contents contents, Ready ready, Printed printed)
{
    connect(button, &QAbstractButton::clicked, this,
            [this, contents = std::move(contents), ready = std::move(ready), printed = std::move(printed)] {
                // Must come before contents(): the check may refresh what the contents are read
                // from, as RecordsPage::reportChosen() does for report().
                if (ready && !ready())
                    return;
                const ReportContents report = contents();
                m_printer.print(withSettings(report));
                // Told at the hand-over, not of the outcome, which reaches showOutcome()
                // separately.
                if (printed)
                    printed(report);
            });
}

void PrintButtons::addPdfSaving(QMenu *menu, Contents contents, Ready ready, Printed saved)
{
    QAction *action = menu->addAction(u"保存为PDF…"_s);
    connect(action, &QAction::triggered, this,
            [this, contents = std::move(contents), ready = std::move(ready), saved = std::move(saved)] {
                if (ready && !ready())
                    return;
                const ReportContents report = contents();
                // The folders are read at the click, so setPdfFolders() may follow addPdfSaving().
                // The callback runs only when the file was written.
                if (PdfSaving::save(qobject_cast<QWidget *>(parent()), withSettings(report), m_documentsDir,
                                    m_scratchDir, m_hintLine) &&
                    saved)
                    saved(report);
            });
}

void PrintButtons::setPdfFolders(const QString &documentsDir, const QString &scratchDir)
{
    m_documentsDir = documentsDir;
    m_scratchDir = scratchDir;
}

// Works on its own copy, so the caller's report stays unchanged. The preferences are read at each
// call, and a changed title or paper size therefore applies from the next report on.
ReportContents PrintButtons::withSettings(ReportContents contents) const
{
    contents.title = m_preferences.reportTitle();
    contents.paperA4 = m_preferences.paperA4();
    contents.showLogo = m_preferences.logoState() != MedicalLogo::offState();
    contents.logo = m_logo.picture();
    return contents;
}

// Other outcomes leave the hint line as it is.
void PrintButtons::showOutcome(ReportPrinter::Outcome outcome)
{
    if (outcome == ReportPrinter::NoPrinter)
        m_hintLine->setText(u"没有找到可用的打印机，报告没有打印。"_s);
    else if (outcome == ReportPrinter::NotOpened)
        m_hintLine->setText(u"打印机无法开始打印，报告没有打印。"_s);
}
