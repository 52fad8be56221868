#include "core/dicom/PacsOutbox.h"
#include "core/dicom/PacsSender.h"
#include "core/store/ExaminationDatabase.h"

#include <QCoreApplication>

#include <cstdio>

using namespace Qt::StringLiterals;

// The sender as a process of its own, for the test that kills it in the middle of a send: it
// opens the examination database its first argument names and sends the outbox to the PACS of
// the other arguments (AE title, host, port) until nothing is left, then ends.
int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 5)
        return 2;
    ExaminationDatabase database;
    if (database.open(arguments.at(1)) != ExaminationDatabase::OpenResult::Opened)
        return 1;
    PacsSettings settings;
    settings.aeTitle = arguments.at(2);
    settings.host = arguments.at(3);
    settings.port = arguments.at(4).toInt();
    PacsSender sender(
        database, [settings] { return settings; }, [](const Examination &) { return ReportContents(); },
        [](const ReportContents &) { return QByteArray("%PDF-1.4\n% report\n%%EOF\n"); });
    QObject::connect(&sender, &PacsSender::idle, &application, [&] {
        if (PacsOutbox(database).waitingCount() == 0)
            application.quit();
    });
    sender.wake();
    return application.exec();
}
