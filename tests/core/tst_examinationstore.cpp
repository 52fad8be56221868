/*
 * Saves, deletes, restores, counts and expands items of an ExaminationStore on a scratch database
 * and checks the tree of years, months and examinations that results. Simple cases are compared
 * with rows written out by hand; a long random mix is compared with ReferenceTree, a plain list
 * that applies the same rules by renumbering. Each store test gets its own database from init(),
 * and cleanup() checks the tree rules once more before dropping it. A second test class feeds
 * broken trees to the rule checker itself, and main() runs both classes.
 */
#include "StoreTestSupport.h"

#include "core/store/ItemNames.h"
#include "core/store/RecordsTreeModel.h"
#include "core/store/RecycleBin.h"
#include "core/store/StoreTexts.h"

#include <QRandomGenerator>

#include <memory>

using namespace Qt::StringLiterals;

namespace
{

// The part of a row that compareTree() looks at. Images, expand flags and record ids are left out,
// so the lists below state the structure only.
struct Expected {
    int position;
    // The position of the parent row, or -1 for a year, which stands at the root.
    int parent;
    const char16_t *name;
};

using ExpectedRows = QList<Expected>;

// Saves one examination per date, in order.
void saveAll(ExaminationStore &store, const QList<QDate> &dates)
{
    // A failing QVERIFY returns from this helper only: the remaining dates are not saved, and the
    // calling test runs on with the failure recorded.
    for (const QDate &date : dates)
        QVERIFY(store.save(examinationOn(date, u"张三"_s)));
}

void compareTree(const ExaminationStore &store, const ExpectedRows &expected)
{
    const QList<ItemRow> rows = store.treeRows();
    // Comparing the sizes first keeps expected[i] within its bounds in the loop.
    QCOMPARE(rows.size(), expected.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QCOMPARE(rows[i].position, expected[i].position);
        QCOMPARE(rows[i].parent, expected[i].parent);
        QCOMPARE(rows[i].name, QString::fromUtf16(expected[i].name));
    }
}

// 0 2017年, 1 1月, 2–3 exams; 4 2018年, 5 1月, 6–9 exams; 10 2月, 11 exam;
// 12 2019年, 13 1月, 14 exam: fifteen records.
QList<QDate> fifteenRecords()
{
    // Eight examinations, three years and four months make the fifteen rows. The tests use these
    // positions as plain numbers, for example 4 to 11 for the whole of 2018, so changing a date
    // here shifts their expectations.
    return {QDate(2017, 1, 3),  QDate(2017, 1, 4),  QDate(2018, 1, 1), QDate(2018, 1, 10),
            QDate(2018, 1, 16), QDate(2018, 1, 16), QDate(2018, 2, 5), QDate(2019, 1, 7)};
}

// The item tree kept the plain way: one list in file order, renumbered after every
// delete. The store must always show the same tree, whatever it does underneath.
struct ReferenceTree {
    // A row's index is always equal to its position; append() and remove() keep it so, and parent
    // values can therefore be used as indexes. Record ids are not filled in, which is why
    // comparisons strip them from the store's rows.
    QList<ItemRow> rows;

    // Searches from the end, so of several items under the same parent it finds the one filed
    // last. With -1 it finds the last year; it returns -1 when the parent has no children.
    int lastUnder(int parent) const
    {
        for (qsizetype i = rows.size() - 1; i >= 0; --i) {
            if (rows[i].parent == parent && i > parent)
                return int(i);
        }
        return -1;
    }

    int append(int parent, const QString &name, int image)
    {
        // The position is the size before the row is added. The selected image is always the
        // normal one plus 1: 4 and 5 for a closed folder, 0 and 1 for male, 2 and 3 for female.
        rows.append({int(rows.size()), parent, name, image, image + 1, false});
        return int(rows.size() - 1);
    }

    // Only the last year, and the last month under it, are candidates for the new examination.
    // After May and then June, another date in May gets a second 5月 at the end instead of going
    // back to the first.
    void save(const QDate &date, const QString &name, int sex)
    {
        int year = lastUnder(-1);
        int month = year >= 0 ? lastUnder(year) : -1;
        if (year < 0 || rows[year].name != ItemNames::year(date)) {
            year = append(-1, ItemNames::year(date), 4);
            // A new year has no months yet. Without this reset, 2019-03 after 2018-03 would find a
            // matching 3月 and land under 2018.
            month = -1;
        }
        if (month < 0 || rows[month].name != ItemNames::month(date))
            month = append(year, ItemNames::month(date), 4);
        append(month, ItemNames::examination(date, name), sex == Examination::Male ? 0 : 2);
    }

    // Rows under an item follow it directly and have parents at or after it, so the subtree ends
    // before the first later row whose parent is no deeper than the item's own. For item 5 of the
    // fifteen records (parent 4), rows 6 to 9 have parent 5 and row 10 has parent 4, which gives
    // 9.
    int subtreeEnd(int a) const
    {
        for (qsizetype i = a + 1; i < rows.size(); ++i) {
            if (rows[i].parent <= rows[a].parent)
                return int(i - 1);
        }
        return int(rows.size() - 1);
    }

    int remove(int a)
    {
        // The parent and the end of the subtree are read before the rows go, because both depend
        // on the old numbering.
        const int pa = rows[a].parent;
        const int c = subtreeEnd(a);
        const int n = c - a + 1;
        rows.remove(a, n);
        for (qsizetype i = a; i < rows.size(); ++i) {
            rows[i].position -= n;
            // A later row's parent lies either at or before pa, where nothing moved, or behind the
            // removed block. Removing 5 to 9 of the fifteen records leaves row 10 with parent 4,
            // while row 11 has its parent changed from 10 to 5.
            if (rows[i].parent > pa)
                rows[i].parent -= n;
        }
        // Losing a child closes the parent's open folder, even if other children remain. The
        // parent stands before the removed rows, so its index is still right.
        if (pa >= 0 && rows[pa].image == 6) {
            rows[pa].image = 4;
            rows[pa].selectedImage = 5;
            rows[pa].expanded = false;
        }
        return a < rows.size() && rows[a].parent == pa ? a : a - 1;
    }

    void setExpanded(int p, bool expanded)
    {
        ItemRow &row = rows[p];
        row.expanded = expanded;
        // The images change only when the folder shows the opposite state: 4 turns to 6 on
        // opening, 6 to 4 on closing. Repeating the same state changes nothing.
        if (row.image == (expanded ? 4 : 6)) {
            row.image = expanded ? 6 : 4;
            row.selectedImage = row.image + 1;
        }
    }
};

} // namespace

class TestExaminationStore : public QObject
{
    Q_OBJECT

private:
    // Owns both the database and the store on it, so references from the two accessors below end
    // when it is reset or replaced.
    std::unique_ptr<ScratchDatabase> m_scratch;
    ExaminationStore &store() { return m_scratch->store; }
    ExaminationDatabase &database() { return m_scratch->database; }

private slots:
    void init() { m_scratch = std::make_unique<ScratchDatabase>(); }

    // Whatever a test did to the file, the tree rules still hold.
    void cleanup()
    {
        // The check has to come before the reset, as it reads the store that the reset destroys.
        QCOMPARE(treeViolations(store()), QStringList());
        m_scratch.reset();
    }

    void firstSaveCreatesYearMonthAndExamination()
    {
        const auto saved = store().save(examinationOn(QDate(2018, 6, 16), u"张 三"_s));
        QVERIFY(saved);
        const QList<ItemRow> rows = store().treeRows();
        // The save reports every row it had to create, here the year, the month and the
        // examination; the item tree needs no second reading to show them.
        QCOMPARE(saved->added, rows);
        QCOMPARE(saved->examination, ItemKey::ofExamination(rows.at(2).record));
        const QList<ItemRow> expected{{0, -1, u"2018年"_s, 4, 5, false},
                                      {1, 0, u"6月"_s, 4, 5, false},
                                      {2, 1, u"16—张三"_s, 0, 1, false}};
        QCOMPARE(withoutRecordIds(rows), expected);
        // As long as nothing has been deleted, a record's number is its position plus 1.
        for (int position : {0, 1, 2})
            QCOMPARE(recordAt(database(), position)->number, position + 1);
        // The next save under the same month adds the examination only.
        const auto next = store().save(examinationOn(QDate(2018, 6, 17), u"李四"_s));
        QCOMPARE(next->added.size(), 1);
        QCOMPARE(next->added.at(0).position, 3);
    }

    void savingFilesUnderTheLastYearAndMonth_data()
    {
        QTest::addColumn<QList<QDate>>("dates");
        QTest::addColumn<ExpectedRows>("expected");

        QTest::newRow("same day twice: one more examination only")
            << QList<QDate>{QDate(2018, 6, 16), QDate(2018, 6, 16)}
            << ExpectedRows{{0, -1, u"2018年"}, {1, 0, u"6月"}, {2, 1, u"16—张三"}, {3, 1, u"16—张三"}};
        QTest::newRow("earlier month: a second month item at the end")
            << QList<QDate>{QDate(2018, 5, 2), QDate(2018, 6, 1), QDate(2018, 5, 30)}
            << ExpectedRows{{0, -1, u"2018年"}, {1, 0, u"5月"}, {2, 1, u"2—张三"}, {3, 0, u"6月"},
                            {4, 3, u"1—张三"},  {5, 0, u"5月"}, {6, 5, u"30—张三"}};
        // When the third examination is saved the last year is 2019, so 2018 is started again with
        // its own month: rows 6 to 8 repeat the names of rows 0 to 2.
        QTest::newRow("earlier year: a second year item at the end")
            << QList<QDate>{QDate(2018, 1, 2), QDate(2019, 1, 3), QDate(2018, 1, 2)}
            << ExpectedRows{{0, -1, u"2018年"}, {1, 0, u"1月"}, {2, 1, u"2—张三"},
                            {3, -1, u"2019年"}, {4, 3, u"1月"}, {5, 4, u"3—张三"},
                            {6, -1, u"2018年"}, {7, 6, u"1月"}, {8, 7, u"2—张三"}};
        QTest::newRow("same month number of another year")
            << QList<QDate>{QDate(2018, 3, 9), QDate(2019, 3, 9)}
            << ExpectedRows{{0, -1, u"2018年"}, {1, 0, u"3月"}, {2, 1, u"9—张三"},
                            {3, -1, u"2019年"}, {4, 3, u"3月"}, {5, 4, u"9—张三"}};
    }

    void savingFilesUnderTheLastYearAndMonth()
    {
        QFETCH(QList<QDate>, dates);
        QFETCH(ExpectedRows, expected);
        saveAll(store(), dates);
        compareTree(store(), expected);
    }

    void recordKeepsEveryFieldWhole()
    {
        // Quotes, percent, underscore and backslash all have a meaning in SQL text or patterns and
        // must come back as plain characters.
        Examination e = examinationOn(QDate(2020, 2, 29), u"欧阳'\"%_\\娜"_s, Examination::Female);
        e.address = u"新疆维吾尔自治区乌鲁木齐市天山区解放路幸福小区十二号楼三单元"_s;
        QCOMPARE(e.address.size(), 30);
        // Nine characters repeated 400 times give 3600, and the picture below has 70000 bytes,
        // more than a 16-bit length can hold; neither may be cut.
        e.findings = u"肝脏实质回声均匀。"_s.repeated(400);
        e.time = QDateTime(QDate(2020, 2, 29), QTime(23, 59, 58));
        e.picture = QByteArray(70000, '\xab');
        const auto saved = store().save(e);
        QVERIFY(saved);

        const auto record = store().record(saved->examination);
        QVERIFY(record);
        QCOMPARE(record->examination, e);
        QCOMPARE(record->item.name, u"29—欧阳'\"%_\\娜"_s);
        QCOMPARE(record->item.image, ItemImage::female);
        QCOMPARE(record->item.selectedImage, 3);
        // The only examination is also the last row of the file, so lastRecord() must return the
        // same content.
        QCOMPARE(store().lastRecord()->examination, e);
    }

    void groupingItemsHaveEmptyFields()
    {
        saveAll(store(), {QDate(2018, 6, 16)});
        const auto year = recordAt(database(), 0);
        QVERIFY(year);
        // A year has a record of its own in the file, but its examination part must equal a
        // default-constructed one.
        QCOMPARE(year->examination, Examination());
    }

    void sexDecidesTheImage_data()
    {
        QTest::addColumn<int>("sex");
        QTest::addColumn<int>("image");
        QTest::newRow("male") << int(Examination::Male) << 0;
        QTest::newRow("female") << int(Examination::Female) << 2;
        QTest::newRow("not given: filed as female") << int(Examination::NoSex) << 2;
    }

    void sexDecidesTheImage()
    {
        QFETCH(int, sex);
        QFETCH(int, image);
        const auto saved = store().save(examinationOn(QDate(2018, 6, 16), u"甲"_s, sex));
        QCOMPARE(store().item(saved->examination)->image, image);
    }

    void deleteRemovesTheSubtree_data()
    {
        // Position and end refer to the fifteen records, whose positions run from 0 to 14. An end
        // of -1 stands for an item that does not exist.
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("end");
        QTest::newRow("examination: itself") << 7 << 7;
        QTest::newRow("last examination of the file") << 14 << 14;
        QTest::newRow("month followed by a month") << 5 << 9;
        QTest::newRow("last month of a year") << 10 << 11;
        QTest::newRow("year") << 4 << 11;
        QTest::newRow("last month of the last year") << 13 << 14;
        QTest::newRow("last year") << 12 << 14;
        QTest::newRow("no such item") << 15 << -1;
    }

    // An item with every item after it down to `end`; nothing when there is no such item.
    void deleteRemovesTheSubtree()
    {
        QFETCH(int, position);
        QFETCH(int, end);
        saveAll(store(), fifteenRecords());
        const auto deleted = store().deleteItem(keyAt(store(), position));
        QVERIFY(deleted);
        QCOMPARE(deleted->gone, end < 0);
        // Each year and month occurs once in this data, so exactly one run of rows goes: for the
        // month at 5 with end 9 that is five rows, leaving ten.
        QCOMPARE(store().recordCount(), end < 0 ? 15 : 15 - (end - position + 1));
    }

    void deletingAMonthClosesUpThePositions()
    {
        saveAll(store(), fifteenRecords());
        const auto deleted = store().deleteItem(ItemKey::ofMonth(2018, 1));
        QVERIFY(deleted);
        // Five rows disappear, but the month itself is not counted as an examination.
        QCOMPARE(deleted->examinations, 4);
        QVERIFY(!deleted->gone);
        compareTree(store(), {{0, -1, u"2017年"},
                              {1, 0, u"1月"},
                              {2, 1, u"3—张三"},
                              {3, 1, u"4—张三"},
                              {4, -1, u"2018年"},
                              {5, 4, u"2月"},
                              {6, 5, u"5—张三"},
                              {7, -1, u"2019年"},
                              {8, 7, u"1月"},
                              {9, 8, u"7—张三"}});
        // The content moved with its item.
        QCOMPARE(recordAt(database(), 9)->examination.time.date(), QDate(2019, 1, 7));
        // The row moved from position 14 to 9 but keeps the number it got when saved, 14 + 1.
        // After a delete, number and position no longer go together.
        QCOMPARE(recordAt(database(), 9)->number, 15);
    }

    void deleteChoosesTheNextCurrentEntry_data()
    {
        QTest::addColumn<QList<QDate>>("dates");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("newCurrent");
        QTest::addColumn<int>("remaining");

        QTest::newRow("examination with a following sibling: the sibling")
            << fifteenRecords() << 7 << 7 << 14;
        QTest::newRow("last examination of a month: the entry before") << fifteenRecords() << 9 << 8 << 14;
        QTest::newRow("month followed by a month: the next month") << fifteenRecords() << 5 << 5 << 10;
        // The entry before is the row directly above in file order, here the last examination of
        // January at 9, not the previous month at 5.
        QTest::newRow("last month of a year: the entry before") << fifteenRecords() << 10 << 9 << 13;
        QTest::newRow("first year: the next year") << fifteenRecords() << 0 << 0 << 11;
        QTest::newRow("last year: the entry before") << fifteenRecords() << 12 << 11 << 12;
        // With nothing left there is no entry to make current, which shows as position -1.
        QTest::newRow("the only year: nothing left") << QList<QDate>{QDate(2018, 6, 16)} << 0 << -1 << 0;
    }

    void deleteChoosesTheNextCurrentEntry()
    {
        QFETCH(QList<QDate>, dates);
        QFETCH(int, position);
        QFETCH(int, newCurrent);
        QFETCH(int, remaining);
        saveAll(store(), dates);
        RecordsTreeModel model;
        // The model is filled once, before the delete, and is not read again. It has to work out
        // the removal by itself and end up with the same rows as the store.
        model.setRows(*store().readTree());
        const QModelIndex entry = model.indexOf(position);
        // The key is taken from the entry while the model still holds it; the row is removed from
        // the model only after the store has deleted it.
        QVERIFY(store().deleteItem(model.keyOf(entry)));
        QCOMPARE(model.positionOf(model.removeEntry(entry)), newCurrent);
        QCOMPARE(store().recordCount(), remaining);
        QCOMPARE(model.rows().toList(), store().treeRows());
    }

    void deletingTheLastExaminationKeepsTheMonth()
    {
        saveAll(store(), {QDate(2018, 6, 16)});
        // Deleting the only examination leaves its year and month in place, empty.
        QVERIFY(store().deleteItem(keyAt(store(), 2)));
        compareTree(store(), {{0, -1, u"2018年"}, {1, 0, u"6月"}});
        // The next save goes under the kept month.
        saveAll(store(), {QDate(2018, 6, 20)});
        compareTree(store(), {{0, -1, u"2018年"}, {1, 0, u"6月"}, {2, 1, u"20—张三"}});
    }

    void deletingMissingItemChangesNothing()
    {
        saveAll(store(), fifteenRecords());
        // Four ways of not being there: an unknown examination, an unknown year, a month missing
        // from a year that exists, and a key that names nothing.
        for (const ItemKey &missing :
             {ItemKey::ofExamination(9999), ItemKey::ofYear(2030), ItemKey::ofMonth(2018, 3), ItemKey()}) {
            const auto deleted = store().deleteItem(missing);
            // A missing item is not an error: the call yields a result, and gone tells that there
            // was nothing to delete.
            QVERIFY(deleted && deleted->gone);
            QCOMPARE(deleted->examinations, 0);
        }
        QCOMPARE(store().recordCount(), 15);
        QVERIFY(RecycleBin::entries(database().connection()).isEmpty());
    }

    void deleteClosesTheParentsOpenFolder()
    {
        saveAll(store(), fifteenRecords());
        QVERIFY(store().setExpanded(ItemKey::ofMonth(2018, 1), true));
        // Position 7 is one of four examinations in this month. The folder must close although
        // three of them remain.
        QVERIFY(store().deleteItem(keyAt(store(), 7)));
        const ItemRow month = *store().item(ItemKey::ofMonth(2018, 1));
        QCOMPARE(month.image, ItemImage::closedFolder);
        QCOMPARE(month.selectedImage, 5);
        QVERIFY(!month.expanded);
    }

    void expandFlagSwitchesTheFolder()
    {
        saveAll(store(), {QDate(2018, 6, 16)});
        const auto opened = store().setExpanded(ItemKey::ofYear(2018), true);
        QVERIFY(opened);
        // Opening switches the pair 4 and 5 to 6 and 7, and closing switches it back.
        QCOMPARE(opened->image, ItemImage::openFolder);
        QCOMPARE(opened->selectedImage, 7);
        QVERIFY(opened->expanded);
        // The returned row must be the one now stored, so that a caller can show it without
        // reading the tree again.
        QCOMPARE(store().treeRows().at(0), *opened);

        const auto closed = store().setExpanded(ItemKey::ofYear(2018), false);
        QCOMPARE(closed->image, ItemImage::closedFolder);
        QVERIFY(!closed->expanded);
        QVERIFY(!store().setExpanded(ItemKey::ofYear(2030), true));
        QVERIFY(!store().setExpanded(keyAt(store(), 2), true)); // an examination has no folder
    }

    void counts()
    {
        // 2018: June with the 1st, the 10th (twice), the 16th (four times); July with five.
        QList<QDate> dates{QDate(2018, 6, 1),  QDate(2018, 6, 10), QDate(2018, 6, 10), QDate(2018, 6, 16),
                           QDate(2018, 6, 16), QDate(2018, 6, 16), QDate(2018, 6, 16)};
        for (int i = 0; i < 5; ++i)
            dates.append(QDate(2018, 7, 1 + i));
        dates.append(QDate(2019, 1, 1));
        saveAll(store(), dates);

        // Positions in this tree: 0 the year, 1 June, 2 the 1st, 3 and 4 the 10th, 5 to 8 the
        // 16th, 9 July, 10 to 14 its five, then 2019 from 15 on.
        QCOMPARE(store().dayCount(keyAt(store(), 2)), 1); // the 1st, not the 10th or the 16th
        QCOMPARE(store().dayCount(keyAt(store(), 3)), 2);
        QCOMPARE(store().dayCount(keyAt(store(), 8)), 4);
        QCOMPARE(store().monthCount(ItemKey::ofMonth(2018, 6)), 7);
        // Seven in June and five in July; the month items themselves are not counted.
        QCOMPARE(store().yearCount(ItemKey::ofYear(2018)), 12);
        QCOMPARE(store().yearCount(ItemKey::ofYear(2019)), 1);
        // What is not there, or not of the kind counted, is no count.
        QCOMPARE(store().dayCount(ItemKey::ofExamination(9999)), ExaminationStore::countFailed);
        QCOMPARE(store().monthCount(ItemKey::ofMonth(2018, 8)), ExaminationStore::countFailed);
        QCOMPARE(store().yearCount(ItemKey::ofMonth(2018, 6)), ExaminationStore::countFailed);
        QCOMPARE(StoreTexts::dayCountMessage(4), u"此日人数为：4"_s);
        QCOMPARE(StoreTexts::yearCountMessage(12), u"此年人数为：12"_s);
    }

    void savingManyAtOnceFilesLikeSavingOneByOne()
    {
        QList<Examination> examinations;
        for (const QDate &date : fifteenRecords())
            examinations.append(examinationOn(date, u"张三"_s));
        QVERIFY(store().saveAll(examinations));
        const QList<ItemRow> together = store().treeRows();

        ScratchDatabase oneByOne;
        saveAll(oneByOne.store, fifteenRecords());
        // Record ids are not stripped here: both databases start empty, so saving in one go must
        // also give out the same ids as saving singly.
        QCOMPARE(together, oneByOne.store.treeRows());
        QCOMPARE(recordAt(database(), 14)->examination, recordAt(oneByOne.database, 14)->examination);
    }

    // Saves, deletes (single examinations, months, years, at the end and in the middle,
    // over places freed before) and expand flags in a random mix, compared step by step
    // with the plain renumbered list.
    void agreesWithTheRenumberedTreeThroughManyChanges()
    {
        ReferenceTree reference;
        // The fixed seed gives the same sequence on every run, so a failure at some step can be
        // repeated.
        QRandomGenerator random(20180616);
        for (int step = 0; step < 600; ++step) {
            const int choice = random.bounded(10);
            const int count = int(reference.rows.size());
            // Of ten choices, 0 to 5 save, 6 to 8 delete and 9 switches a folder. With fewer than
            // ten rows it always saves, which also keeps random.bounded(count) from being called
            // with 0.
            if (choice < 6 || count < 10) {
                // Three years, four months and days up to 28 give only valid dates. The small
                // range makes years and months come back after later ones, so that the file often
                // holds them twice.
                const QDate date(2016 + random.bounded(3), 1 + random.bounded(4), 1 + random.bounded(28));
                const QString name = u"患者%1"_s.arg(step);
                const int sex = 1 + random.bounded(2);
                QVERIFY(store().save(examinationOn(date, name, sex)));
                reference.save(date, name, sex);
            } else if (choice < 9) {
                const int position = random.bounded(count);
                const ItemKey key = keyAt(store(), position);
                QVERIFY(store().deleteItem(key));
                // A year or month goes with every item of its value; from the last, so that the
                // positions still to visit stay as they were.
                const TreeRows before = TreeRows::fromList(reference.rows);
                for (int p = count - 1; p >= 0; --p) {
                    // An examination is matched by position, because the reference rows carry no
                    // record ids to compare. Years and months are matched by key against the
                    // snapshot taken before the first removal.
                    if (p == position || (!key.isExamination() && before.key(p) == key))
                        reference.remove(p);
                }
            } else {
                const int position = random.bounded(count);
                const bool expanded = random.bounded(2) == 1;
                const ItemKey key = keyAt(store(), position);
                const auto changed = store().setExpanded(key, expanded);
                // Only years and months can be expanded; for an examination the store returns
                // nothing and the reference stays as it is.
                QCOMPARE(changed.has_value(), !key.isExamination());
                const TreeRows before = TreeRows::fromList(reference.rows);
                for (int p = 0; p < count && !key.isExamination(); ++p) {
                    if (before.key(p) == key)
                        reference.setExpanded(p, expanded);
                }
            }
            // Comparing after every step stops the test at the first change that differs, not
            // hundreds of steps later.
            QCOMPARE(withoutRecordIds(store().treeRows()), reference.rows);
        }
        // Every examination's record still sits at its item's position.
        for (const ItemRow &row : reference.rows) {
            const auto record = recordAt(database(), row.position);
            QVERIFY(record);
            QCOMPARE(withoutRecordIds({record->item}).first(), row);
            if (row.isExamination())
                QVERIFY(row.name.endsWith(record->examination.name));
        }
        // The file opens again as a sound database.
        const QString path = m_scratch->path();
        m_scratch->database.close();
        QCOMPARE(m_scratch->database.open(path), ExaminationDatabase::OpenResult::Opened);
        QCOMPARE(withoutRecordIds(store().treeRows()), reference.rows);
    }

    // Deleting the end of the file right after a delete before it, then saving again:
    // the new items must not take over the places the first delete freed.
    void savingAfterDeletesAtTheEnd()
    {
        ReferenceTree reference;
        for (const QDate &date : {QDate(2018, 1, 1), QDate(2018, 1, 2), QDate(2018, 1, 3), QDate(2018, 2, 1),
                                  QDate(2018, 2, 2)}) {
            QVERIFY(store().save(examinationOn(date, u"张三"_s)));
            reference.save(date, u"张三"_s, Examination::Male);
        }
        // The rows are 0 the year, 1 January, 2 to 4 its examinations, 5 February, 6 and 7. Once
        // the January examination at 4 is gone, February has moved up to 4, so the same number
        // names it the second time.
        for (int position : {4, 4}) { // the last examination of January, then all of February
            QVERIFY(store().deleteItem(keyAt(store(), position)));
            reference.remove(position);
        }
        for (int day = 5; day < 9; ++day) {
            QVERIFY(store().save(examinationOn(QDate(2018, 2, day), u"张三"_s)));
            reference.save(QDate(2018, 2, day), u"张三"_s, Examination::Male);
        }
        // Rows 0 to 3 survive the deletes; the four saves must add February at 4 and its
        // examinations at 5 to 8.
        QCOMPARE(withoutRecordIds(store().treeRows()), reference.rows);
        const QString path = m_scratch->path();
        m_scratch->database.close();
        QCOMPARE(m_scratch->database.open(path), ExaminationDatabase::OpenResult::Opened);
    }

    void numbersOfDeletedLastRecordsAreGivenAgain()
    {
        saveAll(store(), {QDate(2018, 6, 16), QDate(2018, 6, 17)});
        QVERIFY(store().deleteItem(keyAt(store(), 3)));
        saveAll(store(), {QDate(2018, 6, 18)});
        // The deleted examination was the last row and had number 4, and the next one saved takes
        // that number. Record ids behave differently and are not reused.
        QCOMPARE(recordAt(database(), 3)->number, 4);
    }

    // What the records tree read names the examinations it shows; another writer then deletes
    // one before them, or brings one back from the bin before them, and every position after
    // it moves. Each action by identity still finds its own patient.
    void actionsFindTheirExaminationAfterThePositionsMoved()
    {
        saveAll(store(), {QDate(2018, 6, 1), QDate(2018, 6, 2), QDate(2018, 6, 2), QDate(2018, 7, 1)});
        // 0 2018年, 1 6月, 2 1—, 3 2—, 4 2—, 5 7月, 6 1—
        const ItemKey first = keyAt(store(), 2);
        const ItemKey second = keyAt(store(), 3);
        const ItemKey third = keyAt(store(), 4);
        const ItemKey july = keyAt(store(), 6);
        const auto thirdRecord = store().record(third);

        QVERIFY(store().deleteItem(first));
        QCOMPARE(store().record(third)->number, thirdRecord->number);
        // With the row at 2 gone, the third examination moves from 4 to 3, while its number and
        // its day's count of 2 stay the same.
        QCOMPARE(store().record(third)->item.position, 3);
        QCOMPARE(store().dayCount(third), 2);
        QVERIFY(!store().record(first));
        QCOMPARE(store().dayCount(first), ExaminationStore::countFailed);

        // Back from the bin at its old place: the others move down again.
        QCOMPARE(store().restoreFromBin({RecycleBin::entries(database().connection()).first().id}), 1);
        QCOMPARE(store().record(first)->item.position, 2);
        QCOMPARE(store().record(third)->item.position, 4);

        // The delete removes the one named, not whoever now stands where it stood.
        QVERIFY(store().deleteItem(second));
        // The second examination stood at 3, and the third has just moved there. Deleting by the
        // old key must report gone and leave the third alone.
        const auto deleted = store().deleteItem(second);
        QVERIFY(deleted && deleted->gone);
        QCOMPARE(store().record(third)->number, thirdRecord->number);
        QCOMPARE(store().record(july)->examination.time.date(), QDate(2018, 7, 1));
        QCOMPARE(store().recordCount(), 6);
    }

    // The id of an examination the bin purged is never given to another: a key kept from
    // before finds nobody, not the next patient saved.
    void aPurgedExaminationsIdIsNotGivenAgain()
    {
        saveAll(store(), {QDate(2018, 6, 1), QDate(2018, 6, 2)});
        const ItemKey last = keyAt(store(), 3);
        QVERIFY(store().deleteItem(last));
        // The limit lies a day ahead so that the entry deleted a moment ago already falls before
        // it and is purged.
        QCOMPARE(store().purgeBin(QDateTime::currentDateTime().addDays(1)), 1);
        const auto saved = store().save(examinationOn(QDate(2018, 6, 3), u"李四"_s));
        QVERIFY(saved);
        QVERIFY(saved->examination != last);
        QVERIFY(!store().record(last));
    }

    // A year or month the file holds twice (an examination filed after a later one) is one
    // year or month: counted and deleted whole.
    void aYearHeldTwiceIsOneYear()
    {
        saveAll(store(), {QDate(2018, 1, 2), QDate(2019, 1, 3), QDate(2018, 1, 5), QDate(2018, 1, 6)});
        // 0 2018年, 1 1月, 2 ; 3 2019年, 4 1月, 5 ; 6 2018年, 7 1月, 8, 9
        QCOMPARE(store().yearCount(ItemKey::ofYear(2018)), 3);
        QCOMPARE(store().monthCount(ItemKey::ofMonth(2018, 1)), 3);
        QCOMPARE(store().monthCount(ItemKey::ofMonth(2019, 1)), 1);
        const auto deleted = store().deleteItem(ItemKey::ofMonth(2018, 1));
        QVERIFY(deleted);
        QCOMPARE(deleted->examinations, 3);
        // Both January items of 2018 go with their three examinations, five of ten rows. The two
        // year items stay, now empty, and 2019 closes up between them.
        compareTree(
            store(),
            {{0, -1, u"2018年"}, {1, -1, u"2019年"}, {2, 1, u"1月"}, {3, 2, u"3—张三"}, {4, -1, u"2018年"}});
    }
};

// The checker the other tests rely on must itself see every kind of broken tree.
class TestTreeInvariants : public QObject
{
    Q_OBJECT

private slots:
    void findsBrokenTrees_data()
    {
        QTest::addColumn<QList<ItemRow>>("rows");
        QTest::addColumn<bool>("sound");

        // Three sound rows from which the cases are built; moved() works on a copy, so a case
        // changes only the position and parent it names.
        const ItemRow year{0, -1, u"2018年"_s, 4, 5, false};
        const ItemRow month{1, 0, u"6月"_s, 4, 5, false};
        const ItemRow exam{2, 1, u"16—张三"_s, 0, 1, false};
        const auto moved = [](ItemRow row, int position, int parent) {
            row.position = position;
            row.parent = parent;
            return row;
        };
        QTest::newRow("empty") << QList<ItemRow>{} << true;
        // The second month has no examinations, which is allowed; deleting the last one of a month
        // leaves just that.
        QTest::newRow("sound") << QList<ItemRow>{year, month, exam, moved(exam, 3, 1), moved(month, 4, 0)}
                               << true;
        // Position 2 is skipped.
        QTest::newRow("gap") << QList<ItemRow>{year, month, moved(exam, 3, 1)} << false;
        QTest::newRow("parent after child")
            << QList<ItemRow>{year, moved(exam, 1, 2), moved(month, 2, 0)} << false;
        // The examination at 3 belongs to the month at 1, but another month has already begun at
        // 2. The rows of a subtree must follow each other without a break.
        QTest::newRow("subtree interrupted")
            << QList<ItemRow>{year, month, moved(month, 2, 0), moved(exam, 3, 1)} << false;
        QTest::newRow("examination under a year") << QList<ItemRow>{year, moved(exam, 1, 0)} << false;
        QTest::newRow("examination at the root") << QList<ItemRow>{moved(exam, 0, -1)} << false;
        QTest::newRow("child of an examination")
            << QList<ItemRow>{year, month, exam, moved(exam, 3, 2)} << false;
        ItemRow badImages = exam;
        // An examination with image 0 must have 1 as its selected image; 2 belongs to the next
        // pair.
        badImages.selectedImage = 2;
        QTest::newRow("images out of pairs") << QList<ItemRow>{year, month, badImages} << false;
    }

    void findsBrokenTrees()
    {
        QFETCH(QList<ItemRow>, rows);
        QFETCH(bool, sound);
        // Only whether something is reported is checked, not which rule or how often.
        QCOMPARE(TreeInvariants::violations(rows).isEmpty(), sound);
    }
};

// Written out because the QTest main macros run a single class. qExec() returns 0 on success, so
// combining the results with |= makes the program fail if either class did.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int status = 0;
    {
        TestExaminationStore store;
        status |= QTest::qExec(&store, argc, argv);
    }
    {
        TestTreeInvariants invariants;
        status |= QTest::qExec(&invariants, argc, argv);
    }
    return status;
}

#include "tst_examinationstore.moc"
