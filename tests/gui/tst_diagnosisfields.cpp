/*
 * Drives the input boxes, right-click menus and combo boxes of the 诊断 page with mouse and
 * input-method events, then compares what the window shows with what its settings hold. Each test
 * opens its own window with startOnPage, some with settings text written for the case, so the
 * starting state is fixed before the first event. The hint line is checked along the way, because
 * many actions also rewrite it. The functions ending in _data supply the rows which the test of
 * the same name fetches.
 */
#include "GuiTestCase.h"
#include "WindowInput.h"

#include "core/settings/Settings.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace
{
// The bgdzz setting decides which of the two hints is expected: 1 gives a4Hint, while an empty or
// absent value gives octavoHint. They are compared whole, so a change of wording in the window
// must be made here too.
const QString a4Hint = u"当前用A4纸打印报告，若需16开纸打印请右击<打印报告>按钮或到设置标签页进行设置。"_s;
const QString octavoHint =
    u"当前用16开纸打印报告，若需A4纸打印请右击<打印报告>按钮或到设置标签页进行设置。"_s;
// Each line under sjks is a department, with § closing each physician's name: 内科 yields 张三 and 李四,
// 外科 yields nobody. There is no bgdzz here, so tests started with this text expect octavoHint.
const QString departments = u"[sjks]\r\n内科=张三§李四§\r\n外科=\r\n"_s;
} // namespace

// The header row of 诊断分组框, the department and physician boxes, the font size and the paper menu.
class TestDiagnosisFields : public GuiTestCase
{
    Q_OBJECT

private:
    // Takes the name as a QString because the data rows carry control names. An unknown name or a
    // wrong type gives null, and the callers use the result unchecked.
    template <class Control> Control *find(const QString &name) const
    {
        return m_window->findChild<Control *>(name);
    }
    QString hint() const { return control<QLabel>(*m_window, "提示透明标签")->text(); }
    QComboBox *physicians() const { return control<QComboBox>(*m_window, "送检医师组合框"); }
    QComboBox *departmentBox() const { return control<QComboBox>(*m_window, "送检科室组合框"); }

    QStringList items(const QComboBox *box) const
    {
        QStringList names;
        for (int i = 0; i < box->count(); ++i)
            names.append(box->itemText(i));
        return names;
    }

    // Clicks the row as a user does, which counts as a choice even when that row is already
    // current; setCurrentIndex with the same index would signal nothing. The popup has to be open
    // before the row's rectangle is asked for, since the view is laid out for showing.
    void choose(QComboBox *box, int row) const
    {
        box->showPopup();
        QAbstractItemView *view = box->view();
        clickAt(view->viewport(), Qt::LeftButton, view->visualRect(view->model()->index(row, 0)).center());
    }

    // Chinese arrives through the input method, one committed character at a time.
    static void type(QWidget *box, const QString &text)
    {
        // One event per character makes the box react to each partial text: 内科 is seen first as 内,
        // then as 内科. sendEvent delivers at once, so the effects can be checked as soon as the
        // loop ends.
        for (const QChar character : text) {
            QInputMethodEvent commit;
            commit.setCommitString(character);
            QApplication::sendEvent(box, &commit);
        }
    }

    // Puts the name both in the list and in the edit line, so a test can tell whether each of them
    // was cleared or kept.
    void givePhysician(const QString &name) const
    {
        physicians()->addItem(name);
        physicians()->setEditText(name);
    }

private slots:
    // A click turns 男 into 女 and anything else into 男: an empty box runs 男, 女, 男, and 未知 becomes 男
    // first. Label and box behave alike.
    void sexToggles_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QStringList>("afterEachPress");
        QTest::newRow("empty box") << u"性别编辑框"_s << QString() << QStringList{u"男"_s, u"女"_s, u"男"_s};
        QTest::newRow("label") << u"性别标签"_s << QString() << QStringList{u"男"_s, u"女"_s};
        QTest::newRow("female") << u"性别编辑框"_s << u"女"_s << QStringList{u"男"_s};
        QTest::newRow("other text") << u"性别标签"_s << u"未知"_s << QStringList{u"男"_s, u"女"_s};
    }

    void sexToggles()
    {
        QFETCH(QString, control);
        QFETCH(QString, before);
        QFETCH(QStringList, afterEachPress);
        startOnPage(MainWindow::Diagnosis);
        auto *sex = find<QLineEdit>(u"性别编辑框"_s);
        sex->setText(before);
        for (const QString &expected : afterEachPress) {
            clickAt(find<QWidget>(control));
            QCOMPARE(sex->text(), expected);
        }
    }

    void doubleClickGivesFemale_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("before");
        for (const QString &control : {u"性别标签"_s, u"性别编辑框"_s}) {
            for (const QString &before : {QString(), u"男"_s, u"女"_s, u"x"_s})
                QTest::addRow("%s %s", qPrintable(control), qPrintable(before)) << control << before;
        }
    }

    // A double click must not count as two toggles. Starting from 男 these would pass through 女 and
    // end at 男 again, whereas 女 is expected from all four starting texts.
    void doubleClickGivesFemale()
    {
        QFETCH(QString, control);
        QFETCH(QString, before);
        startOnPage(MainWindow::Diagnosis);
        find<QLineEdit>(u"性别编辑框"_s)->setText(before);
        WindowInput::doubleClick(find<QWidget>(control));
        QCOMPARE(find<QLineEdit>(u"性别编辑框"_s)->text(), u"女"_s);
    }

    void ageUnitMenu()
    {
        startOnPage(MainWindow::Diagnosis);
        auto *menu = control<QMenu>(*m_window, "年龄单位右键");
        clickAt(control<QLabel>(*m_window, "年龄标签"));
        // The left button must leave the menu closed; only the right click that follows opens it.
        QVERIFY(!menu->isVisible());
        clickAt(control<QLabel>(*m_window, "年龄标签"), Qt::RightButton);
        QVERIFY(menu->isVisible());
        trigger("年龄单位右键", u"月"_s);
        QCOMPARE(control<QLabel>(*m_window, "岁标签")->text(), u"月"_s);

        // The unit's own label opens the same menu. It is still found as 岁标签 although its caption
        // now reads 月, because the lookup goes by object name.
        clickAt(control<QLabel>(*m_window, "岁标签"), Qt::RightButton);
        QVERIFY(menu->isVisible());
        trigger("年龄单位右键", u"天"_s);
        QCOMPARE(control<QLabel>(*m_window, "岁标签")->text(), u"天"_s);
    }

    // The row has room for the longest caption and the longest department: nothing moves.
    void addressIdentifierKeepsTheRow_data()
    {
        QTest::addColumn<QString>("item");
        for (const QString &item : {u"地址"_s, u"住院号"_s, u"门诊号"_s, u"床号"_s})
            QTest::newRow(qPrintable(item)) << item;
    }

    void addressIdentifierKeepsTheRow()
    {
        QFETCH(QString, item);
        startOnPage(MainWindow::Diagnosis);
        auto *label = control<QLabel>(*m_window, "地址标签");
        // From a caption of the other length, so that every row moves.
        for (const QString &chosen : {item.size() == 2 ? u"住院号"_s : u"床号"_s, item}) {
            // Two rounds per row: 地址 has two characters, so 住院号 is chosen first and 地址 after it;
            // 住院号 has three, so 床号 comes first.
            clickAt(label, Qt::RightButton);
            QVERIFY(control<QMenu>(*m_window, "地址标识右键")->isVisible());
            trigger("地址标识右键", chosen);
        }

        QCOMPARE(label->text(), item);
        // The boxes follow one another: the label ends at 226 + 36 = 262 where the address box
        // begins, that ends at 344, and after a gap of 4 the department label runs from 348 to
        // 374, where its box starts.
        QCOMPARE(label->geometry(), QRect(226, 15, 36, 22));
        QCOMPARE(control<QLineEdit>(*m_window, "地址编辑框")->geometry(), QRect(262, 15, 82, 22));
        QCOMPARE(control<QLabel>(*m_window, "科室标签")->geometry(), QRect(348, 15, 26, 22));
        QCOMPARE(departmentBox()->geometry(), QRect(374, 15, 112, 22));
        hover(control<QLineEdit>(*m_window, "地址编辑框"));
        QCOMPARE(hint(), u"右击<"_s + item + u">标签，可选择“地址/住院号/门诊号/床号”等标题。"_s);
    }

    // 外 is only the beginning of 外科 and must not match it, while spaces inside or before a name
    // are ignored. An unknown department and one without physicians both end with an empty list.
    void typedDepartmentLoadsItsPhysicians_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("unknown") << u"外"_s << QStringList();
        QTest::newRow("known") << u"内科"_s << QStringList{u"张三"_s, u"李四"_s};
        QTest::newRow("known with spaces") << u" 内 科"_s << QStringList{u"张三"_s, u"李四"_s};
        QTest::newRow("known without physicians") << u"外科"_s << QStringList();
    }

    void typedDepartmentLoadsItsPhysicians()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, names);
        startOnPage(MainWindow::Diagnosis, departments);
        // Starts from an empty edit line, so that the typed characters make up the whole
        // department name.
        departmentBox()->setEditText(QString());
        givePhysician(u"王五"_s);
        // Cleared so that the hint found at the end can only come from the typing.
        control<QLabel>(*m_window, "提示透明标签")->clear();

        type(departmentBox()->lineEdit(), typed);

        // 王五 has to be gone in every row, even for an unknown department, and no physician of the
        // new list may be preselected.
        QCOMPARE(items(physicians()), names);
        QCOMPARE(physicians()->currentIndex(), -1);
        QCOMPARE(physicians()->currentText(), QString());
        QCOMPARE(hint(), octavoHint);
    }

    // With no department list in the settings, typing has nothing to look up and must leave the
    // physician's list and text as they were.
    void typingWithoutDepartmentsOnlyShowsTheHint()
    {
        startOnPage(MainWindow::Diagnosis, u"[set]\r\nbgdzz=1\r\n"_s);
        givePhysician(u"王五"_s);
        type(departmentBox()->lineEdit(), u"内科"_s);
        QCOMPARE(items(physicians()), QStringList{u"王五"_s});
        QCOMPARE(physicians()->currentText(), u"王五"_s);
        QCOMPARE(hint(), a4Hint);
    }

    void chosenDepartmentLoadsItsPhysicians()
    {
        startOnPage(MainWindow::Diagnosis, departments);
        givePhysician(u"王五"_s);
        choose(departmentBox(), 0);
        QCOMPARE(items(physicians()), (QStringList{u"张三"_s, u"李四"_s}));
        QCOMPARE(physicians()->currentText(), QString());
        QCOMPARE(hint(), octavoHint);

        // Picks 李四 and then chooses 内科 once more: choosing the department already shown still
        // reloads the list and drops the physician.
        physicians()->setCurrentIndex(1);
        choose(departmentBox(), 0);
        QCOMPARE(physicians()->currentIndex(), -1);
        QCOMPARE(physicians()->currentText(), QString());

        choose(departmentBox(), 1);
        QCOMPARE(physicians()->count(), 0);
    }

    void fontSizeFromTheMenu()
    {
        startOnPage(MainWindow::Diagnosis);
        // The click goes to the viewport, the child widget that receives the mouse in a text edit.
        clickAt(control<QPlainTextEdit>(*m_window, "超声所见编辑框")->viewport(), Qt::RightButton);
        trigger("字体大小", u"四号14磅"_s);
        control<QMenu>(*m_window, "字体右键")->hide();

        QCOMPARE(m_window->settings().text(Keys::fontSize), u"14"_s);
        for (const char *name : {"超声所见编辑框", "超声提示编辑框", "备注编辑框"})
            QCOMPARE(control<QPlainTextEdit>(*m_window, name)->font().pointSize(), 14);
        // The combo box writes the size with a space and the menu item without one, so the two
        // texts can't be compared directly.
        QCOMPARE(control<QComboBox>(*m_window, "字体大小组合框")->currentText(), u"四号 14磅"_s);
    }

    void fontSizeFromTheSettingsPage()
    {
        startOnPage(MainWindow::Diagnosis, u"[set]\r\nztdx=12\r\n"_s);
        clickPage(*m_window, MainWindow::Setup);
        auto *sizes = control<QComboBox>(*m_window, "字体大小组合框");
        // The stored size 12 selects row 3 when the window starts; row 0 is size 9, so the choice
        // below changes both the setting and the three boxes.
        QCOMPARE(sizes->currentIndex(), 3);
        choose(sizes, 0);
        QCOMPARE(m_window->settings().text(Keys::fontSize), u"9"_s);
        for (const char *name : {"超声所见编辑框", "超声提示编辑框", "备注编辑框"})
            QCOMPARE(control<QPlainTextEdit>(*m_window, name)->font().pointSize(), 9);
    }

    void paperMenu_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("paperItem");
        QTest::addColumn<bool>("a4");
        QTest::addColumn<QString>("shownHint");
        // Both rows start from the opposite paper, so the choice has something to change. 16开 is
        // stored as an empty value, not as 0.
        QTest::newRow("16开") << u"1"_s << u"用16开纸打印"_s << QString() << 0 << false << octavoHint;
        QTest::newRow("A4") << QString() << u"用A4纸打印"_s << u"1"_s << 1 << true << a4Hint;
    }

    void paperMenu()
    {
        QFETCH(QString, before);
        QFETCH(QString, item);
        QFETCH(QString, stored);
        QFETCH(int, paperItem);
        QFETCH(bool, a4);
        QFETCH(QString, shownHint);
        startOnPage(MainWindow::Diagnosis, u"[set]\r\nbgdzz="_s + before + u"\r\n"_s);
        auto *print = control<QPushButton>(*m_window, "打印诊断报告按钮");
        auto *menu = control<QMenu>(*m_window, "纸张右键");

        // Press and release are sent separately because the menu may open only on the release.
        WindowInput::press(print, Qt::RightButton);
        QVERIFY(!menu->isVisible());
        WindowInput::release(print, Qt::RightButton);
        QVERIFY(menu->isVisible());
        trigger("纸张右键", item);

        QCOMPARE(m_window->settings().text(Keys::paperA4), stored);
        // Looks at the settings file itself. The line end matters for 16开: without it, the bare
        // key would also be found in a line that still holds 1.
        QVERIFY(m_machine->readSettings().contains(u"bgdzz="_s + stored + u"\r\n"_s));
        QCOMPARE(control<QComboBox>(*m_window, "报告单纸张组合框")->currentIndex(), paperItem);
        QCOMPARE(m_window->preferences().paperA4(), a4);
        QCOMPARE(hint(), shownHint);
    }

    void pressingTheNameBoxShowsThePaperHint()
    {
        startOnPage(MainWindow::Diagnosis, u"[set]\r\nbgdzz=1\r\n"_s);
        clickAt(control<QLineEdit>(*m_window, "姓名编辑框"));
        QCOMPARE(hint(), a4Hint);
    }
};

// The class carries Q_OBJECT and is declared in a source file, so the moc output has to be
// included after it.
GUI_TEST_MAIN(TestDiagnosisFields)
#include "tst_diagnosisfields.moc"
