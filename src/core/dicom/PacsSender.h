#pragma once

#include "core/dicom/PacsOutbox.h"
#include "core/dicom/PacsQueue.h"
#include "core/dicom/PacsSettings.h"
#include "core/report/ReportContents.h"
#include "core/store/Examination.h"
#include "core/store/ItemIdentity.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class ExaminationDatabase;
class QThreadPool;

// Sends the examinations of the outbox to the PACS, one study at a time, on a thread of its
// own: the window never waits for the network. Reading and writing the outbox stay on this
// object's thread. An object is marked sent when the PACS has confirmed it; a failed
// send stays queued and is tried again after a pause that grows up to 30 s, and the outbox
// carries what is left over a restart.
class PacsSender final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PacsSender)

public:
    using ReadSettings = std::function<PacsSettings()>;
    // The report page of an examination, on this object's thread (it reads the settings).
    using ReportOf = std::function<ReportContents(const Examination &)>;
    // The report page as a PDF file; runs on the sending thread.
    using RenderPdf = std::function<QByteArray(const ReportContents &)>;
    // The outbox of the examinations in use now: the room's file or the department's server.
    using CurrentQueue = std::function<PacsQueue &()>;

    static constexpr int longestPauseSeconds = 30;

    PacsSender(CurrentQueue queue, ReadSettings settings, ReportOf reportOf, RenderPdf renderPdf,
               QObject *parent = nullptr);
    // The outbox of that file only.
    PacsSender(ExaminationDatabase &database, ReadSettings settings, ReportOf reportOf, RenderPdf renderPdf,
               QObject *parent = nullptr);
    ~PacsSender() override;

    // How long a silent PACS is waited for, per step.
    void setTimeout(int seconds) { m_timeoutSeconds = seconds; }
    // Tries now: after a save, a new queue entry, an opened database.
    void wake();
    bool isSending() const { return m_sending.has_value(); }

    // The state of an examination in words: 已发送, 正在发送, 等待发送, 发送失败：reason; empty
    // when it was never queued.
    QString stateText(const ItemIdentity &examination) const;

signals:
    // An examination's state changed.
    void stateChanged(const ItemIdentity &examination);
    // Nothing is being sent: the outbox is empty, or it waits for the next attempt.
    void idle();

private:
    void sendNext();
    void onConfirmed(const QString &place, qint64 entry, const QString &sopInstanceUid);
    void onFinished(const QString &place, qint64 entry, const ItemIdentity &examination,
                    const QString &failure);
    void pause();

    std::unique_ptr<PacsQueue> m_ownQueue;
    CurrentQueue m_queue;
    ReadSettings m_settings;
    ReportOf m_reportOf;
    RenderPdf m_renderPdf;
    QThreadPool *m_worker;
    QTimer m_retry;
    int m_timeoutSeconds = 15;
    int m_failures = 0;
    // The examination on its way, while one is.
    std::optional<ItemIdentity> m_sending;
    bool m_wakeAgain = false;
};
