// Times a grab on a 1920 × 1080 frame from the test picture generator, as F4 or 采集图像 runs it:
// the current frame converted to a picture, the temporary picture written, the region cut and
// saved into the images folder. All in scratch folders.
//   QT_QPA_PLATFORM=offscreen capture_bench [--runs N] [--source test:1920x1080]

#include "core/capture/ImagesFolder.h"
#include "core/platform/Environment.h"
#include "core/platform/VideoPipeline.h"
#include "gui/app/MainWindow.h"
#include "gui/capture/GrabController.h"
#include "gui/capture/VideoController.h"
#include "gui/diagnosis/DiagnosisPage.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;

namespace
{

struct Figures {
    double median;
    double worst;
};

// Needs at least one run, since the median and the worst are read from the sorted list. An even
// count takes the upper of the two middle values: with 20 runs, index 10, the eleventh fastest.
Figures time(int runs, const std::function<void()> &work)
{
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.append(timer.nsecsElapsed() / 1e6);
        // Called after the time has been taken, so handling the waiting events does not count
        // towards the figure.
        QCoreApplication::processEvents(); // the previews keep arriving, as in the program
    }
    std::sort(times.begin(), times.end());
    return {times.at(times.size() / 2), times.last()};
}

void print(const char *what, Figures figures)
{
    std::printf("%-48s median %7.1f ms   worst %7.1f ms\n", what, figures.median, figures.worst);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    // Index 0 is the program's own name and a missing option gives -1, so only a position above 0
    // means that the option was given.
    const int runsAt = int(arguments.indexOf(u"--runs"_s));
    const int runs = runsAt > 0 ? arguments.value(runsAt + 1).toInt() : 20;
    const int sourceAt = int(arguments.indexOf(u"--source"_s));
    // Set before the window is built, so the video source is already in the environment when the
    // program's own code starts the video.
    qputenv("VELTRANE_VIDEO_SOURCE",
            sourceAt > 0 ? arguments.value(sourceAt + 1).toUtf8() : QByteArrayLiteral("test:1920x1080"));

    // Declared before the window and therefore destroyed after it: the folders vanish only once
    // the window no longer uses them.
    QTemporaryDir root;
    for (const char *folder : {"run", "desktop", "documents", "temp"})
        QDir().mkpath(root.filePath(QString::fromLatin1(folder)));
    MainWindow window(Environment(root.filePath(u"run/veltrane"_s), root.filePath(u"desktop"_s),
                                  root.filePath(u"documents"_s), root.filePath(u"temp"_s)));
    if (!window.start())
        return 1;
    window.activateWindow();
    // qWaitFor keeps the event loop running while it waits, which the starting video needs, and
    // gives up after ten seconds. Measuring without a running video would time nothing useful.
    if (!QTest::qWaitFor([&] { return window.diagnosisPage().video().isVideoOn(); }, 10000)) {
        std::fprintf(stderr, "the video did not start\n");
        return 1;
    }
    window.unlockPages();
    window.showPage(MainWindow::Diagnosis);
    // One frame is kept for the BMP measurement below, so that figure holds the saving alone and
    // not the conversion of a frame.
    const QImage frame = window.diagnosisPage().video().pipeline().currentFrame();
    std::printf("frame %d × %d, %d runs\n", frame.width(), frame.height(), runs);

    print("frame to QImage", time(runs, [&] { window.diagnosisPage().video().pipeline().currentFrame(); }));
    print("raw frame taken (frame + 临时图片.bmp written)",
          time(runs, [&] { window.diagnosisPage().video().takeRawFrame(); }));
    const ImagesFolder folder(root.filePath(u"desktop"_s));
    const QDateTime when = QDateTime::currentDateTime();
    print("grabbed picture saved as BMP", time(runs, [&] { folder.save(frame, when); }));
    int grabbed = 0;
    // Connected before the timed grabs, and the steps measured earlier do not go through the
    // grabber, so a count equal to `runs` shows that each grab announced its picture.
    QObject::connect(&window.diagnosisPage().grabber(), &GrabController::pictureGrabbed,
                     [&grabbed] { ++grabbed; });
    // This covers the whole path in one call, so it is measured by itself and not added up from
    // the partial figures above.
    print("whole grab (F4 or 采集图像 to the saved file)",
          time(runs, [&] { window.diagnosisPage().grabber().grab(); }));
    std::printf("grabs announced: %d of %d\n", grabbed, runs);
    return 0;
}
