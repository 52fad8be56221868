/*
 * Exports examinations to a workbook in one pass on the calling thread. Both buttons only build a
 * filter from the form's controls; run() then reads the rows, asks for a file name, writes the
 * file with a progress dialog and records the export in the audit trail. The rows are read once,
 * before the name is asked, so the file holds the records as they were at that moment.
 */
#include "gui/search/ExportController.h"

#include "core/login/Session.h"
#include "core/search/ExportQuery.h"
#include "core/search/WorkbookExport.h"
#include "core/store/AuditTrail.h"
#include "core/store/RecordStore.h"
#include "core/store/StoreTexts.h"
#include "gui/platform/FileDialog.h"
#include "gui/platform/MessageBox.h"
#include "ui_RecordsPage.h"

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressDialog>

using namespace Qt::StringLiterals;

const QString ExportController::title = u"导出EXCEL"_s;
const QString ExportController::messageTitle = u"提示："_s;
const QString ExportController::nothingFound = u"没有符合条件的记录。"_s;
const QString ExportController::noPatientShown =
    u"请先在记录树或搜索结果中选择一位病人的检查记录，再导出此人。"_s;

// The form, the session and the hint line are kept by reference or pointer, not owned, so they
// must outlive this object.
ExportController::ExportController(QWidget *window, Ui::RecordsPage &form, Session &session,
                                   ExaminationDatabase &database, QString documentsDir, QLabel *hintLine)
    : QObject(window), m_window(window), m_form(form), m_session(session), m_database(database),
      m_documentsDir(std::move(documentsDir)), m_hintLine(hintLine)
{
    setObjectName(u"导出"_s);
    connect(m_form.导出全员按钮, &QPushButton::clicked, this, &ExportController::exportAll);
    connect(m_form.导出此人按钮, &QPushButton::clicked, this, &ExportController::exportPatient);
}

void ExportController::exportAll()
{
    run(ExportFilter::fromControls(m_form.时间段日期框1->date(), m_form.时间段日期框2->date(),
                                   m_form.导出科组合框->currentText()));
}

void ExportController::exportPatient()
{
    // The patient is taken from the record panel; an empty name there means there is nobody to
    // export.
    const QString name = m_form.姓名记录编辑框->text();
    if (name.isEmpty()) {
        MessageBox::show(m_window, messageTitle, noPatientShown);
        return;
    }
    ExportFilter filter = ExportFilter::fromControls(
        m_form.时间段日期框1->date(), m_form.时间段日期框2->date(), m_form.导出科组合框->currentText());
    // The patient is added to the filter, so the date range and the department still apply.
    filter.patient = ExportFilter::Patient{name, ExportFilter::sexCode(m_form.性别记录编辑框->text())};
    run(filter);
}

QString ExportController::defaultFileName(const QDate &day)
{
    // Year, month and day in this order make the proposed names sort by day.
    return u"超声检查记录-%1.xlsx"_s.arg(day.toString(u"yyyyMMdd"_s));
}

void ExportController::run(const ExportFilter &filter)
{
    // The examinations are found first: a physician who would get an empty sheet is told so
    // before naming a file.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Filled along with the rows and kept until the file is written, when it tells the audit trail
    // whose records were exported.
    QList<AuditSubject> exported;
    const auto rows = m_session.store().exportRows(filter, &exported);
    // Restored before any message or file dialog opens, which would otherwise show the wait
    // cursor.
    QGuiApplication::restoreOverrideCursor();
    // No value means the read failed; an empty list means it succeeded and matched nothing. The
    // two get different messages.
    if (!rows) {
        MessageBox::show(m_window, messageTitle, u"无法读取检查数据库，没有导出。"_s);
        return;
    }
    if (rows->isEmpty()) {
        MessageBox::show(m_window, messageTitle, nothingFound);
        return;
    }

    const QString proposed = QDir(m_documentsDir).filePath(defaultFileName(QDate::currentDate()));
    const QString path = FileDialog::saveFileName(m_window, title, proposed, u"EXCEL(*.xlsx)"_s, u"xlsx"_s);
    if (path.isEmpty())
        return;

    QProgressDialog progress(m_window);
    progress.setWindowTitle(title);
    progress.setCancelButtonText(u"取消"_s);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(m_progressDelay);
    // Without this the dialog would reset itself as soon as the value reached the row count, while
    // the writer may still be at work; it is closed explicitly after the write.
    progress.setAutoReset(false);
    progress.setRange(0, int(rows->size()));
    // Called by the writer as it goes. For a window-modal dialog setValue also processes events,
    // which is how a click on the cancel button is noticed during the write; from then on the
    // answer is false.
    const auto report = [&progress](int written, int total) {
        progress.setLabelText(u"已写入 %1 行，共 %2 行"_s.arg(written).arg(total));
        progress.setValue(written);
        return !progress.wasCanceled();
    };
    const WorkbookExport::Result result = WorkbookExport::write(path, ExportQuery::headers, *rows, report);
    progress.close();

    switch (result.outcome) {
    case WorkbookExport::Outcome::Written:
        // Only a written file is audited. If the audit entry fails the user is told, but the
        // export still counts as done because the file already exists.
        if (!m_session.store().audit(AuditTrail::Action::exportRecords, exported))
            MessageBox::show(m_window, messageTitle, StoreTexts::auditNotWritten);
        tellWritten(int(rows->size()), path);
        return;
    case WorkbookExport::Outcome::Cancelled:
        return;
    case WorkbookExport::Outcome::NotWritable:
        MessageBox::show(m_window, messageTitle, u"无法写入文件“%1”：%2"_s.arg(path, result.reason));
        return;
    case WorkbookExport::Outcome::Failed:
        MessageBox::show(
            m_window, messageTitle,
            u"导出没有完成，文件“%1”未写入，原有的同名文件保持不变：%2"_s.arg(path, result.reason));
        return;
    }
}

void ExportController::tellWritten(int rows, const QString &path)
{
    // A long path gives up its middle, so that the line still ends with the file's name.
    const QString told = u"已导出 %1 条检查记录到 "_s.arg(rows);
    const QFontMetrics metrics = m_hintLine->fontMetrics();
    // The path gets what the sentence leaves free: in a label 400 pixels wide with 150 taken by
    // the text, 250 remain.
    const int room = m_hintLine->width() - metrics.horizontalAdvance(told);
    m_hintLine->setText(told + metrics.elidedText(QDir::toNativeSeparators(path), Qt::ElideMiddle, room));
}
