/*
 * Changes lists, report options and the database path through the window's controls and checks
 * that the widgets, the preferences and the settings file agree afterwards. Each test starts its
 * own window, some with a prepared settings text. The three list helpers go through press(), which
 * empties the message log, types a name, picks an operation, clicks the button and returns the
 * messages of that one press. File contents are compared as whole texts, so section order, key
 * order and emptied keys matter too.
 */
#include "GuiTestCase.h"

#include "core/settings/Settings.h"
#include "core/settings/SettingsName.h"
#include "core/settings/SettingsTexts.h"
#include "gui/platform/FileDialog.h"
#include "gui/platform/MessageBox.h"

#include "UnwritableFolder.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace
{
// Logged messages have a title, a bar and then the text, so a test puts one of these two in front
// of the text it expects.
const QString hint = u"提示|"_s;
const QString success = u"操作成功|"_s;
} // namespace

// The lists and report options of the 设置 page, through its controls.
class TestSettingsPage : public GuiTestCase
{
    Q_OBJECT

private:
    QComboBox *box(const char *name) const { return control<QComboBox>(*m_window, name); }
    void click(const char *button) const { clickAt(control<QPushButton>(*m_window, button)); }

    // Item texts in row order, so comparisons also check where a new name was placed.
    static QStringList items(const QComboBox *box)
    {
        QStringList names;
        for (int i = 0; i < box->count(); ++i)
            names.append(box->itemText(i));
        return names;
    }

    static void choose(QComboBox *box, int row)
    {
        // The popup is opened first so that the row has a place on screen to click. Choosing this
        // way also emits activated(), which setCurrentIndex() does not.
        box->showPopup();

        QAbstractItemView *view = box->view();
        // Items may be wider than a narrow box's list: click in the middle of what is seen.
        const QRect item = view->visualRect(view->model()->index(row, 0));
        clickAt(view->viewport(), Qt::LeftButton, QPoint(view->viewport()->width() / 2, item.center().y()));
    }

    // Replaces the text of an editable box as a user does: select all, then the input method
    // commits the new text.
    static void type(QComboBox *box, const QString &text)
    {
        QLineEdit *edit = box->lineEdit();
        clickAt(edit);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        // Chinese text has no single key to press, so it arrives as an input method commit.
        // sendEvent() delivers it before returning and does not take ownership, so the event can
        // live on the stack.
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(edit, &commit);
    }

    // One press of a 确定 button: the name typed, the operation chosen, the answer shown.
    QStringList press(const char *nameBox, const char *operationBox, int operation, const char *button,
                      const QString &name) const
    {
        // Emptied first, so the returned list holds the answer to this press and nothing from
        // earlier ones.
        MessageBox::clearShownMessages();
        type(box(nameBox), name);
        // A negative operation leaves the operation box untouched, which eachListStartsOnAdding()
        // uses to test the choice the page starts with.
        if (operation >= 0)
            choose(box(operationBox), operation);
        click(button);
        return MessageBox::shownMessages();
    }

    // In this helper and the next two, operation 0 adds the name and 1 deletes it; the numbers are
    // rows of the operation box.
    QStringList physician(int operation, const QString &name) const
    {
        return press("检查医师设置组合框", "名单增删组合框", operation, "检查医师增删按钮", name);
    }
    QStringList department(int operation, const QString &name) const
    {
        return press("送检科室设置组合框", "送检科室操作组合框", operation, "送检科室操作按钮", name);
    }
    // Works on the department chosen in 送检医师所在科组合框, so a test has to choose one first; otherwise
    // the answer is 请选择一个科室。
    QStringList referring(int operation, const QString &name) const
    {
        return press("送检医师设置组合框", "送检医师操作组合框", operation, "送检医师操作按钮", name);
    }

private slots:
    void examiningPhysicians()
    {
        startOnPage(MainWindow::Setup);
        QComboBox *diagnosisBox = box("检查医师组合框");
        // Two spaces count as no name at all.
        QCOMPARE(physician(0, u"  "_s), QStringList{hint + u"请指定具体名单再操作。"_s});
        QCOMPARE(physician(0, u"张三"_s), QStringList{success + u"此名单已加入检查医师列表中。"_s});
        // Spaces inside a name are dropped: 王 五 is stored as 王五, which makes the next press a
        // duplicate.
        QCOMPARE(physician(0, u"王 五"_s), QStringList{success + u"此名单已加入检查医师列表中。"_s});
        QCOMPARE(physician(0, u"王五"_s), QStringList{hint + u"此名单已存在于列表中，无需添加。"_s});
        QCOMPARE(physician(0, u"赵六"_s), QStringList{success + u"此名单已加入检查医师列表中。"_s});
        // The names share one key, and each is followed by §, the last one included. The refused
        // duplicate leaves no trace.
        QCOMPARE(m_machine->readSettings(), u"[jcys]\r\njcysxm=张三§王五§赵六§\r\n"_s);
        for (QComboBox *shown : {box("检查医师设置组合框"), diagnosisBox})
            QCOMPARE(items(shown), (QStringList{u"张三"_s, u"王五"_s, u"赵六"_s}));
        // The 诊断 page gains names without choosing one.
        QCOMPARE(diagnosisBox->currentIndex(), -1);
        QVERIFY(diagnosisBox->currentText().isEmpty());

        // Deleting the middle name keeps the order of the other two. A second delete finds nothing
        // and says so.
        QCOMPARE(physician(1, u"王五"_s), QStringList{success + u"此名单已从列表中删除。"_s});
        QCOMPARE(physician(1, u"王五"_s), QStringList{hint + u"此名单并不在列表中，无需删除。"_s});
        QCOMPARE(m_machine->readSettings(), u"[jcys]\r\njcysxm=张三§赵六§\r\n"_s);
        for (QComboBox *shown : {box("检查医师设置组合框"), diagnosisBox})
            QCOMPARE(items(shown), (QStringList{u"张三"_s, u"赵六"_s}));
        QCOMPARE(m_window->preferences().physicians(), (QStringList{u"张三"_s, u"赵六"_s}));
    }

    void departmentsAndTheirPhysicians()
    {
        startOnPage(MainWindow::Setup);
        QComboBox *diagnosisDepartment = box("送检科室组合框");
        QComboBox *exportBox = box("导出科组合框");
        // A blank department gets no message, unlike a blank physician name.
        QCOMPARE(department(0, u" "_s), QStringList{});
        QCOMPARE(department(0, u"外科"_s), QStringList{success + u"此科室已加入送检科室列表中。"_s});
        QCOMPARE(department(0, u"内 科"_s), QStringList{success + u"此科室已加入送检科室列表中。"_s});
        QCOMPARE(department(0, u"内科"_s), QStringList{hint + u"此科室已存在于送检科室列表中，无需添加。"_s});
        for (QComboBox *shown : {diagnosisDepartment, box("送检科室设置组合框"), box("送检医师所在科组合框")})
            QCOMPARE(items(shown), (QStringList{u"外科"_s, u"内科"_s}));
        // 所有科 holds row 0 of the export list, so a department stands one row lower there than in
        // the other lists.
        QCOMPARE(items(exportBox), (QStringList{u"所有科"_s, u"外科"_s, u"内科"_s}));
        // Each department is a key of its own, with an empty value until it gets physicians.
        QCOMPARE(m_machine->readSettings(), u"[sjks]\r\n外科=\r\n内科=\r\n"_s);
        // The new departments are offered, not chosen.
        QCOMPARE(diagnosisDepartment->currentIndex(), -1);
        QCOMPARE(exportBox->currentIndex(), 0);

        // Physicians of 外科, then of 内科 while the 诊断 page shows 内科 too.
        QCOMPARE(referring(0, u"张三"_s), QStringList{hint + u"请选择一个科室。"_s});
        choose(box("送检医师所在科组合框"), 0);
        QCOMPARE(referring(0, u"甲"_s), QStringList{success + u"此名单已添加到当前科室中。"_s});
        // No department is chosen on the diagnosis page yet, so 甲 must not appear in its list of
        // physicians.
        QCOMPARE(box("送检医师组合框")->count(), 0);
        choose(box("送检医师所在科组合框"), 1);
        QCOMPARE(box("送检医师设置组合框")->count(), 0);
        QCOMPARE(referring(0, u" "_s), QStringList{hint + u"请选择或填写医师姓名。"_s});
        // With 内科 chosen on the diagnosis page as well, the additions and the deletion that follow
        // have to show in both physician lists.
        choose(diagnosisDepartment, 1);
        QCOMPARE(referring(0, u"张 三"_s), QStringList{success + u"此名单已添加到当前科室中。"_s});
        QCOMPARE(referring(0, u"李四"_s), QStringList{success + u"此名单已添加到当前科室中。"_s});
        QCOMPARE(referring(0, u"李四"_s), QStringList{hint + u"此名单已存在于列表中，无需添加。"_s});
        QCOMPARE(referring(1, u"王五"_s), QStringList{hint + u"此名单并不在列表中，无需删除。"_s});
        // Finds the name that was typed as 张 三, since it was stored without the space.
        QCOMPARE(referring(1, u"张三"_s), QStringList{success + u"此名单已从当前科室中删除。"_s});
        QCOMPARE(m_window->settings().departmentPhysicians(u"内科"_s), u"李四§"_s);
        QCOMPARE(items(box("送检医师设置组合框")), QStringList{u"李四"_s});
        QCOMPARE(items(box("送检医师组合框")), QStringList{u"李四"_s});

        // Choosing a department lists its physicians with none chosen.
        choose(box("送检医师所在科组合框"), 0);
        QCOMPARE(items(box("送检医师设置组合框")), QStringList{u"甲"_s});
        QCOMPARE(box("送检医师设置组合框")->currentIndex(), -1);
        QVERIFY(box("送检医师设置组合框")->currentText().isEmpty());

        // A department leaves with its physicians, from every list; 所有科 stays first.
        choose(box("送检医师所在科组合框"), 1);
        // Row 2 is 内科, the department about to be deleted, so the export box loses its current
        // choice and has to fall back to 所有科.
        choose(exportBox, 2);
        QCOMPARE(department(1, u"内科"_s), QStringList{success + u"此科室已从送检科室列表中删除。"_s});
        QCOMPARE(department(1, u"内科"_s), QStringList{hint + u"此科室不在送检科室列表中，无需删除。"_s});
        for (QComboBox *shown : {diagnosisDepartment, box("送检科室设置组合框"), box("送检医师所在科组合框")})
            QCOMPARE(items(shown), QStringList{u"外科"_s});
        QCOMPARE(items(exportBox), (QStringList{u"所有科"_s, u"外科"_s}));
        QCOMPARE(exportBox->currentIndex(), 0);
        // The deleted department was the chosen one. The box is left with no choice and its
        // physicians are gone, so the last press below is asked to choose a department again.
        QCOMPARE(box("送检医师所在科组合框")->currentIndex(), -1);
        QCOMPARE(box("送检医师设置组合框")->count(), 0);
        // The key of 内科 is gone together with its 李四, while 外科 keeps 甲.
        QCOMPARE(m_machine->readSettings(), u"[sjks]\r\n外科=甲§\r\n"_s);
        QCOMPARE(referring(0, u"张三"_s), QStringList{hint + u"请选择一个科室。"_s});
    }

    // A first-time user types a name and presses 确定 without touching the operation: it is added.
    void eachListStartsOnAdding_data()
    {
        // The first column picks the helper to call, the second is the whole settings file
        // expected afterwards, and the third is the answer without its title.
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("message");
        // The file starts with [sjks] alone, so adding an examining physician creates the [jcys]
        // section after it.
        QTest::newRow("examining physicians")
            << u"检查医师"_s << u"[sjks]\r\n外科=\r\n[jcys]\r\njcysxm=张三§\r\n"_s
            << u"此名单已加入检查医师列表中。"_s;
        QTest::newRow("departments") << u"送检科室"_s << u"[sjks]\r\n外科=\r\n张三=\r\n"_s
                                     << u"此科室已加入送检科室列表中。"_s;
        QTest::newRow("referring physicians")
            << u"送检医师"_s << u"[sjks]\r\n外科=张三§\r\n"_s << u"此名单已添加到当前科室中。"_s;
    }

    void eachListStartsOnAdding()
    {
        QFETCH(QString, list);
        QFETCH(QString, settings);
        QFETCH(QString, message);
        startOnPage(MainWindow::Setup, u"[sjks]\r\n外科=\r\n"_s);
        for (const char *operations : {"名单增删组合框", "送检科室操作组合框", "送检医师操作组合框"})
            QCOMPARE(box(operations)->currentText(), u"增加"_s);
        // Needed by the referring physicians row alone; the other two lists take a name without a
        // chosen department.
        choose(box("送检医师所在科组合框"), 0);
        QStringList answer;
        if (list == u"检查医师"_s)
            answer = physician(-1, u"张三"_s);
        else if (list == u"送检科室"_s)
            answer = department(-1, u"张三"_s);
        else
            answer = referring(-1, u"张三"_s);
        QCOMPARE(answer, QStringList{success + message});
        QCOMPARE(m_machine->readSettings(), settings);
    }

    // Names are one name whatever the case of their letters, as the settings file's keys are.
    void namesDifferingInCaseAreOneName()
    {
        startOnPage(MainWindow::Setup, u"[jcys]\r\njcysxm=Wang§\r\n[sjks]\r\nENT=Li§\r\n外科=\r\n"_s);
        // WANG is refused as a duplicate of Wang, and the file comparison below shows that the
        // stored spelling stays.
        QCOMPARE(physician(0, u"WANG"_s), QStringList{hint + u"此名单已存在于列表中，无需添加。"_s});
        QCOMPARE(department(0, u"ent"_s), QStringList{hint + u"此科室已存在于送检科室列表中，无需添加。"_s});
        // Row 0 is ENT, whose one physician is Li.
        choose(box("送检医师所在科组合框"), 0);
        QCOMPARE(referring(0, u"li"_s), QStringList{hint + u"此名单已存在于列表中，无需添加。"_s});
        const QString before = m_machine->readSettings();
        QCOMPARE(before, u"[jcys]\r\njcysxm=Wang§\r\n[sjks]\r\nENT=Li§\r\n外科=\r\n"_s);

        // The physician goes before the department, because deleting ENT would take Li away with
        // it.
        QCOMPARE(referring(1, u"LI"_s), QStringList{success + u"此名单已从当前科室中删除。"_s});
        QCOMPARE(physician(1, u"wang"_s), QStringList{success + u"此名单已从列表中删除。"_s});
        QCOMPARE(department(1, u"Ent"_s), QStringList{success + u"此科室已从送检科室列表中删除。"_s});
        // The two lists empty differently: the physicians' key stays with an empty value, while a
        // deleted department loses its key.
        QCOMPARE(m_machine->readSettings(), u"[jcys]\r\njcysxm=\r\n[sjks]\r\n外科=\r\n"_s);
        QCOMPARE(box("检查医师组合框")->count(), 0);
        QCOMPARE(items(box("送检科室组合框")), QStringList{u"外科"_s});
        QCOMPARE(items(box("导出科组合框")), (QStringList{u"所有科"_s, u"外科"_s}));
    }

    void namesThatWouldBreakTheFileAreRefused()
    {
        startOnPage(MainWindow::Setup, u"[sjks]\r\n内科=\r\n"_s);
        // A department is chosen so that the refusal of 张§三 comes from the name itself and not
        // from the lack of a department.
        choose(box("送检医师所在科组合框"), 0);
        const QString before = m_machine->readSettings();
        const QStringList refused{hint + SettingsName::refusalMessage()};
        // Each sign has a meaning in the file: = parts key from value, brackets enclose a section
        // name, and § ends a name within a list.
        QCOMPARE(physician(0, u"王=五"_s), refused);
        QCOMPARE(department(0, u"[set]"_s), refused);
        QCOMPARE(referring(0, u"张§三"_s), refused);
        QCOMPARE(m_machine->readSettings(), before);
        QCOMPARE(box("检查医师组合框")->count(), 0);
        QCOMPARE(items(box("送检科室组合框")), QStringList{u"内科"_s});
        QCOMPARE(items(box("导出科组合框")), (QStringList{u"所有科"_s, u"内科"_s}));
        QCOMPARE(box("送检医师设置组合框")->count(), 0);
    }

    void title()
    {
        startOnPage(MainWindow::Setup);
        auto *edit = control<QLineEdit>(*m_window, "报告单标题编辑框");
        // With no title stored, the box offers this default. An emptied title falls back to a
        // different one further down.
        QCOMPARE(edit->text(), u"XX医院超声影像报告单"_s);

        MessageBox::clearShownMessages();
        // The space is dropped on saving, so 某某 医院超声报告 becomes 某某医院超声报告.
        edit->setText(u"某某 医院超声报告"_s);
        click("报告单标题按钮");
        QCOMPARE(MessageBox::shownMessages(), QStringList{hint + u"报告单标题设置成功"_s});
        QCOMPARE(m_window->preferences().reportTitle(), u"某某医院超声报告"_s);

        MessageBox::clearShownMessages();
        edit->clear();
        click("报告单标题按钮");
        QCOMPARE(MessageBox::shownMessages(), QStringList{hint + u"报告单标题：超声影像报告单 "_s});
        QCOMPARE(m_window->preferences().reportTitle(), u"超声影像报告单"_s);
        // The empty title is stored as a key without a value, and reportTitle() then gives
        // 超声影像报告单. An empty key therefore does not mean the same as a key that was not written
        // yet.
        QCOMPARE(m_machine->readSettings(), u"[set]\r\nbgdbt=\r\n"_s);
    }

    // A title pasted with a tab in it is taken without the tab, and the box says what was taken.
    void titlePastedWithATab()
    {
        startOnPage(MainWindow::Setup);
        auto *edit = control<QLineEdit>(*m_window, "报告单标题编辑框");
        clickAt(edit);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QApplication::clipboard()->setText(u"某某医院\t超声报告单"_s);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        // Shows that the tab did reach the box, so its absence after the click is the work of the
        // button and not of the paste.
        QCOMPARE(edit->text(), u"某某医院\t超声报告单"_s);
        MessageBox::clearShownMessages();
        click("报告单标题按钮");
        // The notice about the removed sign and the report of success come as one message, with
        // the notice first.
        QCOMPARE(MessageBox::shownMessages(),
                 QStringList{hint + SettingsTexts::titleControlsRemoved + u"报告单标题设置成功"_s});
        QCOMPARE(edit->text(), u"某某医院超声报告单"_s);
        QCOMPARE(m_window->preferences().reportTitle(), u"某某医院超声报告单"_s);
        QCOMPARE(m_machine->readSettings(), u"[set]\r\nbgdbt=某某医院超声报告单\r\n"_s);
    }

    // With a program folder nothing can be written into, every change of the page says it was not
    // saved, and nothing says it succeeded; the lists, the title and the paper stay as stored.
    void changesTheFileCannotTakeSaySo()
    {
        startOnPage(MainWindow::Setup, u"[set]\r\nbgdbt=原标题\r\n"_s);
        const QString before = m_machine->readSettings();
        // Made after the window has started and the prepared settings are in place, since neither
        // could be written into the folder afterwards.
        UnwritableFolder folder(m_machine->runDir());
        // Permissions do not stop root on some systems. The failures expected below would then not
        // happen, so the test is skipped.
        if (!folder.holds())
            QSKIP("this file system lets root write into any folder");
        // Builds the whole expected log: a single message that names what was not saved and the
        // path of the settings file.
        const auto notWritten = [this](const char *what) {
            return QStringList{hint + SettingsTexts::notWritten(QString::fromUtf8(what),
                                                                m_window->settings().file().path())};
        };

        QCOMPARE(physician(0, u"张三"_s), notWritten("检查医师名单"));
        // The refused name must not show up on the diagnosis page either, or the window would
        // offer something the file does not hold.
        QCOMPARE(box("检查医师组合框")->count(), 0);
        QCOMPARE(department(0, u"外科"_s), notWritten("送检科室名单"));
        QCOMPARE(box("送检科室组合框")->count(), 0);

        MessageBox::clearShownMessages();
        control<QLineEdit>(*m_window, "报告单标题编辑框")->setText(u"新标题"_s);
        click("报告单标题按钮");
        QCOMPARE(MessageBox::shownMessages(), notWritten("报告单标题"));
        QCOMPARE(m_window->preferences().reportTitle(), u"原标题"_s);

        // Paper is saved as soon as it is chosen, with no button to press, so the log is emptied
        // by hand here.
        MessageBox::clearShownMessages();
        choose(box("报告单纸张组合框"), 1);
        QCOMPARE(MessageBox::shownMessages(), notWritten("报告单纸张"));
        QVERIFY(!m_window->preferences().paperA4());
        // The box has to go back from row 1 to row 0, the paper still in force.
        QCOMPARE(box("报告单纸张组合框")->currentIndex(), 0);
        QCOMPARE(m_machine->readSettings(), before);
    }

    // A database chosen with 浏览 that the settings file cannot keep is not shown as chosen.
    void databaseChoiceTheFileCannotTake()
    {
        start();
        auto *path = control<QLineEdit>(*m_window, "数据库编辑框");
        // Remembered before the attempt, because the box has to show this same path after the save
        // fails.
        const QString shown = path->text();
        UnwritableFolder folder(m_machine->runDir());
        if (!folder.holds())
            QSKIP("this file system lets root write into any folder");
        MessageBox::clearShownMessages();
        // Gives the file dialog its answer in advance, so the click on the browse button gets a
        // path without anyone choosing one.
        FileDialog::setNextFileName(m_machine->path(u"documents/别的.edb"_s));
        click("浏览数据库按钮");
        QCOMPARE(MessageBox::shownMessages(),
                 QStringList{hint +
                             SettingsTexts::notWritten(u"数据库路径"_s, m_window->settings().file().path())});
        QCOMPARE(path->text(), shown);
    }

    void reportTypeAndPaper()
    {
        startOnPage(MainWindow::Setup);
        choose(box("报告类型组合框"), 1);
        QVERIFY(!m_window->preferences().colourReport());
        // Row 1 of the report type is stored as 1. Going back to row 0 stores an empty value, as
        // the file comparison at the end shows.
        QCOMPARE(m_window->settings().text(Keys::reportType), u"1"_s);
        choose(box("报告类型组合框"), 0);
        QVERIFY(m_window->preferences().colourReport());

        choose(box("报告单纸张组合框"), 1);
        QVERIFY(m_window->preferences().paperA4());
        // The label names the paper in use and offers the other one, so both names have to swap
        // with each choice.
        QCOMPARE(control<QLabel>(*m_window, "提示透明标签")->text(),
                 u"当前用A4纸打印报告，若需16开纸打印请右击<打印报告>按钮或到设置标签页进行设置。"_s);
        choose(box("报告单纸张组合框"), 0);
        QVERIFY(!m_window->preferences().paperA4());
        QCOMPARE(control<QLabel>(*m_window, "提示透明标签")->text(),
                 u"当前用16开纸打印报告，若需A4纸打印请右击<打印报告>按钮或到设置标签页进行设置。"_s);
        // Back on the first rows, both keys stay in the file with empty values instead of being
        // removed.
        QCOMPARE(m_machine->readSettings(), u"[set]\r\nbgdlx=\r\nbgdzz=\r\n"_s);
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the moc output has to be included here,
// after the class, for its meta-object code to be compiled.
GUI_TEST_MAIN(TestSettingsPage)
#include "tst_settingspage.moc"
