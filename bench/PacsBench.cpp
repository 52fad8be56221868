// Times one study stored into a real PACS (Orthanc on loopback, started in a scratch folder):
// four pictures of 1477 × 576 and the report as PDF, as the sender sends an examination.
// It measures; it does not judge.
//   pacs_bench [--runs N]

#include "OrthancPacs.h"

#include "core/capture/ReportPicture.h"
#include "core/dicom/DicomUid.h"
#include "core/dicom/StudyUpload.h"
#include "core/report/RecordReport.h"
#include "gui/report/ReportPdf.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>

namespace
{

// The same seed gives the same picture, so the amount of data sent is repeatable from one start of
// the benchmark to the next.
QByteArray picture(int seed)
{
    // Noise-like content: a JPEG of realistic size, not a flat colour.
    QImage image(1477, 576, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // A curved pattern with up to 39 steps of noise, wrapped at 256: at x = 100, y = 97 it
            // gives 100 to 139. The largest product, 1476 × 575, stays well inside an int.
            const int grey = (x * y / 97 + int(random.bounded(40))) % 256;
            line[x] = qRgb(grey, grey, grey);
        }
    }
    return ReportPicture::jpeg(image);
}

// Every call creates new identifiers, so each run stores a separate study. With repeated ones, the
// server would receive objects it already holds.
StudyToSend study(const QList<QByteArray> &pictures, const QByteArray &pdf)
{
    StudyToSend study;
    study.patientName = u"张三"_s;
    study.sex = u"M"_s;
    study.time = QDateTime::currentDateTime();
    study.studyInstanceUid = DicomUid::create();
    study.pictureSeriesUid = DicomUid::create();
    study.reportSeriesUid = DicomUid::create();
    for (int i = 0; i < pictures.size(); ++i)
        study.objects.append({StudyToSend::Object::Picture, DicomUid::create(), i + 1, pictures.at(i)});
    // The report has a series of its own, so its number starts again at 1 beside pictures 1 to 4.
    study.objects.append({StudyToSend::Object::Report, DicomUid::create(), 1, pdf});
    return study;
}

} // namespace

int main(int argc, char *argv[])
{
    // The full QApplication is needed although no window is shown, because drawing the report's
    // text uses Qt's fonts.
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    // The option counts only when the command line is exactly --runs and a number; anything else
    // means 10 runs.
    const int runs = arguments.size() == 3 && arguments.at(1) == u"--runs"_s ? arguments.at(2).toInt() : 10;

    OrthancPacs pacs;
    if (!pacs.start()) {
        std::fprintf(stderr, "Orthanc did not start\n");
        return 1;
    }
    QList<QByteArray> pictures;
    qint64 pictureBytes = 0;
    for (int i = 0; i < 4; ++i) {
        pictures.append(picture(i));
        pictureBytes += pictures.last().size();
    }
    Examination examination;
    examination.name = u"张三"_s;
    examination.findings = u"肝脏大小形态正常，包膜光滑，实质回声均匀。\r\n胆囊不大，壁光滑。"_s;
    examination.impression = u"1、肝胆未见明显异常"_s;
    examination.time = QDateTime::currentDateTime();
    examination.picture = pictures.first();
    QElapsedTimer timer;
    timer.start();
    // Rendered once and timed separately: the runs below all send these same bytes, and their
    // figures contain no rendering.
    const QByteArray pdf = ReportPdf::render(RecordReport::of(examination), QDir::tempPath());
    const double pdfMs = double(timer.nsecsElapsed()) / 1e6;
    std::printf("4 pictures of 1477 x 576: %lld bytes of JPEG; report PDF %lld bytes, rendered in %.1f ms\n",
                qlonglong(pictureBytes), qlonglong(pdf.size()), pdfMs);

    QList<double> times;
    for (int run = 0; run < runs; ++run) {
        // Built before the timer restarts, so creating the identifiers and collecting the objects
        // is not measured.
        const StudyToSend one = study(pictures, pdf);
        int confirmed = 0;
        timer.restart();
        const QString failure = StudyUpload(pacs.settings()).send(one, [&](const QString &) { ++confirmed; });
        times.append(double(timer.nsecsElapsed()) / 1e6);
        // Four pictures and one report make five confirmations. A send that reports no failure but
        // confirms another number also stops the benchmark, so its time never enters the figures.
        if (!failure.isEmpty() || confirmed != 5) {
            std::fprintf(stderr, "send failed: %s\n", qPrintable(failure));
            return 1;
        }
    }
    std::sort(times.begin(), times.end());
    // With the default 10 runs this is index 5, the sixth fastest.
    std::printf("%-52s %10.1f ms   target 1000 ms\n", "one study stored into Orthanc (median)",
                times.at(times.size() / 2));
    std::printf("%-52s %10.1f ms   target 1000 ms\n", "one study stored into Orthanc (slowest)",
                times.last());
    // Counted by the server itself: each run had its own study identifier, so in a fresh scratch
    // server the number should equal the runs.
    std::printf("studies in Orthanc: %lld\n", qlonglong(pacs.ids(u"/studies"_s).size()));
    return 0;
}
