// Times 记录备案 on a database of a career's size: the report picture (918 × 358) encoded as
// JPEG, the examination committed, and its entry added to the records tree and shown.
// It measures; it does not judge.
//   QT_QPA_PLATFORM=offscreen save_bench [--file path.edb] [--records N] [--years Y]
// An existing --file is reused as it is (the saves are added to it); otherwise a database
// of 200,000 examinations is generated first.

#include "ExaminationGenerator.h"

#include "core/capture/CompositePicture.h"
#include "core/capture/ReportPicture.h"
#include "core/login/Session.h"
#include "core/store/ExaminationDatabase.h"
#include "core/store/ExaminationStore.h"
#include "gui/records/RecordsController.h"
#include "ui_RecordsPage.h"

#include <QApplication>
#include <QBuffer>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTreeView>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace
{

// A grabbed picture as the ultrasound machine gives it: a dark fan of speckle on black.
QByteArray grabbedPicture(quint32 seed)
{
    QImage image(458, 343, QImage::Format_RGB32);
    image.fill(Qt::black);
    // A fixed seed draws the same speckle each time, so the size of the JPEG can be compared
    // between runs.
    QRandomGenerator random(seed);
    for (int y = 20; y < 330; ++y) {
        // The fan widens from 20 pixels each side of column 229 at the top to 219 at y = 329 (309
        // × 200 / 310 = 199, plus 20). It then spans columns 10 to 447 and stays inside the
        // 458-pixel width.
        const int half = (y - 20) * 200 / 310 + 20;
        for (int x = 229 - half; x < 229 + half; ++x) {
            // Speckle of 0 to 89 on a base of 30; three rows in every 37 have a base of 100 and
            // show as brighter bands.
            const int grey = int(random.bounded(90)) + (y % 37 < 3 ? 100 : 30);
            image.setPixel(x, y, qRgb(grey, grey, grey));
        }
    }
    QPainter(&image).drawText(10, 15, u"GAIN 60  DR 66  12.0cm"_s);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// Keeps each time in milliseconds. mean and slowest give 0 when nothing was added, as with --saves
// 0, rather than dividing by zero or reading past the end.
struct Figures {
    QList<double> values;
    void add(double ms) { values.append(ms); }
    double mean() const
    {
        double sum = 0;
        for (double v : values)
            sum += v;
        return values.isEmpty() ? 0 : sum / values.size();
    }
    double slowest() const { return values.isEmpty() ? 0 : *std::max_element(values.begin(), values.end()); }
};

void report(const char *what, const Figures &figures, const char *target)
{
    std::printf("%-40s mean %7.2f ms   slowest %7.2f ms   %s\n", what, figures.mean(), figures.slowest(),
                target);
}

double millisecondsSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    // Has to come before process, which ends the program on an option it does not know;
    // careerDatabase is then given the parsed options.
    addCareerDatabaseOptions(parser);
    parser.addOption({u"saves"_s, u"Examinations to save."_s, u"n"_s, u"20"_s});
    parser.process(app);

    QTemporaryDir scratch;
    const QString path = careerDatabase(parser, scratch);

    QWidget window;
    Ui::RecordsPage form;
    form.setupUi(&window);
    window.show();
    ExaminationDatabase database;
    if (database.open(path) != ExaminationDatabase::OpenResult::Opened || database.needsUpgrade())
        qFatal("not an examination database of the current layout");
    Session session(database);
    RecordsController records(&window, form, session);
    records.load();
    // Lets the window handle the events the load has left, so they are not counted in the first
    // save.
    QApplication::processEvents();
    std::printf("%d records, tree loaded (warm file cache)\n", ExaminationStore(database).recordCount());

    CompositePicture picture;
    picture.place(grabbedPicture(1), false);
    picture.place(grabbedPicture(2), true);
    std::printf("report picture %d × %d\n", picture.canvas().width(), picture.canvas().height());

    ExaminationStore store(database);
    ExaminationGenerator generator(1, 1, 99);
    Figures jpeg, commit, tree, total;
    qint64 jpegBytes = 0;
    const int saves = parser.value(u"saves"_s).toInt();
    for (int i = 0; i < saves; ++i) {
        // All on one day, a minute apart from 9:00. The modulo keeps the minute valid beyond 60
        // saves, when the times start over.
        Examination e = generator.one(QDateTime(QDate(2026, 1, 15), QTime(9, i % 60)));
        QElapsedTimer timer;
        // One timer runs through all three steps and its readings are subtracted: 3, 10 and 12 ms
        // mean 3 for the JPEG, 7 for the commit and 2 for the tree.
        timer.start();
        e.picture = ReportPicture::jpeg(picture.canvas());
        const double encoded = millisecondsSince(timer);
        const auto saved = store.save(e);
        if (!saved)
            qFatal("the save failed");
        const double committed = millisecondsSince(timer);
        records.addSaved(*saved);
        // Widgets repaint through the event loop, so running it here puts the drawing of the
        // changed tree inside the time.
        QApplication::processEvents();
        const double shown = millisecondsSince(timer);
        jpeg.add(encoded);
        commit.add(committed - encoded);
        tree.add(shown - committed);
        total.add(shown);
        // The canvas does not change in the loop, so the last size stands for each save.
        jpegBytes = e.picture.size();
    }
    std::printf("%d saves, JPEG of %lld bytes each\n", saves, static_cast<long long>(jpegBytes));
    report("JPEG encode (quality 75)", jpeg, "");
    report("commit (one transaction, fsync)", commit, "");
    report("tree entry added and shown", tree, "");
    report("记录备案 in all", total, "target < 20 ms");
    std::printf("current entry: %s\n", qPrintable(form.树型框1->currentIndex().data().toString()));
    return 0;
}
