// Times the report: line-breaking a long findings text, and building the page model with
// rendering one A4 report to a PDF file.
//   QT_QPA_PLATFORM=offscreen report_bench [--runs N]
#include "core/report/LineBreaker.h"
#include "core/report/ReportLayout.h"
#include "gui/report/ReportFont.h"
#include "gui/report/ReportPrinter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace
{

// Repeats the sentences in turn until the text is long enough, then cuts it to exactly the wanted
// number of UTF-16 units, so the last sentence may stop midway.
QString findingsText(int characters)
{
    const QStringList sentences = {
        u"肝脏大小正常，形态规则，包膜光滑，实质回声均匀，血管走行清晰。"_s,
        u"门静脉内径 10mm，胆总管内径 4mm，CDFI：肝内未见异常血流信号。"_s,
        u"胆囊大小 65mm×25mm，壁光滑，腔内可见一大小约 12mm×8mm 的强回声团，后伴声影。\r\n"_s,
        u"右肾大小 105mm×45mm，左肾大小 108mm×47mm，双肾皮髓质分界清晰，集合系统未见分离。"_s,
        u"《超声诊断学》（第二版）所述，“慧尾征”；见于胆囊壁。\r\n"_s,
    };
    QString text;
    for (int i = 0; text.size() < characters; ++i)
        text += sentences.at(i % sentences.size());
    return text.left(characters);
}

// first is the run made before any caches have filled; median and best come from the sorted times
// of all runs, the first included.
struct Figures {
    double first;
    double median;
    double best;
};

// Calls work with the run's index, counted from 0. runs must be at least 1, because an empty list
// has no first element to return.
template <class Work> Figures measure(int runs, Work work)
{
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work(i);
        times.append(timer.nsecsElapsed() / 1e6);
    }
    // Read before the sort, which puts the fastest run in front.
    const double first = times.first();
    std::sort(times.begin(), times.end());
    // With an even count this is the upper of the two middle values: of 20 runs, the eleventh
    // fastest.
    return {first, times.at(times.size() / 2), times.first()};
}

} // namespace

int main(int argc, char **argv)
{
    // QApplication picks its platform plugin while it is constructed, so the variable has to be
    // set before that. A platform the caller has chosen is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int runs = 20;
    const QStringList arguments = app.arguments();
    // --runs as the last argument leaves the 20 in place. A value that is no number reads as 0 and
    // is raised to 1, which keeps the list in measure from being empty.
    if (const qsizetype at = arguments.indexOf(u"--runs"_s); at >= 0 && at + 1 < arguments.size())
        runs = qMax(1, arguments.at(at + 1).toInt());

    const QString longFindings = findingsText(5000);
    int lineCount = 0;
    // Breaking lines has a far smaller target than a page, so it gets ten times the runs: 200 by
    // default.
    const Figures breaking = measure(runs * 10, [&](int) {
        lineCount = int(LineBreaker::lines(longFindings, ReportLayout::findingsWidth).size());
    });
    std::printf("line-break 5,000 characters (%d lines): first %.3f ms, median %.3f ms, best %.3f ms "
                "(target 5 ms)\n",
                lineCount, breaking.first, breaking.median, breaking.best);

    ReportContents contents;
    contents.title = u"XX医院超声影像报告单"_s;
    contents.paperA4 = true;
    contents.name = u"张三"_s;
    contents.sex = u"男"_s;
    contents.age = u"45"_s;
    contents.ageUnit = u"岁"_s;
    contents.addressCaption = u"住院号"_s;
    contents.address = u"20180616"_s;
    contents.department = u"内科"_s;
    contents.findings = findingsText(300);
    contents.impression = u"1、胆囊结石。\r\n2、肝、胰、脾、双肾未见明显异常。"_s;
    contents.remarks = u"请结合临床及其他检查。"_s;
    contents.date = QDate(2018, 6, 16);
    contents.referringPhysician = u"李四"_s;
    contents.examiningPhysician = u"王五"_s;
    contents.picture = QImage(918, 358, QImage::Format_RGB32);
    // The unnamed painter is destroyed at the end of the statement, so painting is over before
    // anything reads the picture. The gradient covers every pixel, which the QImage constructor
    // leaves uninitialised.
    QPainter(&contents.picture).fillRect(contents.picture.rect(), QLinearGradient(0, 0, 918, 358));
    contents.logo = QImage(106, 106, QImage::Format_RGB32);
    contents.logo.fill(Qt::darkRed);

    // The program has drawn its window in the same face before anyone prints.
    QElapsedTimer fontTimer;
    fontTimer.start();
    {
        // The braces end the painter before its image, and both before the time is read.
        QImage window(200, 50, QImage::Format_RGB32);
        QPainter painter(&window);
        QFont font(QString::fromLatin1(ReportFont::systemFamily));
        font.setPixelSize(12);
        painter.setFont(font);
        painter.drawText(10, 20, u"超声所见"_s);
    }
    std::printf("font set-up, as the window's first paint does it: %.1f ms\n",
                fontTimer.nsecsElapsed() / 1e6);

    // The first report of the program rebuilds and registers the report's face, on its worker.
    QElapsedTimer faceTimer;
    faceTimer.start();
    QThread *faceWorker = QThread::create([] { ReportFont::family(); });
    faceWorker->start();
    faceWorker->wait();
    delete faceWorker;
    std::printf("report face rebuilt and registered, once per run of the program (%s): %.1f ms\n",
                qPrintable(ReportFont::family()), faceTimer.nsecsElapsed() / 1e6);

    // Each report is drawn on a worker thread of its own, as a print request is.
    QTemporaryDir dir;
    const Figures page = measure(runs, [&](int run) {
        // The thread is waited for inside the timed work, so runs do not overlap and dir and
        // contents can be captured by reference. Starting the thread counts in the time.
        QThread *worker = QThread::create([&dir, &contents, run] {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            // One file per run, from report0.pdf onwards, removed with the temporary directory.
            printer.setOutputFileName(dir.filePath(u"report%1.pdf"_s.arg(run)));
            if (!ReportPrinter::printOn(printer, contents))
                std::fprintf(stderr, "the PDF could not be written\n");
        });
        worker->start();
        worker->wait();
        delete worker;
    });
    std::printf(
        "page model + one A4 report rendered to a PDF file: first %.1f ms, median %.1f ms, best %.1f ms "
        "(target 200 ms)\n",
        page.first, page.median, page.best);
    return 0;
}
