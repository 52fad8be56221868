#include "GuiTestCase.h"
#include "SampleDatabase.h"
#include "StoreTestSupport.h"

#include "core/login/PasswordStore.h"
#include "core/search/RecordSearch.h"
#include "core/settings/Settings.h"
#include "core/store/SqliteConnection.h"
#include "core/store/StoreTexts.h"
#include "gui/platform/FileDialog.h"
#include "gui/platform/MessageBox.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

// The database files the physician meets on the 登录 and 记录 pages: what 新建 may replace,
// which file a login opens, and what the user is told when a file cannot be used.

namespace
{

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

void click(QWidget *control)
{
    clickAt(control);
}

void click(const QWidget &window, const char *name)
{
    click(control<QWidget>(window, name));
}

// Answers the next modal window that `matches` as soon as it is open. A modal window that
// does not match is left to its own answer; when none matching opens within the time,
// the open one is closed so that the test goes on, and `missed` is set.
void whenOpen(std::function<bool(QWidget &)> matches, std::function<void(QWidget &)> answer, bool *missed,
              std::shared_ptr<QElapsedTimer> since = {})
{
    if (!since) {
        since = std::make_shared<QElapsedTimer>();
        since->start();
    }
    QTimer::singleShot(20, [=] {
        QWidget *open = QApplication::activeModalWidget();
        if (open && open->isVisible() && matches(*open)) {
            answer(*open);
            return;
        }
        if (since->elapsed() > 5000) {
            if (missed)
                *missed = true;
            if (auto *dialog = qobject_cast<QDialog *>(open))
                dialog->reject();
            if (!open)
                return;
        }
        whenOpen(matches, answer, missed, since);
    });
}

bool isFileDialog(QWidget &window)
{
    return qobject_cast<QFileDialog *>(&window);
}

bool isQuestion(QWidget &window)
{
    return qobject_cast<QMessageBox *>(&window);
}

bool isFirstPasswordDialog(QWidget &window)
{
    return window.objectName() == u"是否设置软件登录密码"_s;
}

// Types a name into the open save dialog and presses Enter, as the user does.
void typeName(QWidget &dialog, const QString &name)
{
    auto *nameBox = dialog.findChild<QLineEdit *>(u"fileNameEdit"_s);
    nameBox->setFocus();
    nameBox->clear();
    QTest::keyClicks(nameBox, name);
    QTest::keyClick(nameBox, Qt::Key_Return);
}

void pressButton(QWidget &box, QMessageBox::StandardButton which)
{
    click(static_cast<QMessageBox &>(box).button(which));
}

QString makeCareer(const ScratchMachine &machine)
{
    const QString path = machine.path(u"documents/career.edb"_s);
    ExaminationDatabase::create(path);
    ExaminationDatabase database;
    database.open(path);
    ExaminationStore(database).save(examinationOn(QDate(2018, 6, 16), u"张三"_s));
    return path;
}

int recordsIn(const QString &path)
{
    ExaminationDatabase database;
    if (database.open(path) != ExaminationDatabase::OpenResult::Opened)
        return -1;
    return ExaminationStore(database).recordCount();
}

// Another program changes the open file behind the workstation's back.
void changeBehindTheBack(const QString &path, const QString &sql)
{
    SqliteConnection other;
    QVERIFY(other.open(path, SqliteConnection::Mode::ReadWrite));
    other.execute(sql);
}

// Another program deletes the examination at `key` as the store does: its rows go and the
// key is recorded as a gap, so that the items after it move up one position.
void removeBehindTheBack(const QString &path, int key)
{
    const QString item = u"(SELECT 记录 FROM 项目树 WHERE 项目索引 = %1)"_s.arg(key);
    changeBehindTheBack(
        path, u"DELETE FROM 检查图象 WHERE 记录 = %1; DELETE FROM 检查内容 WHERE 记录 = %1; "
              "DELETE FROM 项目树 WHERE 项目索引 = %2; INSERT INTO 空位 (起, 止) VALUES (%2, %2)"_s.arg(item)
                  .arg(key));
}

} // namespace

class TestDatabaseFiles : public GuiTestCase
{
    Q_OBJECT

private:
    static void logInToSample(ScratchMachine &machine, std::unique_ptr<MainWindow> &window)
    {
        makeSampleDatabase(machine);
        window = machine.startMainWindow();
        click(*window, "确定登录按钮");
        QVERIFY(loggedIn(*window));
        clickPage(*window, MainWindow::Records);
        MessageBox::clearShownMessages();
    }

    static QModelIndex examinationEntry(QTreeView *tree, int year, int month, int exam)
    {
        QModelIndex entry = tree->model()->index(year, 0);
        tree->setExpanded(entry, true);
        entry = tree->model()->index(month, 0, entry);
        tree->setExpanded(entry, true);
        return tree->model()->index(exam, 0, entry);
    }

    static void clickEntry(QTreeView *tree, const QModelIndex &entry, Qt::MouseButton button = Qt::LeftButton)
    {
        tree->scrollTo(entry);
        clickAt(tree->viewport(), button, tree->visualRect(entry).center());
    }

private slots:
    // 新建 with "career" typed while career.edb exists: the dialog itself asks about
    // career.edb; 否 keeps every examination, 是 replaces the file with an empty database
    // made beside it and moved into place.
    void newReplacesAnExistingDatabaseOnlyAfterYes()
    {
        ScratchMachine &machine = *m_machine;
        const QString career = makeCareer(machine);
        Settings(machine.runDir()).setText(Keys::databasePath, career);
        const QByteArray before = contents(career);
        const auto window = start();
        FileDialog::setTestMode(false);

        bool missed = false;
        QString asked;
        whenOpen(
            isFileDialog,
            [&](QWidget &dialog) {
                whenOpen(
                    isQuestion,
                    [&](QWidget &question) {
                        asked = static_cast<QMessageBox &>(question).text();
                        pressButton(question, QMessageBox::No);
                        // Back in the dialog, the user gives up.
                        whenOpen(
                            isFileDialog, [](QWidget &d) { static_cast<QDialog &>(d).reject(); }, &missed);
                    },
                    &missed);
                typeName(dialog, u"career"_s);
            },
            &missed);
        click(*window, "新建数据库按钮");
        QVERIFY(!missed);
        QVERIFY2(asked.contains(u"career.edb"_s), qPrintable(asked));
        QCOMPARE(contents(career), before);
        QCOMPARE(Settings(machine.runDir()).text(Keys::databasePath), career);

        bool passwordOffered = false;
        whenOpen(
            isFileDialog,
            [&](QWidget &dialog) {
                whenOpen(
                    isQuestion,
                    [&](QWidget &question) {
                        pressButton(question, QMessageBox::Yes);
                        whenOpen(
                            isFirstPasswordDialog,
                            [&](QWidget &d) {
                                passwordOffered = true;
                                static_cast<QDialog &>(d).accept();
                            },
                            &missed);
                    },
                    &missed);
                typeName(dialog, u"career"_s);
            },
            &missed);
        click(*window, "新建数据库按钮");
        QVERIFY(!missed);
        QVERIFY(passwordOffered);
        QCOMPARE(control<QLineEdit>(*window, "数据库编辑框")->text(), career);
        QCOMPARE(recordsIn(career), 0);
        QCOMPARE(filesIn(machine.path(u"documents"_s)), QStringList{u"career.edb"_s});
    }

    // The dialogs show the filter's text once, without the pattern repeated after it.
    void fileDialogsShowTheFilterOnce()
    {
        const auto window = start();
        FileDialog::setTestMode(false);
        for (const char *button : {"新建数据库按钮", "浏览数据库按钮"}) {
            QStringList filters;
            bool missed = false;
            whenOpen(
                isFileDialog,
                [&](QWidget &dialog) {
                    const auto *types = dialog.findChild<QComboBox *>(u"fileTypeCombo"_s);
                    for (int i = 0; i < types->count(); ++i)
                        filters << types->itemText(i);
                    static_cast<QDialog &>(dialog).reject();
                },
                &missed);
            click(*window, button);
            QVERIFY(!missed);
            QCOMPARE(filters, QStringList{u"数据库文件（*.edb）"_s});
        }
    }

    // A stored password that was not typed does not let 新建 offer to replace it.
    void newOffersTheFirstPasswordOnlyWhenNoneIsStored()
    {
        ScratchMachine &machine = *m_machine;
        Settings settings(machine.runDir());
        PasswordStore(settings).set(u"secret"_s);
        const QString stored = settings.text(Keys::password);
        const auto window = start();
        QVERIFY(control<QWidget>(*window, "新建数据库按钮")->isVisible()); // no database chosen yet

        bool offered = false;
        whenOpen(
            isFirstPasswordDialog,
            [&](QWidget &d) {
                offered = true;
                static_cast<QDialog &>(d).reject();
            },
            nullptr);
        FileDialog::setNextFileName(machine.path(u"documents/2020.edb"_s));
        click(*window, "新建数据库按钮");
        QTest::qWait(100);
        QVERIFY(!offered);
        QCOMPARE(Settings(machine.runDir()).text(Keys::password), stored);
        QVERIFY(QFile::exists(machine.path(u"documents/2020.edb"_s)));
    }

    // A name is taken to have the extension only when it ends in ".edb".
    void newGivesEdbToANameWithAPoint()
    {
        ScratchMachine &machine = *m_machine;
        const auto window = start();
        whenOpen(
            isFirstPasswordDialog, [](QWidget &d) { static_cast<QDialog &>(d).accept(); }, nullptr);
        FileDialog::setNextFileName(machine.path(u"documents/2018.01"_s));
        click(*window, "新建数据库按钮");
        QCOMPARE(control<QLineEdit>(*window, "数据库编辑框")->text(),
                 machine.path(u"documents/2018.01.edb"_s));
        QCOMPARE(filesIn(machine.path(u"documents"_s)), QStringList{u"2018.01.edb"_s});
    }

    // The path the 登录 page shows, at start-up and once the password is typed, is the file
    // that 登录 opens.
    void shownPathIsTheOpenedFile()
    {
        ScratchMachine &machine = *m_machine;
        const QString path = makeCareer(machine);
        Settings settings(machine.runDir());
        PasswordStore(settings).set(u"secret"_s);
        settings.setText(Keys::databasePath, machine.path(u"documents/career"_s)); // stored without ".edb"
        const auto window = start();
        auto *box = control<QLineEdit>(*window, "数据库编辑框");
        QCOMPARE(box->text(), path);

        box->clear();
        auto *password = control<QLineEdit>(*window, "登陆码编辑框");
        click(password);
        QTest::keyClicks(password, u"secret"_s);
        QTRY_VERIFY_WITH_TIMEOUT(box->isVisible(), 5000);
        QCOMPARE(box->text(), path);
        click(*window, "确定登录按钮");
        QCOMPARE(MessageBox::shownMessages(), QStringList());
        QVERIFY(loggedIn(*window));
    }

    // Another program's SQLite file in write-ahead-log mode, with changes still in its log,
    // is refused with nothing made beside it and not a byte changed.
    void foreignWalFileIsRefusedWithNothingBesideIt()
    {
        ScratchMachine &machine = *m_machine;
        const QString folder = machine.path(u"documents/foreign"_s);
        QDir().mkpath(folder);
        const QString path = QDir(folder).filePath(u"other.edb"_s);
        {
            SqliteConnection writer;
            QVERIFY(writer.open(machine.path(u"documents/live.db"_s), SqliteConnection::Mode::Create));
            writer.execute(u"PRAGMA journal_mode = WAL"_s);
            writer.execute(u"PRAGMA wal_autocheckpoint = 0"_s);
            writer.execute(u"CREATE TABLE patients (name TEXT)"_s);
            writer.execute(u"INSERT INTO patients VALUES ('张三')"_s);
            // A copy of the file and its log while the other program runs.
            QVERIFY(QFile::copy(machine.path(u"documents/live.db"_s), path));
            QVERIFY(QFile::copy(machine.path(u"documents/live.db-wal"_s), path + u"-wal"_s));
        }
        QVERIFY(QFileInfo(path + u"-wal"_s).size() > 0);
        const QByteArray file = contents(path);
        const QByteArray log = contents(path + u"-wal"_s);
        Settings(machine.runDir()).setText(Keys::databasePath, path);
        const auto window = start();

        click(*window, "确定登录按钮");
        QCOMPARE(MessageBox::shownMessages(), QStringList{u"提示|"_s + StoreTexts::databaseRefused});
        QVERIFY(!loggedIn(*window));
        QCOMPARE(filesIn(folder), (QStringList{u"other.edb"_s, u"other.edb-wal"_s}));
        QCOMPARE(contents(path), file);
        QCOMPARE(contents(path + u"-wal"_s), log);
        QCOMPARE(filesIn(machine.path(u"temp"_s)).filter(u"检查"_s), QStringList());
    }

    // An upgrade that cannot make its sort database says so and why, and leaves the file.
    void failedUpgradeSaysWhyAndLeavesTheFile()
    {
        ScratchMachine &machine = *m_machine;
        const QString path = machine.path(u"documents/older.edb"_s);
        createOlderLayout(path,
                          {{0, -1, u"2016年"_s, 4, {}, {}, {}},
                           {1, 0, u"3月"_s, 4, {}, {}, {}},
                           {2, 1, u"8—张三"_s, 0, u"张三"_s, u"内科"_s, u"东城区"_s}},
                          false);
        const QByteArray before = contents(path);
        Settings(machine.runDir()).setText(Keys::databasePath, path);
        // Something of that name that is no file stands where the sort database goes.
        QVERIFY(QDir().mkpath(machine.path(u"run/排序库.edb"_s)));
        auto window = machine.startMainWindow();

        MessageBox::setNextAnswer(true);
        click(*window, "确定登录按钮");
        const QStringList shown = MessageBox::shownMessages();
        QCOMPARE(shown.size(), 2);
        QVERIFY2(shown.at(1).startsWith(u"提示|数据库升级失败"_s), qPrintable(shown.at(1)));
        QVERIFY2(shown.at(1).contains(u"排序库"_s), qPrintable(shown.at(1)));
        QVERIFY(!loggedIn(*window));
        // Opening the file marks it for the write-ahead log in its header; every page
        // after the header is as it was.
        QCOMPARE(contents(path).mid(100), before.mid(100));
        QCOMPARE(filesIn(machine.path(u"documents"_s)), QStringList{u"older.edb"_s});
        ExaminationDatabase reopened;
        QCOMPARE(reopened.open(path), ExaminationDatabase::OpenResult::Opened);
        QVERIFY(reopened.needsUpgrade());
        window.reset();
        QVERIFY(QFileInfo(machine.path(u"run/排序库.edb"_s)).isDir()); // not ours: left as it was
    }

    // A records tree that cannot be read refuses the login instead of showing an empty tree.
    void unreadableTreeRefusesTheLogin()
    {
        ScratchMachine &machine = *m_machine;
        const QString path = machine.path(u"documents/broken.edb"_s);
        ExaminationDatabase::create(path);
        const QString longName = u"甲"_s.repeated(4000);
        {
            ExaminationDatabase database;
            database.open(path);
            ExaminationStore(database).save(examinationOn(QDate(2018, 6, 16), longName));
        }
        // Break the chains of pages that hold the long texts; the table pages stay whole.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        const int pageSize = 4096;
        const QByteArray piece = longName.toUtf8().mid(0, 60);
        int broken = 0;
        for (int page = 1; page * pageSize < bytes.size(); ++page) {
            const QByteArray body = bytes.mid(page * pageSize + 4, 64);
            if (body.contains(piece.mid(0, 30)) || body.contains(piece.mid(1, 30)) ||
                body.contains(piece.mid(2, 30))) {
                bytes.replace(page * pageSize, 4, QByteArray("\x7F\xFF\xFF\xF0", 4));
                ++broken;
            }
        }
        QVERIFY(broken > 0);
        file.seek(0);
        file.write(bytes);
        file.close();
        Settings(machine.runDir()).setText(Keys::databasePath, path);
        const auto window = start();

        click(*window, "确定登录按钮");
        QCOMPARE(MessageBox::shownMessages(), QStringList{u"提示|"_s + StoreTexts::treeUnreadable});
        QVERIFY(!loggedIn(*window));
        QVERIFY(!window->database().isOpen());
    }

    // A record that cannot be read shows empty values, not the patient shown before.
    void unreadableRecordShowsEmptyValues()
    {
        ScratchMachine &machine = *m_machine;
        std::unique_ptr<MainWindow> window;
        logInToSample(machine, window);
        auto *tree = control<QTreeView>(*window, "树型框1");
        auto *name = control<QLineEdit>(*window, "姓名记录编辑框");
        clickEntry(tree, examinationEntry(tree, 0, 0, 0));
        QCOMPARE(name->text(), u"张一"_s);

        changeBehindTheBack(
            window->database().path(),
            u"DELETE FROM 检查内容 WHERE 记录 = (SELECT 记录 FROM 项目树 WHERE 项目名称 = '10—王十')"_s);
        clickEntry(tree, examinationEntry(tree, 0, 0, 1));
        for (const char *box : {"姓名记录编辑框", "性别记录编辑框", "年龄记录编辑框", "送检医师记录编辑框",
                                "检查医师记录编辑框"})
            QCOMPARE(control<QLineEdit>(*window, box)->text(), QString());
        QCOMPARE(control<QPlainTextEdit>(*window, "描述记录编辑框")->toPlainText(), QString());
    }

    // Another program removed 10—王十 (position 3): the position now holds 16—李十六, while the
    // tree still shows 王十 there. Choosing the entry shows nobody and reads the tree again.
    void entryThatMovedIsNotShown()
    {
        ScratchMachine &machine = *m_machine;
        std::unique_ptr<MainWindow> window;
        logInToSample(machine, window);
        auto *tree = control<QTreeView>(*window, "树型框1");
        clickEntry(tree, examinationEntry(tree, 0, 0, 0));
        removeBehindTheBack(window->database().path(), 3);

        clickEntry(tree, examinationEntry(tree, 0, 0, 1));
        QCOMPARE(MessageBox::shownMessages(), QStringList{u"提示|"_s + StoreTexts::treeOutOfStep});
        QCOMPARE(control<QLineEdit>(*window, "姓名记录编辑框")->text(), QString());
        tree->expand(tree->model()->index(0, 0));
        const QModelIndex month = tree->model()->index(0, 0, tree->model()->index(0, 0));
        QCOMPARE(tree->model()->rowCount(month), 2);
        QCOMPARE(tree->model()->index(1, 0, month).data().toString(), u"16—李十六"_s);
    }

    // The menu was opened on 10—王十; before 删除此项 another program removed it. The delete
    // removes nobody (not 李十六, who now sits at that position) and reads the tree again.
    void deleteOfAnEntryThatMovedRemovesNobody()
    {
        ScratchMachine &machine = *m_machine;
        std::unique_ptr<MainWindow> window;
        logInToSample(machine, window);
        auto *tree = control<QTreeView>(*window, "树型框1");
        clickEntry(tree, examinationEntry(tree, 0, 0, 1), Qt::RightButton);
        auto *menu = window->findChild<QMenu *>(u"树形框右键"_s);
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(control<QLineEdit>(*window, "姓名记录编辑框")->text(), u"王十"_s);
        removeBehindTheBack(window->database().path(), 3);

        QAction *remove = menu->actions().at(4);
        QCOMPARE(remove->text(), u"删除此项"_s);
        clickAt(menu, Qt::LeftButton, menu->actionGeometry(remove).center());
        // The question names the patient the menu was opened on, not whoever sits there now.
        const QStringList messages = MessageBox::shownMessages();
        QCOMPARE(messages.size(), 2);
        QVERIFY2(messages.at(0).startsWith(StoreTexts::deleteQuestionTitle + u"|此操作将会删除王十"_s),
                 qPrintable(messages.at(0)));
        QCOMPARE(messages.at(1), u"提示|"_s + StoreTexts::deleteOutOfStep);
        const auto rows = ExaminationStore(window->database()).treeRows();
        QCOMPARE(rows.size(), 10);
        QCOMPARE(rows.at(3).name, u"16—李十六"_s);
        QCOMPARE(tree->model()->rowCount(), 2);
    }

    // Another program removed 10—王十, before 16—李十六: every later position moved up one.
    // The tree still shows 李十六 where she stood, and what is done from her entry is done to
    // her: shown, counted, deleted; the entry that now stands at her old position is left alone.
    void actionsOnAnEntryAfterAMovedOneReachItsPatient()
    {
        ScratchMachine &machine = *m_machine;
        std::unique_ptr<MainWindow> window;
        logInToSample(machine, window);
        auto *tree = control<QTreeView>(*window, "树型框1");
        clickEntry(tree, examinationEntry(tree, 0, 0, 0));
        removeBehindTheBack(window->database().path(), 3);

        const QModelIndex moved = examinationEntry(tree, 0, 0, 2);
        QCOMPARE(moved.data().toString(), u"16—李十六"_s);
        clickEntry(tree, moved);
        QCOMPARE(control<QLineEdit>(*window, "姓名记录编辑框")->text(), u"李十六"_s);
        QCOMPARE(MessageBox::shownMessages(), QStringList());

        auto *menu = window->findChild<QMenu *>(u"树形框右键"_s);
        clickEntry(tree, moved, Qt::RightButton);
        QTRY_VERIFY(menu->isVisible());
        QAction *dayCount = menu->actions().at(0);
        clickAt(menu, Qt::LeftButton, menu->actionGeometry(dayCount).center());
        QCOMPARE(MessageBox::shownMessages(), QStringList{u"提示|此日人数为：1"_s});
        MessageBox::clearShownMessages();

        clickEntry(tree, moved, Qt::RightButton);
        QTRY_VERIFY(menu->isVisible());
        QAction *remove = menu->actions().at(4);
        clickAt(menu, Qt::LeftButton, menu->actionGeometry(remove).center());
        const QStringList messages = MessageBox::shownMessages();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.at(0).startsWith(StoreTexts::deleteQuestionTitle + u"|此操作将会删除李十六"_s),
                 qPrintable(messages.at(0)));
        QStringList names;
        for (const ItemRow &row : ExaminationStore(window->database()).treeRows())
            names << row.name;
        QCOMPARE(names, (QStringList{u"2018年"_s, u"3月"_s, u"1—张一"_s, u"4月"_s, u"2—赵甲"_s, u"2—钱乙"_s,
                                     u"2019年"_s, u"1月"_s, u"5—孙丙"_s}));
        // The tree is the file's again.
        QCOMPARE(tree->model()->rowCount(tree->model()->index(0, 0)), 2);
    }

    // The record panel shows 10—王十; another program removes her before 打印 is pressed. The
    // print reads her again, finds her gone and says so: nothing is printed, nobody else shown.
    void printOfAnExaminationRemovedMeanwhileSaysSo()
    {
        ScratchMachine &machine = *m_machine;
        std::unique_ptr<MainWindow> window;
        logInToSample(machine, window);
        auto *tree = control<QTreeView>(*window, "树型框1");
        clickEntry(tree, examinationEntry(tree, 0, 0, 1));
        QCOMPARE(control<QLineEdit>(*window, "姓名记录编辑框")->text(), u"王十"_s);
        removeBehindTheBack(window->database().path(), 3);

        click(*window, "打印记录报告按钮");
        QCOMPARE(MessageBox::shownMessages(), QStringList{u"提示|"_s + StoreTexts::treeOutOfStep});
        QCOMPARE(control<QLineEdit>(*window, "姓名记录编辑框")->text(), QString());
    }

    // Results found before another program removed 10—王十: the one of 16—李十六 still shows
    // her; the one of 王十 shows nobody and says the tree was out of step.
    void searchResultsReachTheirPatientAfterPositionsMoved()
    {
        ScratchMachine &machine = *m_machine;
        std::unique_ptr<MainWindow> window;
        logInToSample(machine, window);
        auto *results = control<QTreeWidget>(*window, "搜索结果超级列表框");
        control<QLineEdit>(*window, "搜姓名编辑框")->setText(u"十"_s);
        click(*window, "搜索按钮");
        QCOMPARE(results->topLevelItemCount(), 2);
        removeBehindTheBack(window->database().path(), 3);

        clickAt(results->viewport(), Qt::LeftButton,
                results->visualItemRect(results->topLevelItem(1)).center());
        QCOMPARE(control<QLineEdit>(*window, "姓名记录编辑框")->text(), u"李十六"_s);
        QCOMPARE(control<QTreeView>(*window, "树型框1")->currentIndex().data().toString(), u"16—李十六"_s);
        QCOMPARE(MessageBox::shownMessages(), QStringList());

        clickAt(results->viewport(), Qt::LeftButton,
                results->visualItemRect(results->topLevelItem(0)).center());
        QCOMPARE(MessageBox::shownMessages(), QStringList{u"提示|"_s + StoreTexts::treeOutOfStep});
        QCOMPARE(control<QLineEdit>(*window, "姓名记录编辑框")->text(), QString());
    }

    // A count that cannot be made says so instead of a count of 0.
    void failedCountSaysSo()
    {
        ScratchMachine &machine = *m_machine;
        std::unique_ptr<MainWindow> window;
        logInToSample(machine, window);
        auto *tree = control<QTreeView>(*window, "树型框1");
        const QModelIndex entry = examinationEntry(tree, 0, 0, 0);
        clickEntry(tree, entry);
        changeBehindTheBack(window->database().path(), u"ALTER TABLE 项目树 RENAME TO 别的表"_s);
        MessageBox::clearShownMessages();

        clickEntry(tree, entry, Qt::RightButton);
        auto *menu = window->findChild<QMenu *>(u"树形框右键"_s);
        QTRY_VERIFY(menu->isVisible());
        QAction *dayCount = menu->actions().at(0);
        QCOMPARE(dayCount->text(), u"统计此日人数"_s);
        clickAt(menu, Qt::LeftButton, menu->actionGeometry(dayCount).center());
        QCOMPARE(MessageBox::shownMessages(), QStringList{u"提示|"_s + StoreTexts::countFailed});
    }

    // A keyword longer than SQLite takes is refused before the search; a search that
    // fails says so instead of listing nobody.
    void searchThatCannotRunSaysSo()
    {
        ScratchMachine &machine = *m_machine;
        std::unique_ptr<MainWindow> window;
        logInToSample(machine, window);
        auto *keyword = control<QLineEdit>(*window, "关键字编辑框");
        auto *results = control<QTreeWidget>(*window, "搜索结果超级列表框");

        // With a letter the keyword is a LIKE pattern; each "%" doubles in it.
        keyword->setText(u"a"_s + u"%"_s.repeated(30000));
        click(*window, "搜索按钮");
        QCOMPARE(MessageBox::shownMessages(), QStringList{u"提示|"_s + RecordSearch::keywordTooLong});
        QCOMPARE(results->topLevelItemCount(), 0);
        QCOMPARE(control<QPushButton>(*window, "搜索按钮")->text(), u"搜索"_s);

        MessageBox::clearShownMessages();
        keyword->setText(u"张"_s);
        changeBehindTheBack(window->database().path(), u"ALTER TABLE 检查内容 RENAME TO 别的表"_s);
        click(*window, "搜索按钮");
        QCOMPARE(MessageBox::shownMessages(), QStringList{u"提示|"_s + RecordSearch::searchFailed});
        QCOMPARE(results->topLevelItemCount(), 0);
    }

    // A file written by a version without the keyword index gets it at the login; the keyword
    // search then reads it and finds what the texts hold.
    void loginIndexesAFileWithoutTheKeywordIndex()
    {
        ScratchMachine &machine = *m_machine;
        const QString path = makeSampleDatabase(machine);
        changeBehindTheBack(path, u"DROP TABLE 检索词; DROP INDEX 项目树_记录; DROP INDEX 检查内容_结果"_s);
        auto window = machine.startMainWindow();
        click(*window, "确定登录按钮");
        QVERIFY(loggedIn(*window));
        QVERIFY(MessageBox::shownMessages().isEmpty());
        QVERIFY(window->database().keywordIndexReady());

        clickPage(*window, MainWindow::Records);
        auto *keyword = control<QLineEdit>(*window, "关键字编辑框");
        auto *results = control<QTreeWidget>(*window, "搜索结果超级列表框");
        for (const auto &[typed, found] : {std::pair{u"脂肪"_s, 1}, std::pair{u"胆囊"_s, 6},
                                           std::pair{u"50%_A"_s, 1}, std::pair{u"无此"_s, 0}}) {
            MessageBox::clearShownMessages();
            keyword->setText(typed);
            click(*window, "搜索按钮");
            QCOMPARE(results->topLevelItemCount(), found);
        }
    }

    // What a start-up reads from the settings file and puts right there.
    void startUpPutsTheSettingsFileRight()
    {
        ScratchMachine &machine = *m_machine;
        QByteArray settings("[set]\r\njtqzb=99999999999\r\njtqkd=300\r\nztdx=500\r\nbgdbt=\x80"
                            "100\r\n");
        QFile file(QDir(machine.runDir()).filePath(u"set.dll"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(settings);
        file.close();
        // Writes cut off by the end of an earlier run.
        for (const char *leftover : {"set.dll.a1B2c3", "set.dll.ZZZZZZ"})
            QFile(QDir(machine.runDir()).filePath(QString::fromUtf8(leftover))).open(QIODevice::WriteOnly);
        QFile(QDir(machine.runDir()).filePath(u"set.dll.bak"_s)).open(QIODevice::WriteOnly);

        const auto window = start();
        QCOMPARE(control<QLineEdit>(*window, "报告单标题编辑框")->text(), u"€100"_s);
        // The region keeps its smallest size inside the area: 15 pixels wide at the right edge.
        QCOMPARE(control<QWidget>(*window, "左标签")->x(), 443 + 6);
        QCOMPARE(control<QWidget>(*window, "右标签")->x(), 443 + 15 + 11);
        QCOMPARE(window->preferences().fontSize(), 72);
        const Settings written(machine.runDir());
        QCOMPARE(written.text(Keys::regionLeft), u"443"_s);
        QCOMPARE(written.text(Keys::regionWidth), u"15"_s);
        QCOMPARE(written.text(Keys::fontSize), u"72"_s);
        QVERIFY(contents(QDir(machine.runDir()).filePath(u"set.dll"_s))
                    .contains("bgdbt=\x80"
                              "100"));
        QCOMPARE(QDir(machine.runDir()).entryList({u"set.dll*"_s}, QDir::Files, QDir::Name),
                 (QStringList{u"set.dll"_s, u"set.dll.bak"_s}));
    }
};

GUI_TEST_MAIN(TestDatabaseFiles)
#include "tst_databasefiles.moc"
