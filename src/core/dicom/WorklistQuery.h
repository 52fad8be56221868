#pragma once

#include "core/dicom/DicomSettings.h"
#include "core/dicom/WorklistEntry.h"

#include <QDate>
#include <QList>
#include <QString>

#include <atomic>

// What the worklist server answered: the scheduled procedures, or what went wrong in words.
struct WorklistAnswer {
    QList<WorklistEntry> entries;
    QString error;
    bool cancelled = false;

    bool ok() const { return error.isEmpty() && !cancelled; }
};

// The C-FIND of the modality worklist: the procedures of modality US scheduled on one day, for
// every station (the dialog chooses this station's). Blocks within the client's time limits, so
// it runs off the window thread; `cancelled`, set by another thread, stops it at its next answer.
namespace WorklistQuery
{
WorklistAnswer run(const DicomPeer &server, const QString &callingAeTitle, const QDate &date,
                   const std::atomic_bool *cancelled = nullptr);
} // namespace WorklistQuery
