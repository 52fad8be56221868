#include "Questions.h"

#include "GuiTest.h"
#include "gui/platform/MessageBox.h"

#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <QWindow>

void pressEnterOnNextQuestion(QString *asked)
{
    MessageBox::setTestMode(false);
    whenDialogOpens([asked](QDialog &dialog) {
        MessageBox::setTestMode(true); // the box on screen is this one; later ones are recorded
        auto *box = qobject_cast<QMessageBox *>(&dialog);
        if (!box)
            failTest(u"the dialog that opened is not a question"_s);
        *asked = box->text();
        // The key reaches the box as the window system delivers it, at its focus.
        QTest::keyClick(box->windowHandle(), Qt::Key_Return);
    });
}
