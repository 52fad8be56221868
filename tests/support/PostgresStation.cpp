#include "core/store/postgres/PostgresRecordStore.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace
{

Examination numbered(const QString &tag, int i)
{
    Examination e;
    e.name = u"%1-%2"_s.arg(tag).arg(i);
    e.sex = 1 + i % 2;
    e.findings = QString(400, u'肝');
    e.picture = QByteArray(20000, char(i));
    e.time = QDateTime({2024, 1 + i % 12, 1 + i % 28}, QTime(8, i % 60));
    return e;
}

} // namespace

// Another station, for the tests of several stations on one server: it opens the database and
//   ADDRESS TAG save COUNT    saves COUNT examinations named TAG-0, TAG-1, …, then says "saved";
//   ADDRESS TAG batches SIZE  imports batches of SIZE examinations (source TAG) until it is killed,
//                             saying "batch" after each one is in.
int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (argc != 5)
        return 2;
    const QString tag = QString::fromLocal8Bit(argv[2]);
    const QString mode = QString::fromLocal8Bit(argv[3]);
    const int count = QString::fromLocal8Bit(argv[4]).toInt();
    QTemporaryDir station;
    PostgresRecordStore store(station.path());
    if (!store.open(QString::fromLocal8Bit(argv[1]), {})) {
        std::fprintf(stderr, "%s\n", qPrintable(store.lastError()));
        return 1;
    }
    if (mode == u"save"_s) {
        for (int i = 0; i < count; ++i) {
            if (!store.save(numbered(tag, i))) {
                std::fprintf(stderr, "%s\n", qPrintable(store.lastError()));
                return 1;
            }
        }
        std::puts("saved");
        return 0;
    }
    for (int batch = 0;; ++batch) {
        QList<PostgresRecordStore::ImportedExamination> examinations;
        for (int i = 0; i < count; ++i)
            examinations.append({batch * count + i, numbered(tag, batch * count + i)});
        if (!store.importBatch(tag, examinations))
            return 1;
        std::puts("batch");
        std::fflush(stdout);
    }
}
