/*
 * Drives the main window the way a physician would and checks what a save or a new examination
 * leaves behind in the database, the records tree, the settings file and the form. init() gives
 * every test an empty database, a logged-in window and the diagnosis page. A test then describes a
 * patient, types it in through fill() and typeInto(), clicks, and reads the result back from two
 * sides: the widgets, and fresh store or settings objects. The tree and the file are compared row
 * by row in file order, so positions in one stand for positions in the other. The helpers depend
 * on the window and the two widget pointers that init() sets up.
 */
#include "GuiTestCase.h"
#include "TreeEntries.h"
#include "WindowInput.h"

#include "core/settings/Settings.h"
#include "core/store/ExaminationDatabase.h"
#include "core/store/ExaminationStore.h"
#include "gui/capture/CapturedImageList.h"
#include "gui/capture/PictureBox.h"
#include "gui/diagnosis/ExaminationSaving.h"
#include "gui/platform/MessageBox.h"
#include "gui/records/RecordsTree.h"

#include "UnwritableFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>

using namespace Qt::StringLiterals;

namespace
{

// What fill() types into the form. Date and name come first and have no useful default; the rest
// may be left off the end of the braces. Strings are UTF-8. An empty string is typed too, which
// empties its box.
struct Patient {
    QDate date;
    const char *name;
    const char *sex = "男";
    const char *department = "";
    const char *referrer = "";
    const char *examiner = "";
};
} // namespace

// 记录备案 and 新建 on the 诊断 page, after a login on an empty database.
class TestSaving : public GuiTestCase
{
    Q_OBJECT

private:
    // Both pointers belong to the window of the running test and are looked up again in init(), so
    // they must not be used before start() has run there.
    QTreeView *m_tree = nullptr;
    QPushButton *m_save = nullptr;

    // The name is the widget's object name, searched from the main window, so a test can read
    // boxes of the settings page while the diagnosis page is in front.
    template <class Control> Control *page(const char *name) const
    {
        return control<Control>(*m_window, name);
    }

    // Replaces the text of a line edit or an editable combo box. A plain text edit is not cleared:
    // there the characters go in at the cursor, so a second call adds to the first.
    void typeInto(QWidget *box, const QString &text)
    {
        // The events have to reach the editor inside the combo box. Swapping the pointer first
        // also lets the next check clear that editor.
        if (auto *combo = qobject_cast<QComboBox *>(box))
            box = combo->lineEdit();
        if (auto *line = qobject_cast<QLineEdit *>(box))
            line->clear();
        // Chinese arrives through the input method, one committed character at a time.
        for (const QChar character : text) {
            // A line break is not something an input method commits, so it is sent as the Return
            // key, which starts a new paragraph in a plain text edit.
            if (character == u'\n') {
                QTest::keyClick(box, Qt::Key_Return);
                continue;
            }
            // sendEvent() delivers before it returns, so the event may live on the stack and the
            // box has reacted to one character before the next arrives.
            QInputMethodEvent commit;
            commit.setCommitString(character);
            QApplication::sendEvent(box, &commit);
        }
    }

    // Sets just these six boxes and the date. Age, address, findings and the like keep what an
    // earlier step typed. The department goes in before the referring physician because the
    // physicians offered depend on it.
    void fill(const Patient &patient)
    {
        page<QDateEdit>("检查日期框")->setDate(patient.date);
        typeInto(page<QLineEdit>("姓名编辑框"), QString::fromUtf8(patient.name));
        typeInto(page<QLineEdit>("性别编辑框"), QString::fromUtf8(patient.sex));
        typeInto(page<QComboBox>("送检科室组合框"), QString::fromUtf8(patient.department));
        typeInto(page<QComboBox>("送检医师组合框"), QString::fromUtf8(patient.referrer));
        typeInto(page<QComboBox>("检查医师组合框"), QString::fromUtf8(patient.examiner));
    }

    // Clicks without checking the outcome, so that a test of a refused save can use it as well;
    // callers look at the caption or the store themselves.
    void save(const Patient &patient)
    {
        fill(patient);
        clickAt(m_save);
    }

    // Works on the database the window itself has open, so a test sees the state right after a
    // click without opening the file a second time.
    ExaminationStore store() { return ExaminationStore(m_window->database()); }

    // The tree as the physician reads it, one line per entry: 2018年 › 6月 › 16—张三.
    QStringList treeLines() const
    {
        QStringList lines;
        // Walks from the entry up to the root, whose index is invalid, putting each name in front:
        // 16—张三, then 6月, then 2018年 gives 2018年 › 6月 › 16—张三.
        for (const QModelIndex &entry : TreeEntries::all(m_tree)) {
            QStringList path;
            for (QModelIndex up = entry; up.isValid(); up = up.parent())
                path.prepend(up.data().toString());
            lines.append(path.join(u" › "_s));
        }
        return lines;
    }

    // Every entry names its item by identity, in file order.
    void verifyTreeMatchesFile()
    {
        const QList<ItemRow> rows = store().treeRows();
        const TreeRows keys = TreeRows::fromList(rows);
        int i = 0;
        for (const QModelIndex &entry : TreeEntries::all(m_tree)) {
            // Guards rows.at(i) when the tree has more entries than the file. The opposite case, a
            // tree that is too short, is caught by the count after the loop.
            QVERIFY(i < rows.size());
            QCOMPARE(entry.data(RecordsTree::keyRole).value<ItemKey>(), keys.key(i));
            QCOMPARE(entry.data().toString(), rows.at(i).name);
            QCOMPARE(entry.data(RecordsTree::imageRole).toInt(), rows.at(i).image);
            ++i;
        }
        QCOMPARE(i, rows.size());
    }

    // findText() matches the whole text and its case by default, so a name listed as "Li" is not
    // found as "LI".
    bool offers(const char *box, const char *name) const
    {
        return page<QComboBox>(box)->findText(QString::fromUtf8(name)) >= 0;
    }

    // Writes a one-coloured bitmap and returns its path. The red value goes into the file name:
    // red gives 9-5-255, green and blue both give 9-5-0, so a later blue file replaces the green
    // one.
    QString writeGrabbedFile(QColor colour)
    {
        const QString folder = m_machine->path(u"desktop/超声检查图片"_s);
        QDir().mkpath(folder);
        const QString path = QDir(folder).filePath(u"2018-6-16 9-5-%1.bmp"_s.arg(colour.red()));
        QImage image(458, 343, QImage::Format_RGB32);
        image.fill(colour);
        image.save(path, "BMP");
        return path;
    }

private slots:
    // Qt Test runs this before each test function. It hides the base class's init(), which
    // therefore has to be called by hand.
    void init()
    {
        GuiTestCase::init();
        const QString database = m_machine->path(u"documents/超声库.edb"_s);
        QVERIFY(ExaminationDatabase::create(database));
        // The path has to be in the settings before the program starts and logs in, since the
        // login opens the database named there.
        Settings(m_machine->runDir()).setText(Keys::databasePath, database);
        start();
        logIn();
        clickPage(*m_window, MainWindow::Diagnosis);
        m_tree = page<QTreeView>("树型框1");
        m_save = page<QPushButton>("记录备案按钮");
        // The tests count rows and index entries from zero, which holds only if the tree starts
        // empty.
        QCOMPARE(m_tree->model()->rowCount(), 0);
        // Some tests compare the message list as a whole or by position, so anything shown while
        // starting and logging in must be gone.
        MessageBox::clearShownMessages();
    }

    void firstSaveIntoAnEmptyDatabase()
    {
        // The blanks in the name, and in the address below, are there on purpose: the record is
        // expected to hold 张三 and 东街 without them.
        fill({QDate(2018, 6, 16), " 张 三"});
        typeInto(page<QLineEdit>("年龄编辑框"), u"45"_s);
        typeInto(page<QLineEdit>("地址编辑框"), u"东 街"_s);
        typeInto(page<QPlainTextEdit>("超声所见编辑框"), u"肝脏大小正常。\n胆囊未见异常。"_s);
        typeInto(page<QPlainTextEdit>("超声提示编辑框"), u"1、肝胆未见异常"_s);
        QCOMPARE(m_save->text(), u"记录备案"_s);
        // The lower bound lies one second early, so a time stored without its milliseconds still
        // passes: a click at 10:00:00.700 stored as 10:00:00 is later than 09:59:59.700.
        const QTime before = QTime::currentTime().addMSecs(-1000);
        clickAt(m_save);
        const QTime after = QTime::currentTime();

        QCOMPARE(m_save->text(), u"记录成功！"_s);
        QCOMPARE(treeLines(), (QStringList{u"2018年"_s, u"2018年 › 6月"_s, u"2018年 › 6月 › 16—张三"_s}));
        QCOMPARE(m_tree->currentIndex().data().toString(), u"16—张三"_s);
        // Image 0 goes with the male patient; the female images are 2 and 3, as a later test
        // checks.
        QCOMPARE(m_tree->currentIndex().data(RecordsTree::imageRole).toInt(), 0);
        verifyTreeMatchesFile();

        const auto record = store().lastRecord();
        QVERIFY(record);
        const Examination &e = record->examination;
        QCOMPARE(e.name, u"张三"_s);
        QCOMPARE(e.sex, int(Examination::Male));
        QCOMPARE(e.age, u"45"_s);
        QCOMPARE(e.address, u"东街"_s);
        // The box separates lines with a line feed alone, while the record holds carriage return
        // and line feed.
        QCOMPARE(e.findings, u"肝脏大小正常。\r\n胆囊未见异常。"_s);
        // The date of the date box with the time of the save.
        QCOMPARE(e.time.date(), QDate(2018, 6, 16));
        QVERIFY2(e.time.time() >= before && e.time.time() <= after, qPrintable(e.time.toString()));
        // No picture placed: the JPEG of the empty canvas.
        const QImage picture = QImage::fromData(e.picture, "JPEG");
        QCOMPARE(picture.size(), QSize(918, 358));
        QCOMPARE(picture.pixelColor(459, 179), QColor(Qt::white));

        // The records page is expected to show the new examination without a click in the tree,
        // because the save made its entry the current one.
        clickPage(*m_window, MainWindow::Records);
        QCOMPARE(page<QLineEdit>("姓名记录编辑框")->text(), u"张三"_s);
        QCOMPARE(page<QDateTimeEdit>("记录日期框")->dateTime(), e.time);
        QVERIFY(m_tree->isExpanded(m_tree->currentIndex().parent()));
    }

    // Two pictures dropped on the canvas must end up side by side in the stored JPEG, the first on
    // the left.
    void theCompositePictureIsStored()
    {
        const QString red = writeGrabbedFile(Qt::red);
        const QString green = writeGrabbedFile(Qt::green);
        m_window->diagnosisPage().imageList().addPicture(red);
        m_window->diagnosisPage().imageList().addPicture(green);
        auto *canvas = page<QLabel>("诊断画板");
        WindowInput::dropFiles(canvas, {red}, QPoint(100, 90));
        WindowInput::dropFiles(canvas, {green}, QPoint(350, 90));
        save({QDate(2018, 6, 16), "张三"});
        const QImage stored = QImage::fromData(store().lastRecord()->examination.picture, "JPEG");
        QCOMPARE(stored.size(), QSize(918, 358));
        // JPEG is lossy, so a channel may be off by up to 23: a stored (254, 0, 0) still counts as
        // red.
        const auto near = [](QColor a, QColor b) {
            return qAbs(a.red() - b.red()) < 24 && qAbs(a.green() - b.green()) < 24 &&
                   qAbs(a.blue() - b.blue()) < 24;
        };
        // The picture is 918 wide, so each half takes 459 columns; x 228 lies near the middle of
        // the left half and x 690 near that of the right.
        QVERIFY(near(stored.pixelColor(228, 179), Qt::red));
        QVERIFY(near(stored.pixelColor(690, 179), Qt::green));
    }

    void itemsFiledUnderTheLastYearAndMonth()
    {
        save({QDate(2018, 6, 16), "张三"});
        save({QDate(2018, 6, 16), "李四", "女"});
        // An earlier month after a later one: a new month item at the end of the year.
        save({QDate(2018, 5, 3), "王五", ""});
        save({QDate(2019, 1, 2), "赵六"});
        QCOMPARE(treeLines(),
                 (QStringList{u"2018年"_s, u"2018年 › 6月"_s, u"2018年 › 6月 › 16—张三"_s,
                              u"2018年 › 6月 › 16—李四"_s, u"2018年 › 5月"_s, u"2018年 › 5月 › 3—王五"_s,
                              u"2019年"_s, u"2019年 › 1月"_s, u"2019年 › 1月 › 2—赵六"_s}));
        verifyTreeMatchesFile();
        // Female is stored as 2; an empty sex box stays unknown. Both show the female images.
        const TreeRows rows = *store().readTree();
        // Positions count every entry, year and month items included: 0 is 2018年, 1 is 6月, 2 and 3
        // are its patients, 4 is 5月, and 5 is the patient with the empty sex box.
        QCOMPARE(store().record(rows.key(3))->examination.sex, int(Examination::Female));
        QCOMPARE(store().record(rows.key(5))->examination.sex, int(Examination::NoSex));
        QCOMPARE(store().item(rows.key(5))->image, 2);
        QCOMPARE(store().item(rows.key(5))->selectedImage, 3);
    }

    // Removing an entry from the middle moves all later rows up by one. Saving afterwards, once
    // into an existing month and once into a new one, shows that tree and file still agree on
    // where items stand.
    void positionsStayRightAfterADelete()
    {
        save({QDate(2018, 6, 16), "张三"});
        save({QDate(2018, 6, 17), "李四"});
        save({QDate(2018, 7, 1), "王五"});
        clickPage(*m_window, MainWindow::Records);
        const QModelIndex first = TreeEntries::at(m_tree, {0, 0, 0});
        m_tree->setCurrentIndex(first);
        const QPoint row = m_tree->visualRect(first).center();
        // Press and release are sent separately because the menu is awaited while the button is
        // still down.
        WindowInput::press(m_tree->viewport(), Qt::RightButton, row);
        auto *menu = m_window->findChild<QMenu *>(u"树形框右键"_s);
        // Retries while events are processed, since the menu need not be visible the moment the
        // press returns.
        QTRY_VERIFY(menu->isVisible());
        WindowInput::release(m_tree->viewport(), Qt::RightButton, row); // the open menu ignores it
        WindowInput::chooseMenuItem(menu, u"删除此项"_s);
        verifyTreeMatchesFile();

        clickPage(*m_window, MainWindow::Diagnosis);
        save({QDate(2018, 7, 2), "赵六"});
        save({QDate(2018, 8, 2), "钱七"});
        verifyTreeMatchesFile();
        QCOMPARE(m_tree->currentIndex().data().toString(), u"2—钱七"_s);
    }

    // A saved examination adds its department and physicians to the settings file and to the combo
    // boxes on the other pages, without a restart.
    void namesAreLearned()
    {
        save({QDate(2018, 6, 16), "张三", "男", "内科", "李四", "赵六"});
        for (const char *box :
             {"送检科室组合框", "送检科室设置组合框", "送检医师所在科组合框", "导出科组合框"})
            QVERIFY2(offers(box, "内科"), box);
        QVERIFY(offers("送检医师组合框", "李四"));
        QVERIFY(offers("检查医师组合框", "赵六"));
        QVERIFY(offers("检查医师设置组合框", "赵六"));
        Settings settings(m_machine->runDir());
        // Names are stored in one string, each followed by §, so a single name also ends with the
        // sign.
        QCOMPARE(settings.departmentPhysicians(u"内科"_s), u"李四§"_s);
        // What the boxes show stays what was typed.
        QCOMPARE(page<QComboBox>("送检科室组合框")->currentText(), u"内科"_s);
        // A combo box that was empty selects the first entry added to it by itself; -1 checks that
        // learning the department left none chosen here.
        QCOMPARE(page<QComboBox>("送检医师所在科组合框")->currentIndex(), -1);

        // The settings page shows the physicians of 内科: a new one appears there too.
        auto *department = page<QComboBox>("送检医师所在科组合框");
        // Choosing the department first puts its physicians on show, so the next save has to
        // update a list that is already displayed.
        department->setCurrentIndex(department->findText(u"内科"_s));
        save({QDate(2018, 6, 16), "孙八", "男", "内科", "王五", "钱七"});
        QCOMPARE(Settings(m_machine->runDir()).departmentPhysicians(u"内科"_s), u"李四§王五§"_s);
        QVERIFY(offers("送检医师设置组合框", "王五"));
        QCOMPARE(Settings(m_machine->runDir()).text(Keys::physicians), u"赵六§钱七§"_s);
        QCOMPARE(page<QComboBox>("检查医师组合框")->count(), 2);
        // 内科 was already known from the first save, so it must not be listed twice.
        QCOMPARE(page<QComboBox>("送检科室组合框")->count(), 1);

        // Known names teach nothing more.
        save({QDate(2018, 6, 16), "周九", "男", "内科", "王五", "钱七"});
        QCOMPARE(Settings(m_machine->runDir()).departmentPhysicians(u"内科"_s), u"李四§王五§"_s);
        QCOMPARE(page<QComboBox>("检查医师组合框")->count(), 2);
    }

    // "ent" while ENT is listed is ENT, as the settings file's keys are: every page shows the
    // physician learned under it at once.
    void namesDifferingInCaseAreLearnedAsOne()
    {
        save({QDate(2018, 6, 16), "张三", "男", "ENT", "Li", "Wang"});
        // The settings page shows the physicians of ENT.
        auto *department = page<QComboBox>("送检医师所在科组合框");
        department->setCurrentIndex(department->findText(u"ENT"_s));

        save({QDate(2018, 6, 16), "李四", "男", "ent", "Zhao", "WANG"});
        Settings settings(m_machine->runDir());
        // The first spelling wins: "ent" adds no department, Zhao joins Li under ENT, and "WANG"
        // counts as the Wang already listed.
        QCOMPARE(settings.departments(), QStringList{u"ENT"_s});
        QCOMPARE(settings.departmentPhysicians(u"ENT"_s), u"Li§Zhao§"_s);
        QCOMPARE(settings.text(Keys::physicians), u"Wang§"_s);
        QVERIFY(offers("送检医师设置组合框", "Zhao"));
        QCOMPARE(page<QComboBox>("送检医师组合框")->count(), 2);
        QCOMPARE(page<QComboBox>("检查医师组合框")->count(), 1);

        // The department typed in other letters offers its physicians.
        typeInto(page<QComboBox>("送检科室组合框"), u"eNt"_s);
        QVERIFY(offers("送检医师组合框", "Li"));
        QVERIFY(offers("送检医师组合框", "Zhao"));
        save({QDate(2018, 6, 16), "王五", "男", "Ent", "LI", "wang"});
        QCOMPARE(Settings(m_machine->runDir()).departmentPhysicians(u"ENT"_s), u"Li§Zhao§"_s);
        QCOMPARE(Settings(m_machine->runDir()).text(Keys::physicians), u"Wang§"_s);
        QCOMPARE(page<QComboBox>("送检医师组合框")->count(), 2);
        QCOMPARE(page<QComboBox>("送检医师设置组合框")->count(), 1);
    }

    // With a settings file that cannot be written, the examination is saved, the new names are
    // neither kept nor offered (not once per save), and the physician is told.
    void namesTheSettingsFileCannotTake()
    {
        // This save still reaches the settings file, so the department and one name of each kind
        // are known. What the later saves cannot store is then just the two physicians.
        save({QDate(2018, 6, 16), "张三", "男", "内科", "李四", "赵六"});
        // Covers the settings folder alone. The database lies in the documents folder, which is
        // why the examination itself can still be saved.
        UnwritableFolder folder(m_machine->runDir());
        if (!folder.holds())
            QSKIP("this file system lets root write into any folder");
        save({QDate(2018, 6, 16), "孙八", "男", "内科", "王五", "钱七"});
        QCOMPARE(m_save->text(), u"记录成功！"_s);
        clickAt(m_save);
        QCOMPARE(m_save->text(), u"记录成功！"_s);
        // Year and month items count as records: 2 of them plus 3 examinations make 5.
        QCOMPARE(store().recordCount(), 5);
        // The second click saves the unchanged form again after its question.
        QCOMPARE(MessageBox::shownMessages().size(), 5);
        // The five messages in order: two name lists not saved, the question about saving again,
        // then the same two once more, because names that were not stored are still new.
        QVERIFY(MessageBox::shownMessages().at(2).startsWith(u"询问|当前检查已经记录过"_s));
        QVERIFY(MessageBox::shownMessages().at(0).startsWith(u"提示|送检医师名单未能保存"_s));
        QVERIFY(MessageBox::shownMessages().at(1).startsWith(u"提示|检查医师名单未能保存"_s));
        // One entry is the name learned before the folder was closed; the name that could not be
        // stored must not be offered for this session either.
        QCOMPARE(page<QComboBox>("送检医师组合框")->count(), 1);
        QCOMPARE(page<QComboBox>("检查医师组合框")->count(), 1);
        QCOMPARE(m_window->preferences().referringPhysicians(u"内科"_s), QStringList{u"李四"_s});
    }

    // The equals sign in the department is refused before anything is written: no record, no tree
    // entry, no learned name, and exactly one message.
    void nameThatWouldBreakTheSettingsIsRefused()
    {
        save({QDate(2018, 6, 16), "张三", "男", "内=科", "李四"});
        QCOMPARE(MessageBox::shownMessages(),
                 QStringList{u"提示|名称中不能含有以下字符：[ ] = ; § 以及换行符，请修改后再试。"_s});
        QCOMPARE(m_save->text(), u"记录失败！"_s);
        QCOMPARE(store().recordCount(), 0);
        QCOMPARE(m_tree->model()->rowCount(), 0);
        QVERIFY(Settings(m_machine->runDir()).departments().isEmpty());
    }

    void rightPressOnSaveResetsItsCaption()
    {
        save({QDate(2018, 6, 16), "张三"});
        QCOMPARE(m_save->text(), u"记录成功！"_s);
        WindowInput::press(m_save, Qt::RightButton);
        QCOMPARE(m_save->text(), u"记录备案"_s);
        WindowInput::release(m_save, Qt::RightButton);
        // Still one year, one month and one examination: the right button changes the caption
        // without saving again.
        QCOMPARE(store().recordCount(), 3);
    }

    void newExaminationEmptiesThePage()
    {
        const QString red = writeGrabbedFile(Qt::red);
        m_window->diagnosisPage().imageList().addPicture(red);
        WindowInput::dropFiles(page<QLabel>("诊断画板"), {red}, QPoint(100, 90));
        save({QDate(2018, 6, 16), "张三", "男", "内科", "李四", "赵六"});
        typeInto(page<QLineEdit>("年龄编辑框"), u"45"_s);
        typeInto(page<QPlainTextEdit>("备注编辑框"), u"备注"_s);
        clickAt(page<QCheckBox>("肝脏选择框"));
        clickAt(page<QAbstractButton>("图形按钮1")); // the other organ page holds the rest
        for (const char *organ : {"精囊选择框", "右下肢选择框", "左下肢选择框"})
            clickAt(page<QCheckBox>(organ));
        // Makes sure the clicks on the second organ page really took effect; otherwise the check
        // for cleared boxes below would pass without proving anything.
        QVERIFY(page<QCheckBox>("右下肢选择框")->isChecked());

        // A fixed clock, with a date unlike the one in the form, lets the test tell a date that
        // was set anew from one left standing.
        const QDateTime now(QDate(2026, 12, 14), QTime(8, 5));
        m_window->diagnosisPage().saving().setClock([now] { return now; });
        clickAt(page<QPushButton>("新建按钮"));
        QCOMPARE(m_save->text(), u"记录备案"_s);
        // Limits the check to the organ boxes, known by the end of their name and the parent they
        // share with 肝脏选择框. Other check boxes in the window may keep their state.
        for (QCheckBox *box : m_window->findChildren<QCheckBox *>()) {
            if (box->objectName().endsWith(u"选择框"_s) &&
                box->parent() == page<QCheckBox>("肝脏选择框")->parent())
                QVERIFY2(!box->isChecked(), qPrintable(box->objectName()));
        }
        for (const char *box : {"姓名编辑框", "性别编辑框", "年龄编辑框", "地址编辑框"})
            QVERIFY2(page<QLineEdit>(box)->text().isEmpty(), box);
        for (const char *box : {"超声所见编辑框", "超声提示编辑框", "备注编辑框"})
            QVERIFY2(page<QPlainTextEdit>(box)->toPlainText().isEmpty(), box);
        QVERIFY(m_window->diagnosisPage().pictureBox().composite().latest().isEmpty());
        QCOMPARE(m_window->diagnosisPage().pictureBox().picture().pixelColor(459, 179), QColor(Qt::white));
        // The window's focusWidget() names the child that would get the keyboard, so the check
        // holds even if the test window is not the active one.
        QCOMPARE(m_window->focusWidget(), page<QWidget>("姓名编辑框"));
        // The next patient is examined now; kept: the boxes of names, the captured images.
        QCOMPARE(page<QDateEdit>("检查日期框")->date(), now.date());
        QCOMPARE(page<QComboBox>("送检科室组合框")->currentText(), u"内科"_s);
        QCOMPARE(page<QComboBox>("检查医师组合框")->currentText(), u"赵六"_s);
        QCOMPARE(page<QListWidget>("截图超级列表框")->count(), 1);
    }

    // A right click on 新建 empties the page like a left click and also asks the grab function for a
    // picture; an empty path means there is none.
    void newExaminationWithAGrab()
    {
        const QString red = writeGrabbedFile(Qt::red);
        const QString green = writeGrabbedFile(Qt::green);
        auto *canvas = page<QLabel>("诊断画板");
        WindowInput::dropFiles(canvas, {red}, QPoint(100, 90));
        WindowInput::dropFiles(canvas, {green}, QPoint(350, 90));
        typeInto(page<QLineEdit>("姓名编辑框"), u"张三"_s);
        clickAt(page<QCheckBox>("肝脏选择框"));

        // The video is off: nothing is grabbed, and the last patient's pictures are gone.
        m_window->diagnosisPage().saving().setGrab([] { return QString(); });
        WindowInput::press(page<QPushButton>("新建按钮"), Qt::RightButton);
        WindowInput::release(page<QPushButton>("新建按钮"), Qt::RightButton);
        QVERIFY(page<QLineEdit>("姓名编辑框")->text().isEmpty());
        QVERIFY(!page<QCheckBox>("肝脏选择框")->isChecked());
        // Both halves are probed because two pictures had been placed. The canvas picture has not
        // been through JPEG, so colours are compared exactly.
        QCOMPARE(m_window->diagnosisPage().pictureBox().picture().pixelColor(228, 179), QColor(Qt::white));
        QCOMPARE(m_window->diagnosisPage().pictureBox().picture().pixelColor(690, 179), QColor(Qt::white));
        QVERIFY(m_window->diagnosisPage().pictureBox().composite().latest().isEmpty());
        QVERIFY(m_window->diagnosisPage().pictureBox().composite().earlier().isEmpty());

        // A grab lists the picture and places it alone.
        const QString blue = writeGrabbedFile(Qt::blue);
        // Stands in for the video: like a real grab it adds the file to the image list and returns
        // the path, which the page then places.
        m_window->diagnosisPage().saving().setGrab([this, blue] {
            m_window->diagnosisPage().imageList().addPicture(blue);
            return blue;
        });
        typeInto(page<QLineEdit>("姓名编辑框"), u"李四"_s);
        save({QDate(2018, 6, 16), "李四"});
        WindowInput::press(page<QPushButton>("新建按钮"), Qt::RightButton);
        WindowInput::release(page<QPushButton>("新建按钮"), Qt::RightButton);
        QCOMPARE(m_save->text(), u"记录备案"_s);
        // Red and green were dropped straight onto the canvas and never listed, so the grabbed
        // picture is the single entry.
        QCOMPARE(page<QListWidget>("截图超级列表框")->count(), 1);
        // A lone picture sits in the middle, so x 459 is blue while x 100 stays white.
        QCOMPARE(m_window->diagnosisPage().pictureBox().picture().pixelColor(459, 179), QColor(Qt::blue));
        QCOMPARE(m_window->diagnosisPage().pictureBox().picture().pixelColor(100, 179), QColor(Qt::white));
        QCOMPARE(page<QLabel>("提示透明标签")->text(),
                 u"如果对所采集的图像位置不满意，可点击<采集区域>按钮重新设置。"_s);
        QCOMPARE(m_window->focusWidget(), page<QWidget>("姓名编辑框"));
        // The next picture placed stands beside the grabbed one.
        WindowInput::dropFiles(canvas, {red}, QPoint(350, 90));
        // With a second picture the grabbed one moves from the middle to the left half, and the
        // dropped one takes the right.
        QCOMPARE(m_window->diagnosisPage().pictureBox().picture().pixelColor(228, 179), QColor(Qt::blue));
        QCOMPARE(m_window->diagnosisPage().pictureBox().picture().pixelColor(690, 179), QColor(Qt::red));
    }
};

// The test class with its Q_OBJECT macro is declared in this source file, so the moc output must
// be included after it; without that the test slots would have no meta-object code.
GUI_TEST_MAIN(TestSaving)
#include "tst_saving.moc"
