/*
 * Tests setting the first password in the dialog that follows the creation of a database, and
 * changing or removing it on the setup page. The dialog is worked by a handler given to
 * whenDialogOpens, which must be registered before createDatabase clicks the button, because it
 * runs while that click is still being handled. The results are read from the shown messages, from
 * the boxes and from the settings in the run folder. Two tests take away write access to that
 * folder to see that a failed write is reported.
 */
#include "GuiTestCase.h"

#include "core/login/PasswordStore.h"
#include "core/settings/Settings.h"
#include "core/settings/SettingsTexts.h"
#include "gui/platform/FileDialog.h"
#include "gui/platform/MessageBox.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "UnwritableFolder.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace
{

// The click gives the box the focus as a user would; setText then replaces the whole content, so a
// second call does not append to the first.
void typeInto(QDialog &dialog, const char *box, const QString &text)
{
    auto *edit = control<QLineEdit>(dialog, box);
    clickAt(edit);
    edit->setText(text);
}

} // namespace

class TestPasswords : public GuiTestCase
{
    Q_OBJECT

private:
    // Creates new.edb through the window, which brings up the password dialog. The file name is
    // set before the click because the click is what asks for it. When this returns, the handler
    // of whenDialogOpens has run.
    static void createDatabase(const ScratchMachine &machine, const QWidget &window)
    {
        FileDialog::setNextFileName(machine.path(u"documents/new.edb"_s));
        clickAt(control<QWidget>(window, "新建数据库按钮"));
    }

private slots:
    void declinedFirstPasswordStoresNothing()
    {
        ScratchMachine &machine = *m_machine;
        const auto window = start();
        bool opened = false;
        whenDialogOpens([&opened](QDialog &dialog) {
            // Carried out of the handler and checked after it. Without the flag, a dialog that
            // never appeared would pass too, since the password would be empty anyway.
            opened = dialog.objectName() == u"是否设置软件登录密码"_s;
            // 单选框1 is the choice for no password and is checked from the start, so confirming at
            // once stores nothing.
            QVERIFY(control<QRadioButton>(dialog, "单选框1")->isChecked());
            clickAt(control<QPushButton>(dialog, "确认登录密码按钮"));
        });
        createDatabase(machine, *window);
        QVERIFY(opened);
        QVERIFY(window->settings().text(Keys::password).isEmpty());
    }

    void differingConfirmationIsToldAndEmptiesBothBoxes()
    {
        ScratchMachine &machine = *m_machine;
        const auto window = start();
        whenDialogOpens([](QDialog &dialog) {
            typeInto(dialog, "新密码编辑框", u"abc"_s);
            // The radio button was not clicked: filling the password box is enough to move the
            // choice to 单选框2.
            QVERIFY(control<QRadioButton>(dialog, "单选框2")->isChecked());
            typeInto(dialog, "新密码确认编辑框", u"abd"_s);
            clickAt(control<QPushButton>(dialog, "确认登录密码按钮"));
            QCOMPARE(MessageBox::shownMessages(), QStringList{u"提示|两次输入的密码不一致。"_s});
            // The message is checked and removed here, so the empty list after createDatabase
            // shows that the second attempt raised none.
            MessageBox::clearShownMessages();
            QVERIFY(dialog.isVisible());
            QVERIFY(control<QLineEdit>(dialog, "新密码编辑框")->text().isEmpty());
            QVERIFY(control<QLineEdit>(dialog, "新密码确认编辑框")->text().isEmpty());
            // Full-width letters and spaces between letters do not count: both entries are taken
            // as abc, so they agree and the stored password matches abc.
            typeInto(dialog, "新密码编辑框", u"ａｂｃ"_s);
            typeInto(dialog, "新密码确认编辑框", u"a b c"_s);
            clickAt(control<QPushButton>(dialog, "确认登录密码按钮"));
        });
        createDatabase(machine, *window);
        QCOMPARE(MessageBox::shownMessages(), QStringList{});
        // A new Settings on the same folder reads what the dialog has written.
        Settings settings(machine.runDir());
        QVERIFY(PasswordStore(settings).matches(u"abc"_s));
        QVERIFY2(!settings.text(Keys::password).contains(u"abc"_s), "the password is never stored in clear");
        const auto *box = control<QLineEdit>(*window, "登陆码编辑框");
        QCOMPARE(box->echoMode(), QLineEdit::Password);
        // The login box is filled with the new password in its plain form abc, so the login button
        // can be clicked below without typing.
        QCOMPARE(box->text(), u"abc"_s);

        // The password set in the dialog logs in.
        clickAt(control<QWidget>(*window, "确定登录按钮"));
        QCOMPARE(MessageBox::shownMessages(), QStringList{});
        QVERIFY(control<QTabWidget>(*window, "高级选择夹1")->isTabEnabled(MainWindow::Diagnosis));
    }

    // The first password cannot be stored (the program folder became unwritable while the dialog
    // was open): the dialog says so and stays open; the login box gets no password.
    void firstPasswordThatCannotBeStored()
    {
        ScratchMachine &machine = *m_machine;
        const auto window = start();
        // Lives outside the handler so that the folder stays unwritable after the dialog has
        // closed, until the reset below.
        std::unique_ptr<UnwritableFolder> folder;
        bool held = true;
        whenDialogOpens([&](QDialog &dialog) {
            folder = std::make_unique<UnwritableFolder>(machine.runDir());
            // QSKIP leaves only the function it stands in, here the handler, so the result is kept
            // and the test is skipped after createDatabase.
            held = folder->holds();
            typeInto(dialog, "新密码编辑框", u"abc"_s);
            typeInto(dialog, "新密码确认编辑框", u"abc"_s);
            clickAt(control<QPushButton>(dialog, "确认登录密码按钮"));
            QVERIFY(dialog.isVisible());
            // Choosing no password is the way out of a dialog that stays open after the failure;
            // without it the click in createDatabase would not come to an end.
            clickAt(control<QRadioButton>(dialog, "单选框1"));
            clickAt(control<QPushButton>(dialog, "确认登录密码按钮"));
        });
        createDatabase(machine, *window);
        if (!held)
            QSKIP("this file system lets root write into any folder");
        // Exactly one message: the failed write is told, and the second confirmation, which has no
        // password to store, adds nothing.
        QCOMPARE(MessageBox::shownMessages(),
                 QStringList{u"提示|"_s + SettingsTexts::firstPasswordNotWritten});
        // Gives write access back before the settings are read again.
        folder.reset();
        QVERIFY(Settings(machine.runDir()).text(Keys::password).isEmpty());
        QVERIFY(control<QLineEdit>(*window, "登陆码编辑框")->text() != u"abc"_s);
    }

    // A change the settings file cannot take says so, and the old password stays in force.
    void changeThatCannotBeStoredKeepsTheOldPassword()
    {
        ScratchMachine &machine = *m_machine;
        Settings settings(machine.runDir());
        // Stored before start(), while the folder can still be written.
        QVERIFY(PasswordStore(settings).set(u"old1"_s));
        const auto window = start();
        window->session().setCurrentPassword(u"old1"_s); // as the login leaves it
        window->unlockPages();
        clickPage(*window, MainWindow::Setup);
        // Taken away only after the window has started and shown the setup page, so the password
        // change is the write that fails. Being declared last, it is destroyed first, and the
        // folder is writable again before the window goes.
        UnwritableFolder folder(machine.runDir());
        if (!folder.holds())
            QSKIP("this file system lets root write into any folder");
        control<QLineEdit>(*window, "原密码编辑框")->setText(u"old1"_s);
        control<QLineEdit>(*window, "新密码编辑框")->setText(u"new1"_s);
        control<QLineEdit>(*window, "新确认编辑框")->setText(u"new1"_s);
        clickAt(control<QPushButton>(*window, "修改密码按钮"));
        QCOMPARE(MessageBox::shownMessages(), QStringList{u"提示|"_s + SettingsTexts::passwordNotWritten});
        // Both places have to agree after the failure: the stored password and the one the session
        // holds are still old1.
        QVERIFY(PasswordStore(settings).matches(u"old1"_s));
        QCOMPARE(window->session().currentPassword(), u"old1"_s);
    }

    // Goes through the checks of the change in turn: wrong old password, differing new ones, a
    // good change, and removal.
    void changeOnTheSetupPage()
    {
        ScratchMachine &machine = *m_machine;
        Settings settings(machine.runDir());
        QVERIFY(PasswordStore(settings).set(u"old1"_s));
        const auto window = start();
        window->session().setCurrentPassword(u"old1"_s); // as the login leaves it
        window->unlockPages();
        clickPage(*window, MainWindow::Setup);
        auto *old = control<QLineEdit>(*window, "原密码编辑框");
        auto *fresh = control<QLineEdit>(*window, "新密码编辑框");
        auto *confirmation = control<QLineEdit>(*window, "新确认编辑框");
        auto *button = control<QPushButton>(*window, "修改密码按钮");

        old->setText(u"old2"_s);
        // The new boxes are still empty here, yet the message is about the old password: it is
        // checked first.
        clickAt(button);
        old->setText(u"old1"_s);
        fresh->setText(u"new1"_s);
        confirmation->setText(u"new2"_s);
        clickAt(button);
        // After a mismatch the old password stays in its box and only the two new ones are
        // emptied, so they alone are filled in again.
        QCOMPARE(old->text(), u"old1"_s);
        QVERIFY(fresh->text().isEmpty() && confirmation->text().isEmpty());
        // ｎｅｗ 1 in full-width letters with a space equals new1, by the same folding as in the
        // first password dialog.
        fresh->setText(u"ｎｅｗ 1"_s);
        confirmation->setText(u"new1"_s);
        clickAt(button);
        QCOMPARE(MessageBox::shownMessages(),
                 (QStringList{u"提示|原密码不正确，请重新输入。"_s,
                              u"提示|新密码与确认码不一致，请重新填写。"_s, u"提示|修改密码成功"_s}));
        // Read through the object opened before the window started, which still sees the change
        // the window made.
        QVERIFY(PasswordStore(settings).matches(u"new1"_s));
        QCOMPARE(window->session().currentPassword(), u"new1"_s);

        // Two empty boxes remove the password.
        old->setText(u"new1"_s);
        // Only the old password is typed: the successful change has left both new boxes empty, and
        // this step relies on that.
        clickAt(button);
        QVERIFY(settings.text(Keys::password).isEmpty());
    }
};

GUI_TEST_MAIN(TestPasswords)
#include "tst_passwords.moc"
