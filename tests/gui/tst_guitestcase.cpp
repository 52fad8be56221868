// The GUI test base itself: a failed lookup ends the test function, and answers to dialogs
// neither wait for ever nor outlive their test function.
#include "GuiTestCase.h"

#include <QDialog>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace
{

// A modal dialog that opens now and closes itself after `lifetime`, unless answered before.
int openDialogFor(std::chrono::milliseconds lifetime)
{
    QDialog dialog;
    QTimer::singleShot(lifetime, &dialog, &QDialog::reject);
    return dialog.exec();
}

} // namespace

class TestGuiTestCase : public GuiTestCase
{
    Q_OBJECT

private slots:
    void missingControlEndsTheTestFunction()
    {
        start();
        QEXPECT_FAIL("", "the lookup of a missing control fails", Abort);
        control<QWidget>(*m_window, "没有这个控件");
        QFAIL("the test function went on after a failed lookup");
    }

    void missingControlInAnAnswerClosesTheDialog()
    {
        start();
        bool reached = false;
        whenDialogOpens([&](QDialog &dialog) {
            QEXPECT_FAIL("", "the lookup of a missing control fails", Abort);
            control<QWidget>(dialog, "没有这个控件");
            reached = true;
        });
        QCOMPARE(openDialogFor(std::chrono::seconds(20)), int(QDialog::Rejected));
        QVERIFY(!reached);
    }

    void answerIsGivenToTheDialogThatOpens()
    {
        whenDialogOpens([](QDialog &dialog) { dialog.accept(); });
        QCOMPARE(openDialogFor(std::chrono::seconds(20)), int(QDialog::Accepted));
    }

    void dialogThatNeverOpensFailsTheTest()
    {
        bool answered = false;
        whenDialogOpens([&](QDialog &) { answered = true; }, std::chrono::milliseconds(50));
        // The failure comes when the time is up; had it not come, the expected failure
        // left waiting would fail the comparison below as an unexpected pass.
        QEXPECT_FAIL("", "no dialog opens", Continue);
        QTest::qWait(500);
        QCOMPARE(answered, false);
    }

    void droppedAnswerReachesNoLaterDialog()
    {
        bool answered = false;
        whenDialogOpens([&](QDialog &dialog) {
            answered = true;
            dialog.accept();
        });
        QCOMPARE(dropDialogAnswers(), 1);
        QCOMPARE(openDialogFor(std::chrono::milliseconds(200)), int(QDialog::Rejected));
        QVERIFY(!answered);
    }
};

GUI_TEST_MAIN(TestGuiTestCase)
#include "tst_guitestcase.moc"
