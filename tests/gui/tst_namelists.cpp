#include "GuiTestCase.h"

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>

using namespace Qt::StringLiterals;

// The name lists of the 诊断 and 设置 pages, filled at start-up from the settings file: they
// start with nothing chosen, and a name typed into one joins no list by pressing Enter.
class TestNameLists : public GuiTestCase
{
    Q_OBJECT

private:
    static void editableBoxes()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("items");
        const QStringList departments{u"外科"_s, u"内科"_s};
        const QStringList physicians{u"张三"_s, u"李四"_s};
        QTest::newRow("department") << int(MainWindow::Diagnosis) << u"送检科室组合框"_s << departments;
        QTest::newRow("referring physician")
            << int(MainWindow::Diagnosis) << u"送检医师组合框"_s << QStringList();
        QTest::newRow("examining physician")
            << int(MainWindow::Diagnosis) << u"检查医师组合框"_s << physicians;
        QTest::newRow("setup, examining physician")
            << int(MainWindow::Setup) << u"检查医师设置组合框"_s << physicians;
        QTest::newRow("setup, department")
            << int(MainWindow::Setup) << u"送检科室设置组合框"_s << departments;
        QTest::newRow("setup, referring physician")
            << int(MainWindow::Setup) << u"送检医师设置组合框"_s << QStringList();
    }

    static QStringList items(const QComboBox *box)
    {
        QStringList names;
        for (int i = 0; i < box->count(); ++i)
            names << box->itemText(i);
        return names;
    }

private slots:
    void init()
    {
        GuiTestCase::init();
        start(u"[jcys]\r\njcysxm=张三§李四§\r\n[sjks]\r\n外科=王§\r\n内科=\r\n"_s);
        m_window->unlockPages();
    }

    void filledBoxesStartWithNothingChosen_data()
    {
        editableBoxes();
        // The department list of the 科室内的医师 group is no edit box, and starts empty too.
        QTest::newRow("setup, department of the physicians")
            << int(MainWindow::Setup) << u"送检医师所在科组合框"_s << QStringList{u"外科"_s, u"内科"_s};
    }

    void filledBoxesStartWithNothingChosen()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, items);
        const auto *box = m_window->findChild<QComboBox *>(name);
        QVERIFY(box);
        QCOMPARE(TestNameLists::items(box), items);
        QCOMPARE(box->currentIndex(), -1);
        QCOMPARE(box->currentText(), QString());
    }

    void enterAddsNoName_data() { editableBoxes(); }

    void enterAddsNoName()
    {
        QFETCH(int, page);
        QFETCH(QString, name);
        QFETCH(QStringList, items);
        clickPage(*m_window, page);
        auto *box = m_window->findChild<QComboBox *>(name);
        QVERIFY(box);
        clickAt(box->lineEdit());
        QVERIFY(box->hasFocus());

        // Chinese arrives from the input method as committed text, Enter as a key.
        QInputMethodEvent commit;
        commit.setCommitString(u"赵六"_s);
        QApplication::sendEvent(QGuiApplication::focusObject(), &commit);
        QTest::keyClick(m_window->windowHandle(), Qt::Key_Return);
        QCOMPARE(box->currentText(), u"赵六"_s);
        QCOMPARE(TestNameLists::items(box), items);
        box->clearEditText();
    }
};

GUI_TEST_MAIN(TestNameLists)
#include "tst_namelists.moc"
