// The worklist query of the 工作列表 dialog: from the query's start to the dialog filled, with 200
// procedures scheduled today on a real wlmscpfs and on Orthanc's worklist plugin, on loopback.
//   worklist_bench [--entries N] [--runs R]
#include "DicomTestServers.h"
#include "core/dicom/DicomSettings.h"
#include "gui/dicom/WorklistDialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace
{

// Returns the number in the element right after `name`. An absent name, or one that stands last
// with nothing behind it, gives `fallback`.
int argument(const QStringList &arguments, const QString &name, int fallback)
{
    const qsizetype at = arguments.indexOf(name);
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1).toInt() : fallback;
}

// Writes `count` worklist files into one server's folder and stops at the first that fails. Family
// and given names cycle with lengths 8 and 6, so a pair of names comes back after 24 entries; the
// index in the Latin part, the IDs and the UID keeps the entries apart.
bool writeEntries(const QString &folder, int count)
{
    static const QStringList family{u"王"_s, u"李"_s, u"张"_s, u"刘"_s, u"陈"_s, u"杨"_s, u"赵"_s, u"黄"_s};
    static const QStringList given{u"小明"_s, u"秀兰"_s, u"建国"_s, u"丽"_s, u"伟"_s, u"芳"_s};
    for (int i = 0; i < count; ++i) {
        DicomTest::Procedure p;
        p.personName =
            u"Patient^%1=%2^%3"_s.arg(i).arg(family.at(i % family.size()), given.at(i % given.size()));
        p.patientId = u"P%1"_s.arg(i, 5, 10, QLatin1Char('0'));
        p.accessionNumber = u"A%1"_s.arg(i, 5, 10, QLatin1Char('0'));
        p.studyInstanceUid = u"1.2.826.0.1.3680043.2.1143.%1"_s.arg(i + 1);
        // One procedure every three minutes from 07:00: entry 199 lies 35820 s later, at 16:57.
        // QTime wraps at midnight, so entry 340 is at 00:00 of the same day.
        p.time = QTime(7, 0).addSecs(i * 180);
        p.sex = i % 2 ? u"F"_s : u"M"_s;
        // Even entries are written in UTF-8 and odd ones in GB18030, so one query has to decode
        // both character sets.
        if (!DicomTest::writeWorklistFile(folder, u"e%1"_s.arg(i), p, i % 2 ? u"GB18030"_s : u"ISO_IR 192"_s))
            return false;
    }
    return true;
}

// Milliseconds from the query's start to the list filled; -1 when it failed.
double fillOnce(const DicomSettings &settings, int expected)
{
    // The dialog is built before the clock starts, so its construction is not part of the measured
    // time.
    WorklistDialog dialog(settings, QDate::currentDate(), nullptr);
    auto *list = dialog.findChild<QTreeWidget *>(u"工作列表列表框"_s);
    QEventLoop loop;
    QObject::connect(&dialog, &WorklistDialog::answered, &loop, &QEventLoop::quit);
    // Ends the wait after a minute when no answer comes; a list still short of entries then counts
    // as a failed run.
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    dialog.query();
    loop.exec();
    const double ms = clock.nsecsElapsed() / 1e6;
    // A partly filled list is a failure too: only the exact number of rows gives a time.
    return list->topLevelItemCount() == expected ? ms : -1;
}

// Each run uses a new dialog. The first failed run ends this server's measurement without
// statistics, since a median over fewer runs would not compare with the other server's.
void measure(const char *server, const DicomSettings &settings, int entries, int runs)
{
    QList<double> times;
    for (int run = 0; run < runs; ++run) {
        const double ms = fillOnce(settings, entries);
        if (ms < 0) {
            std::printf("%-10s the dialog did not list %d entries\n", server, entries);
            return;
        }
        times.append(ms);
    }
    std::sort(times.begin(), times.end());
    // With an even number of runs this is the upper of the two middle values: for 10 runs index 5,
    // the sixth fastest.
    std::printf("%-10s %d entries → dialog filled: median %.1f ms, best %.1f ms, worst %.1f ms over %d runs "
                "(target 300 ms)\n",
                server, entries, times.at(times.size() / 2), times.first(), times.last(), runs);
}

} // namespace

int main(int argc, char **argv)
{
    // Must precede the QApplication, which loads the platform plugin when it is constructed;
    // "offscreen" needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const int entries = argument(arguments, u"--entries"_s, 200);
    const int runs = argument(arguments, u"--runs"_s, 10);

    DicomTest::WorklistServer wlmscpfs;
    DicomTest::OrthancServer orthanc;
    // Both folders are filled before either server starts, so neither is measured on a
    // half-written worklist.
    if (!writeEntries(wlmscpfs.folder(), entries) || !writeEntries(orthanc.worklistFolder(), entries)) {
        std::fprintf(stderr, "could not write the worklist files (dump2dcm)\n");
        return 1;
    }
    if (!wlmscpfs.start() || !orthanc.start()) {
        std::fprintf(stderr, "could not start wlmscpfs or Orthanc\n");
        return 1;
    }
    DicomSettings settings;
    settings.worklist = {wlmscpfs.aeTitle(), u"127.0.0.1"_s, wlmscpfs.port()};
    measure("wlmscpfs", settings, entries, runs);
    settings.worklist = {orthanc.aeTitle(), u"127.0.0.1"_s, orthanc.dicomPort()};
    measure("Orthanc", settings, entries, runs);
    return 0;
}
