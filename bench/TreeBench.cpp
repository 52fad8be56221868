// Times the records tree of a login on a database of a career's size, beside a plain read of
// the same tree columns with SQLite alone: the login opens and checks the file, reads the
// tree rows and sets them on the records page's tree view, which then shows its years.
// It measures; it does not judge.
//   QT_QPA_PLATFORM=offscreen tree_bench [--file path.edb] [--records N] [--years Y] [--runs R]
// An existing --file is used as it is; otherwise a database of 200,000 examinations is
// generated first.

#include "ExaminationGenerator.h"

#include "core/login/Session.h"
#include "core/store/ExaminationDatabase.h"
#include "core/store/ExaminationStore.h"
#include "core/store/RecordsTreeModel.h"
#include "gui/records/RecordsController.h"
#include "ui_RecordsPage.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTreeView>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace
{

double millisecondsSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// The tree columns read with SQLite alone, every value fetched: the least any reader spends.
double rawRead(const QString &path, qint64 &rows)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        qFatal("cannot open the database");
    sqlite3_stmt *query = nullptr;
    const QByteArray sql = u"SELECT 项目索引, 父项索引, 项目名称, 图片索引, 选中图片索引, 展开项目 "
                           "FROM 项目树 ORDER BY 项目索引"_s.toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &query, nullptr) != SQLITE_OK)
        qFatal("cannot read the tree columns");
    qint64 sum = 0;
    rows = 0;
    while (sqlite3_step(query) == SQLITE_ROW) {
        sum += sqlite3_column_int(query, 0) + sqlite3_column_int(query, 1) + sqlite3_column_int(query, 3) +
               sqlite3_column_int(query, 4) + sqlite3_column_int(query, 5);
        sum += sqlite3_column_bytes(query, 2) + (sqlite3_column_text(query, 2) ? 1 : 0);
        ++rows;
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
    const double elapsed = millisecondsSince(timer);
    if (sum == 0)
        qFatal("no tree rows");
    return elapsed;
}

struct Figures {
    QList<double> values;
    void add(double ms) { values.append(ms); }
    double median() const
    {
        QList<double> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        return sorted.isEmpty() ? 0 : sorted.at(sorted.size() / 2);
    }
    double fastest() const { return values.isEmpty() ? 0 : *std::min_element(values.begin(), values.end()); }
    double slowest() const { return values.isEmpty() ? 0 : *std::max_element(values.begin(), values.end()); }
};

void report(const char *what, double first, const Figures &again)
{
    if (first >= 0)
        std::printf("%-48s first %7.1f ms   again: median %7.1f ms, %7.1f–%7.1f ms\n", what, first,
                    again.median(), again.fastest(), again.slowest());
    else
        std::printf("%-48s                  again: median %7.1f ms, %7.1f–%7.1f ms\n", what, again.median(),
                    again.fastest(), again.slowest());
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    addCareerDatabaseOptions(parser);
    parser.addOption({u"runs"_s, u"Logins to time."_s, u"n"_s, u"7"_s});
    parser.process(app);

    QTemporaryDir scratch;
    const QString path = careerDatabase(parser, scratch);

    // The records page as the main window builds it, turned to and drawn once with its empty
    // tree, as the program has drawn its pages before a login.
    QWidget window;
    Ui::RecordsPage form;
    form.setupUi(&window);
    window.show();
    QApplication::processEvents();
    ExaminationDatabase database;
    Session session(database);
    RecordsController records(&window, form, session);

    // The first login of the process comes after one raw read has brought the file into the
    // cache; later logins log in again, as after a 新建 or another database.
    Figures raw, open, load, shown, login;
    Figures first[5];
    qint64 rows = 0;
    const int runs = parser.value(u"runs"_s).toInt();
    for (int run = -1; run < runs; ++run) {
        const double rawTime = rawRead(path, rows);
        QElapsedTimer timer;
        timer.start();
        database.close();
        records.clear();
        if (database.open(path) != ExaminationDatabase::OpenResult::Opened || database.needsUpgrade())
            qFatal("not an examination database of the current layout");
        const double opened = millisecondsSince(timer);
        if (!records.load())
            qFatal("the tree rows cannot be read");
        const double loaded = millisecondsSince(timer);
        QApplication::processEvents();
        const double done = millisecondsSince(timer);
        Figures *into[5] = {&raw, &open, &load, &shown, &login};
        if (run < 0) {
            for (int i = 0; i < 5; ++i)
                into[i] = &first[i];
        }
        into[0]->add(rawTime);
        into[1]->add(opened);
        into[2]->add(loaded - opened);
        into[3]->add(done - loaded);
        into[4]->add(done);
    }

    // The two halves of the load apart, on the open file: the rows read, and set on the view.
    auto *model = qobject_cast<RecordsTreeModel *>(form.树型框1->model());
    Figures read, set;
    for (int run = 0; run < runs; ++run) {
        records.clear();
        QElapsedTimer timer;
        timer.start();
        auto rowsRead = ExaminationStore(database).readTree();
        read.add(millisecondsSince(timer));
        timer.restart();
        model->setRows(std::move(*rowsRead));
        set.add(millisecondsSince(timer));
    }

    std::printf("%lld tree rows (warm file cache); first login, then %d logins again\n",
                static_cast<long long>(rows), runs);
    const char *lines[5] = {"raw read of the tree columns (sqlite3)", "login: open and check the file",
                            "login: tree rows read and set on the view", "login: tree shown",
                            "login's tree in all"};
    const Figures *again[5] = {&raw, &open, &load, &shown, &login};
    for (int i = 0; i < 5; ++i)
        report(lines[i], first[i].median(), *again[i]);
    report("  the load's rows read (ExaminationStore)", -1, read);
    report("  the load's rows set on the view (the model)", -1, set);
    std::printf("login's tree / raw read: first login %.2f, again median %.2f   (target <= 2)\n",
                first[4].median() / first[0].median(), login.median() / raw.median());
    std::printf("years shown: %d\n", form.树型框1->model()->rowCount());
    return 0;
}
