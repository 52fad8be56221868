// Times filling the records tree with a career's worth of items, as a login does after the
// store has read them: 15 years of 12 months with about 1,100 examinations each.
//   QT_QPA_PLATFORM=offscreen tree_bench

#include "gui/records/RecordsTree.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTreeWidget>

#include <cstdio>

namespace {

QList<ItemRow> careerRows()
{
    QList<ItemRow> rows;
    int position = 0;
    for (int year = 2011; year < 2026; ++year) {
        const int yearPosition = position;
        rows.append({position++, -1, QStringLiteral("%1年").arg(year), 4, 5, false});
        for (int month = 1; month <= 12; ++month) {
            const int monthPosition = position;
            rows.append({position++, yearPosition, QStringLiteral("%1月").arg(month), 4, 5, false});
            for (int i = 0; i < 1111; ++i)
                rows.append({position++, monthPosition, QStringLiteral("%1—张三%2").arg(i % 28 + 1).arg(i),
                             (i % 2) * 2, (i % 2) * 2 + 1, false});
        }
    }
    return rows;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QList<ItemRow> rows = careerRows();
    QTreeWidget tree;
    RecordsTree::prepare(&tree);
    tree.resize(226, 607);
    tree.show();
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer timer;
        timer.start();
        RecordsTree::load(&tree, rows);
        QApplication::processEvents();
        std::printf("tree of %lld items loaded and shown: %lld ms\n", static_cast<long long>(rows.size()),
                    static_cast<long long>(timer.elapsed()));
    }
    return 0;
}
