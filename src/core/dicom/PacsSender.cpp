#include "core/dicom/PacsSender.h"

#include "core/dicom/ExaminationStudy.h"
#include "core/dicom/FilePacsQueue.h"
#include "core/dicom/StudyUpload.h"
#include "core/text/TextNormalise.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

using namespace Qt::StringLiterals;

namespace
{

// A send stuck on a silent server is not waited for at exit longer than this: the outbox
// holds whatever it had not finished.
constexpr int exitWaitMilliseconds = 2000;

// The worklist item the examination was taken from, as the study names the patient and the order.
std::optional<StudyToSend::Worklist> worklistOf(const WorklistLink &link)
{
    if (link.isEmpty())
        return std::nullopt;
    return StudyToSend::Worklist{link.patientId, link.birthDate, link.accessionNumber, link.studyInstanceUid,
                                 link.personName};
}

} // namespace

PacsSender::PacsSender(CurrentQueue queue, ReadSettings settings, ReportOf reportOf, RenderPdf renderPdf,
                       QObject *parent)
    : QObject(parent), m_queue(std::move(queue)), m_settings(std::move(settings)),
      m_reportOf(std::move(reportOf)), m_renderPdf(std::move(renderPdf)), m_worker(new QThreadPool)
{
    m_worker->setMaxThreadCount(1);
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &PacsSender::sendNext);
}

PacsSender::PacsSender(ExaminationDatabase &database, ReadSettings settings, ReportOf reportOf,
                       RenderPdf renderPdf, QObject *parent)
    : PacsSender(CurrentQueue(), std::move(settings), std::move(reportOf), std::move(renderPdf), parent)
{
    m_ownQueue = std::make_unique<FilePacsQueue>(database);
    m_queue = [this]() -> PacsQueue & { return *m_ownQueue; };
}

PacsSender::~PacsSender()
{
    m_retry.stop();
    // A worker still waiting on the network is left to the end of the process.
    if (m_worker->waitForDone(exitWaitMilliseconds))
        delete m_worker;
}

void PacsSender::wake()
{
    m_failures = 0;
    if (m_sending) {
        m_wakeAgain = true;
        return;
    }
    m_retry.stop();
    sendNext();
}

QString PacsSender::stateText(const ItemIdentity &examination) const
{
    const auto status = m_queue().status(examination);
    if (!status)
        return {};
    switch (status->state) {
    case PacsOutbox::State::Sent:
        return u"已发送"_s;
    case PacsOutbox::State::Waiting:
        return m_sending == examination ? u"正在发送"_s : u"等待发送"_s;
    case PacsOutbox::State::Failed:
        return u"发送失败："_s + status->reason;
    }
    return {};
}

void PacsSender::sendNext()
{
    if (m_sending)
        return;
    PacsQueue &queue = m_queue();
    const auto entry = queue.next();
    if (!entry) {
        emit idle();
        return;
    }
    const auto record = queue.record(entry->examination);
    if (!record) {
        // The examination was deleted: nothing is left to send. An outbox that takes no change
        // keeps the entry, tried again after the pause.
        if (queue.remove(entry->id))
            sendNext();
        else
            pause();
        return;
    }
    StudyToSend study = ExaminationStudy::make(*entry, *record, worklistOf(record->examination.worklist));
    const ReportContents report = m_reportOf(record->examination);
    const PacsSettings settings = m_settings();
    const int timeout = m_timeoutSeconds;
    const QString path = queue.place();
    const ItemIdentity examination = entry->examination;
    const qint64 id = entry->id;
    const RenderPdf render = m_renderPdf;
    m_sending = examination;
    emit stateChanged(examination);
    QPointer<PacsSender> self(this);
    // Results come back through the application object, which outlives this one: the
    // pointer is only looked at on this thread.
    const auto post = [self](auto call) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, call] {
                if (self)
                    call(*self);
            },
            Qt::QueuedConnection);
    };
    m_worker->start([study, report, settings, timeout, path, examination, id, render, post]() mutable {
        for (StudyToSend::Object &object : study.objects) {
            if (object.kind == StudyToSend::Object::Report)
                object.bytes = render(report);
        }
        QString failure;
        for (const StudyToSend::Object &object : study.objects) {
            if (object.kind == StudyToSend::Object::Report && object.bytes.isEmpty())
                failure = u"报告PDF无法生成"_s;
        }
        if (failure.isEmpty())
            failure = StudyUpload(settings, timeout).send(study, [&](const QString &uid) {
                post([path, id, uid](PacsSender &sender) { sender.onConfirmed(path, id, uid); });
            });
        post([path, id, examination, failure](PacsSender &sender) {
            sender.onFinished(path, id, examination, failure);
        });
    });
}

void PacsSender::onConfirmed(const QString &place, qint64 entry, const QString &sopInstanceUid)
{
    PacsQueue &queue = m_queue();
    if (place == queue.place())
        queue.confirm(entry, sopInstanceUid);
}

void PacsSender::onFinished(const QString &place, qint64 entry, const ItemIdentity &examination,
                            const QString &failure)
{
    m_sending.reset();
    PacsQueue &queue = m_queue();
    const bool samePlace = place == queue.place();
    bool recorded = false;
    if (samePlace)
        recorded = failure.isEmpty() ? queue.finish(entry) : queue.fail(entry, failure);
    if (samePlace)
        emit stateChanged(examination);
    if (failure.isEmpty() && recorded) {
        // The study is in the PACS whether or not its row can be written.
        // The row names the patient, as the other rows do, not the tree's entry.
        const auto record = queue.record(examination);
        queue.recordSent(examination, record ? withoutSpaces(record->examination.name) : examination.name);
        m_failures = 0;
        m_wakeAgain = false;
        sendNext();
        return;
    }
    if (m_wakeAgain) {
        m_wakeAgain = false;
        sendNext();
        return;
    }
    pause();
}

void PacsSender::pause()
{
    m_failures = std::min(m_failures + 1, 6);
    const int seconds = std::min(1 << (m_failures - 1), longestPauseSeconds);
    m_retry.start(seconds * 1000);
    emit idle();
}
