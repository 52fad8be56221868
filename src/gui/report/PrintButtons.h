#pragma once

#include "core/report/ReportContents.h"
#include "gui/report/ReportPrinter.h"

#include <QObject>

#include <functional>

class MedicalLogo;
class Preferences;
class QAbstractButton;
class QLabel;
class QMenu;

// The print buttons of the 诊断 and 记录 pages. A click takes the page's values on the window
// thread, adds the report title, paper and logo, and hands the report to the one printer
// worker; it never asks anything. A report that cannot reach a printer is told once on the
// hint line.
class PrintButtons final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PrintButtons)

public:
    using Contents = std::function<ReportContents()>;
    // Says why there is nothing to print and answers false; the click then prints nothing.
    using Ready = std::function<bool()>;

    PrintButtons(QObject *parent, const Preferences &preferences, const MedicalLogo &logo, QLabel *hintLine);

    // Told of every report handed to the printer (the audit rows).
    using Printed = std::function<void(const ReportContents &)>;

    // A click on `button` prints the report `contents` gives, when `ready` (if given) agrees.
    void add(QAbstractButton *button, Contents contents, Ready ready = {}, Printed printed = {});
    // "保存为PDF…" in a print button's menu saves the report `contents` gives as a PDF file.
    void addPdfSaving(QMenu *menu, Contents contents, Ready ready = {}, Printed saved = {});
    // Where 保存为PDF… proposes the file, and where it draws it first.
    void setPdfFolders(const QString &documentsDir, const QString &scratchDir);
    // A page's report with the settings of every report.
    ReportContents withSettings(ReportContents contents) const;
    ReportPrinter &printer() { return m_printer; }

private:
    void showOutcome(ReportPrinter::Outcome outcome);

    const Preferences &m_preferences;
    const MedicalLogo &m_logo;
    QLabel *m_hintLine;
    ReportPrinter m_printer;
    QString m_documentsDir;
    QString m_scratchDir;
};
