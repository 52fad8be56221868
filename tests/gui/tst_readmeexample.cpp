// The example of the README's Testing section, kept compiling and passing.
#include "GuiTestCase.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

class TestReadmeExample : public GuiTestCase
{
    Q_OBJECT

private slots:
    void printHintFollowsThePaper();
};

void TestReadmeExample::printHintFollowsThePaper()
{
    // m_machine: run, desktop, documents and temp in a QTemporaryDir, fresh for each test function.
    // set.dll written (GB18030), the main window started on those folders, its pages unlocked as a
    // login leaves them, and the page header clicked:
    startOnPage(MainWindow::Diagnosis, u"[set]\r\nbgdzz=1\r\n"_s);
    hover(control<QPushButton>(*m_window, "打印诊断报告按钮")); // the mouse moves on the window
    QCOMPARE(control<QLabel>(*m_window, "提示透明标签")->text(),
             u"当前按A4纸规格打印，右击<打印报告>按钮可以设置打印纸张大小。"_s);
    clickAt(control<QCheckBox>(*m_window, "肝脏选择框")); // the click enters at the window
    QVERIFY(control<QCheckBox>(*m_window, "肝脏选择框")->isChecked());
}

GUI_TEST_MAIN(TestReadmeExample)
#include "tst_readmeexample.moc"
