#pragma once

#include <QString>

#include <functional>

class PostgresRecordStore;

// Copies every examination of a room's .edb file into the department's server, in batches of
// one transaction each. Each examination goes in with its source file and serial number, so an
// import run again (after a stop, or twice) adds only what the server lacks. The file's recycle
// bin stays behind.
namespace DatabaseImport
{

struct Outcome {
    bool completed = false; // every examination of the file was offered to the server
    bool stopped = false;   // the physician stopped it; the batches before stay imported
    QString error;          // why it failed, in words; empty otherwise
    qint64 inFile = 0;      // examinations of the file
    qint64 added = 0;       // examinations this run added to the server
    qint64 onServer = 0;    // examinations on the server that came from this file
};

// progress(done, total) returns false to stop after the batch under way.
using Progress = std::function<bool(qint64 done, qint64 total)>;

constexpr int batchSize = 500;

Outcome run(const QString &filePath, PostgresRecordStore &server, const Progress &progress);

// The source name examinations of that file carry on the server.
QString sourceOf(const QString &filePath);

} // namespace DatabaseImport
