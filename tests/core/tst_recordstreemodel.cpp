#include "StoreTestSupport.h"

#include "core/store/RecordsTreeModel.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <QStandardItemModel>

#include <memory>

using namespace Qt::StringLiterals;

namespace
{

// The entries as a fully opened tree shows them, one line each: indent, position, text.
QStringList shown(const QAbstractItemModel &model, const QModelIndex &parent = {}, int depth = 0)
{
    QStringList lines;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex entry = model.index(row, 0, parent);
        lines << QString(depth * 2, u' ') + entry.data(RecordsTreeModel::positionRole).toString() + u' ' +
                     entry.data().toString();
        lines << shown(model, entry, depth + 1);
    }
    return lines;
}

// The same lines from rows in file order, where every item is followed by its subtree.
QStringList linesOf(const QList<ItemRow> &rows)
{
    QStringList lines;
    for (const ItemRow &row : rows) {
        int depth = 0;
        for (int up = row.parent; up >= 0; up = rows.at(up).parent)
            ++depth;
        lines << QString(depth * 2, u' ') + QString::number(row.position) + u' ' + row.name;
    }
    return lines;
}

// An entry named by its texts from the year down: "2018年/1月/10—张三".
QString pathOf(const QModelIndex &entry)
{
    QStringList names;
    for (QModelIndex up = entry; up.isValid(); up = up.parent())
        names.prepend(up.data().toString());
    return names.join(u'/');
}

QList<QPersistentModelIndex> everyEntry(const QAbstractItemModel &model, const QModelIndex &parent = {})
{
    QList<QPersistentModelIndex> entries;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex entry = model.index(row, 0, parent);
        entries << entry << everyEntry(model, entry);
    }
    return entries;
}

ItemRow rowOf(int position, int parent, const QString &name, int image = ItemImage::closedFolder)
{
    return {position, parent, name, image, image + 1, false};
}

} // namespace

class TestRecordsTreeModel : public QObject
{
    Q_OBJECT

private slots:
    // Two models follow the store through saves and deletes: one read after every change
    // (and holding every entry the way a view holds its current and open entries), one read
    // only at the end, so that children listed before and after the changes are both checked.
    void entriesFollowTheFileThroughSavesAndDeletes()
    {
        ScratchDatabase scratch;
        ExaminationStore &store = scratch.store;
        for (const QDate &date :
             {QDate(2017, 1, 3), QDate(2017, 1, 4), QDate(2018, 1, 1), QDate(2018, 1, 10), QDate(2018, 1, 16),
              QDate(2018, 2, 5), QDate(2018, 2, 6), QDate(2019, 1, 7)})
            QVERIFY(store.save(examinationOn(date, u"张三"_s)));

        RecordsTreeModel watched;
        RecordsTreeModel untouched;
        QAbstractItemModelTester tester(&watched, QAbstractItemModelTester::FailureReportingMode::QtTest);
        watched.setRows(*store.readTree());
        untouched.setRows(*store.readTree());
        QCOMPARE(shown(watched), linesOf(store.treeRows()));
        QCOMPARE(watched.rowCount(), 3);

        const auto remove = [&](int position) {
            const QList<QPersistentModelIndex> held = everyEntry(watched);
            QStringList paths;
            for (const QPersistentModelIndex &entry : held)
                paths << pathOf(entry);
            const int before = watched.rows().size();
            const QModelIndex entry = watched.indexOf(position);
            QVERIFY(store.deleteItem(watched.keyOf(entry)));
            watched.removeEntry(entry);
            untouched.removeEntry(untouched.indexOf(position));
            QCOMPARE(shown(watched), linesOf(store.treeRows()));
            // The compact rows closed up as the file did: names, parents, images.
            QCOMPARE(watched.rows().toList(), store.treeRows());
            QCOMPARE(store.readTree()->toList(), store.treeRows());
            // What a view holds still names the same entries; only the removed ones are gone.
            int gone = 0;
            for (qsizetype i = 0; i < held.size(); ++i) {
                if (!held[i].isValid())
                    ++gone;
                else
                    QCOMPARE(pathOf(held[i]), paths[i]);
            }
            QCOMPARE(gone, before - watched.rows().size());
        };
        const auto save = [&](const QDate &date) {
            const auto saved = store.save(examinationOn(date, u"李四"_s));
            QVERIFY(saved);
            for (const ItemRow &row : saved->added) {
                QVERIFY(watched.append(row));
                QVERIFY(untouched.append(row));
            }
            QCOMPARE(watched.keyOf(watched.indexOf(saved->examination)), saved->examination);
            QCOMPARE(shown(watched), linesOf(store.treeRows()));
            QCOMPARE(watched.rows().toList(), store.treeRows());
        };

        remove(7); // 2018年/1月/10—张三, between two examinations
        remove(8); // 2018年/2月 with its two examinations
        save(QDate(2019, 1, 8));
        save(QDate(2019, 3, 1));
        remove(0); // 2017年, the first year
        save(QDate(2020, 5, 5));
        remove(store.recordCount() - 1); // the last examination: its month stays
        QCOMPARE(shown(untouched), linesOf(store.treeRows()));
        QCOMPARE(shown(watched), shown(untouched));
    }

    // The tree reads position p at index p; keys that skip a position the file does not
    // record as removed would shift every later entry onto another record, so they are refused.
    void keysWithAnUnrecordedGapAreRefused()
    {
        ScratchDatabase scratch;
        for (const QDate &date : {QDate(2018, 1, 1), QDate(2018, 1, 2)})
            QVERIFY(scratch.store.save(examinationOn(date, u"张三"_s)));
        QCOMPARE(scratch.store.readTree()->size(), 4);
        scratch.database.connection().execute(u"UPDATE 项目树 SET 项目索引 = 9 WHERE 项目索引 = 3"_s);
        QVERIFY(!scratch.store.readTree());
    }

    // Rows of a file this system did not write: an entry hangs under the earlier entry its
    // parent names, whatever that is; one naming no earlier entry stands at the root.
    void foreignRowsArePlacedAsTheyCome()
    {
        RecordsTreeModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setRows(TreeRows::fromList({rowOf(0, 3, u"names a later row"_s), rowOf(1, 1, u"names itself"_s),
                                          rowOf(2, 1, u"under 1"_s, ItemImage::male),
                                          rowOf(3, 2, u"under an examination"_s),
                                          rowOf(4, 99, u"names no row"_s), rowOf(5, 1, u"under 1 again"_s)}));
        QCOMPARE(shown(model),
                 (QStringList{u"0 names a later row"_s, u"1 names itself"_s, u"  2 under 1"_s,
                              u"    3 under an examination"_s, u"  5 under 1 again"_s, u"4 names no row"_s}));

        // Positions 2–3 are not 2 with its whole subtree, nor 1–4: nothing is removed.
        QVERIFY(!model.remove(1, 4));
        QVERIFY(!model.remove(2, 2));
        QVERIFY(!model.remove(4, 6));
        QCOMPARE(model.rows().size(), 6);
        QVERIFY(model.remove(2, 3));
        QCOMPARE(shown(model), (QStringList{u"0 names a later row"_s, u"1 names itself"_s,
                                            u"  3 under 1 again"_s, u"2 names no row"_s}));

        // Only the next position can be appended.
        QVERIFY(!model.append(rowOf(5, -1, u"too far"_s)));
        QVERIFY(!model.append(rowOf(3, -1, u"taken"_s)));
        QVERIFY(model.append(rowOf(4, 1, u"appended"_s)));
        QCOMPARE(shown(model).mid(2, 2), (QStringList{u"  3 under 1 again"_s, u"  4 appended"_s}));
    }

    // Every entry is named by its identity, the one an action taken from it passes on; an
    // identity finds its entry.
    void entriesAreNamedByIdentity()
    {
        const auto examination = [](int position, int parent, qint64 record) {
            ItemRow row = rowOf(position, parent, u"1—张三"_s, ItemImage::female);
            row.record = record;
            return row;
        };
        RecordsTreeModel model;
        model.setRows(
            TreeRows::fromList({rowOf(0, -1, u"2018年"_s), rowOf(1, 0, u"3月"_s), examination(2, 1, 41),
                                rowOf(3, -1, u"2019年"_s), rowOf(4, 3, u"3月"_s), examination(5, 4, 7)}));
        QCOMPARE(model.keyOf(model.indexOf(0)), ItemKey::ofYear(2018));
        QCOMPARE(model.keyOf(model.indexOf(4)), ItemKey::ofMonth(2019, 3));
        QCOMPARE(model.keyOf(model.indexOf(5)), ItemKey::ofExamination(7));
        QCOMPARE(model.indexOf(2).data(RecordsTreeModel::keyRole).value<ItemKey>(),
                 ItemKey::ofExamination(41));
        QCOMPARE(model.indexOf(ItemKey::ofMonth(2019, 3)), model.indexOf(4));
        QCOMPARE(model.indexOf(ItemKey::ofExamination(41)), model.indexOf(2));
        QVERIFY(!model.indexOf(ItemKey::ofExamination(8)).isValid());
        QVERIFY(!model.indexOf(ItemKey::ofMonth(2019, 4)).isValid());
        QCOMPARE(model.keyOf(QModelIndex()), ItemKey());
    }

    void imagesAndTheirChange()
    {
        static QList<std::pair<int, int>> asked;
        RecordsTreeModel model([](int image, int selectedImage) {
            asked.append({image, selectedImage});
            return QIcon();
        });
        model.setRows(TreeRows::fromList(
            {rowOf(0, -1, u"2018年"_s), rowOf(1, 0, u"3月"_s), rowOf(2, 1, u"1—张三"_s, ItemImage::female)}));
        const QModelIndex examination = model.indexOf(2);
        QCOMPARE(examination.data().toString(), u"1—张三"_s);
        QCOMPARE(examination.data(RecordsTreeModel::imageRole).toInt(), ItemImage::female);
        examination.data(Qt::DecorationRole);
        QCOMPARE(asked, (QList<std::pair<int, int>>{{2, 3}}));

        QSignalSpy changed(&model, &RecordsTreeModel::dataChanged);
        model.setImages(1, ItemImage::openFolder, ItemImage::openFolder + 1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex(), model.indexOf(1));
        QCOMPARE(model.indexOf(1).data(RecordsTreeModel::imageRole).toInt(), ItemImage::openFolder);
        QCOMPARE(model.rows().at(1).selectedImage, ItemImage::openFolder + 1);

        // Indexes of other models and positions outside the file name no entry.
        QStandardItemModel other(1, 1);
        QCOMPARE(model.positionOf(other.index(0, 0)), -1);
        QVERIFY(!model.indexOf(3).isValid());
        QVERIFY(!model.indexOf(-1).isValid());
    }
};

QTEST_GUILESS_MAIN(TestRecordsTreeModel)
#include "tst_recordstreemodel.moc"
