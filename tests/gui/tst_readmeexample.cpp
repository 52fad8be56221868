// The example of the README's Testing section, kept compiling and passing.
#include "GuiTest.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

class TestReadmeExample : public QObject
{
    Q_OBJECT

private slots:
    void printHintFollowsThePaper();
};

void TestReadmeExample::printHintFollowsThePaper()
{
    ScratchMachine machine;                          // run, desktop, documents and temp in a QTemporaryDir
    machine.putSettings(u"[set]\r\nbgdzz=1\r\n"_s);  // set.dll of the run directory (written GB18030)
    const auto window = machine.startMainWindow();   // MainWindow on those folders, started and shown

    window->unlockPages();                           // what a login does
    clickPage(*window, MainWindow::DiagnosisPage);   // click the page header
    hover(control<QPushButton>(*window, "打印诊断报告按钮"));
    QCOMPARE(control<QLabel>(*window, "提示透明标签")->text(),
             u"当前按A4纸规格打印，右击<打印报告>按钮可以设置打印纸张大小。"_s);
    QTest::mouseClick(control<QCheckBox>(*window, "肝脏选择框"), Qt::LeftButton);
    QVERIFY(control<QCheckBox>(*window, "肝脏选择框")->isChecked());
}

QTEST_MAIN(TestReadmeExample)
#include "tst_readmeexample.moc"
