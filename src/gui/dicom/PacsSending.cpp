/*
 * Links the PACS sender to the window. An examination enters the queue in one of two ways: through
 * the function from alongWithSave, run inside the transaction of a save, or through sendAgain for
 * a record already stored. The sender gets its queue, settings, report and PDF through the
 * callbacks given here, and showState puts its progress on the state line whenever the sender or
 * the shown record changes.
 */
#include "gui/dicom/PacsSending.h"

#include "core/dicom/PacsOutbox.h"
#include "core/dicom/PacsQueue.h"
#include "core/dicom/PacsSender.h"
#include "core/dicom/PacsSettings.h"
#include "core/login/Session.h"
#include "core/report/RecordReport.h"
#include "core/store/ExaminationDatabase.h"
#include "core/store/RecordStore.h"
#include "core/store/StoreTexts.h"
#include "gui/platform/MessageBox.h"
#include "gui/records/RecordsController.h"
#include "gui/report/PrintButtons.h"
#include "gui/report/ReportPdf.h"

#include <QLabel>

using namespace Qt::StringLiterals;

PacsSending::PacsSending(QWidget *window, Parts parts)
    : QObject(window), m_window(window), m_session(parts.session), m_settings(parts.settings),
      m_records(parts.records), m_stateLine(parts.stateLine)
{
    // The callbacks outlive the by-value parts, so they capture the objects these references name,
    // and a copy of the scratch path.
    const ProfileFile &settings = parts.settings;
    PrintButtons &printButtons = parts.printButtons;
    const QString scratch = parts.scratchDir;
    Session &session = parts.session;
    // Store and settings are asked for at each call, not kept, so a change in either counts from
    // the next call on.
    m_sender = new PacsSender(
        [&session]() -> PacsQueue & { return session.store().pacsQueue(); },
        [&settings] { return PacsSettings::read(settings); },
        // The record report, as the 记录 page prints it and saves it as PDF.
        [&printButtons](const Examination &examination) {
            return printButtons.withSettings(RecordReport::of(examination));
        },
        [scratch](const ReportContents &contents) { return ReportPdf::render(contents, scratch); }, this);
    connect(m_sender, &PacsSender::stateChanged, this, &PacsSending::showState);
    connect(&m_records, &RecordsController::shownChanged, this, &PacsSending::showState);
    connect(&m_records, &RecordsController::sendToPacsRequested, this, &PacsSending::sendAgain);
}

ExaminationStore::AlongWithSave PacsSending::alongWithSave() const
{
    // An empty function means that the save queues nothing.
    if (!PacsSettings::read(m_settings).sendOnSave)
        return {};
    // 记录备案 always stores the report picture.
    return [](sqlite3 *db, const ItemIdentity &saved) { PacsOutbox::queue(db, saved, true); };
}

void PacsSending::sendAgain(const ItemKey &examination)
{
    RecordStore &store = m_session.store();
    // The record is read again by its key, because it may have been deleted since the tree was
    // filled.
    const auto record = store.record(examination);
    if (!record) {
        MessageBox::show(m_window, u"提示"_s, StoreTexts::examinationGone);
        return;
    }
    // The flag tells whether the record has a report picture; unlike a fresh save, a stored record
    // may lack one.
    if (!store.pacsQueue().queue(record->identity(), !record->examination.picture.isEmpty())) {
        // The server says why; the file's reason is that it takes no change.
        const QString why = m_session.onServer() ? store.lastError() : u"数据库无法写入。"_s;
        MessageBox::show(m_window, u"提示"_s, u"无法把此检查排入发送队列："_s + why);
        return;
    }
    // A missing PACS setup does not undo the queueing: the user is told, and the entry waits.
    if (!PacsSettings::read(m_settings).configured())
        MessageBox::show(m_window, u"提示"_s,
                         u"此检查已排入发送队列，但还没有设置PACS（AE标题、地址和端口），设置后才会发送。"_s);
    // Waking comes after queueing, so that the sender finds the new entry.
    m_sender->wake();
    showState();
}

void PacsSending::showState()
{
    const RecordPanel &panel = m_records.panel();
    const QString state =
        panel.showsExamination() ? m_sender->stateText(panel.shownRecord().identity()) : QString();
    const QString text = state.isEmpty() ? QString() : u"PACS："_s + state;
    // The tooltip carries the full text, as the label may have to cut it short with an ellipsis.
    m_stateLine->setToolTip(text);
    m_stateLine->setText(m_stateLine->fontMetrics().elidedText(text, Qt::ElideRight, m_stateLine->width()));
}
