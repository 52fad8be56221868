#include "GuiTestCase.h"

#include "core/login/PasswordStore.h"
#include "gui/platform/FileDialog.h"
#include "gui/platform/MessageBox.h"
#include "core/settings/Settings.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

QString u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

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
    static void createDatabase(const ScratchMachine &machine, const QWidget &window)
    {
        FileDialog::setNextFileName(machine.path(u("documents/new.edb")));
        clickAt(control<QWidget>(window, "新建数据库按钮"));
    }

private slots:
    void declinedFirstPasswordStoresNothing()
    {
        ScratchMachine &machine = *m_machine;
        const auto window = start();
        bool opened = false;
        whenDialogOpens([&opened](QDialog &dialog) {
            opened = dialog.objectName() == u("是否设置软件登录密码");
            QVERIFY(control<QRadioButton>(dialog, "单选框1")->isChecked());
            clickAt(control<QPushButton>(dialog, "确认登录密码按钮"));
        });
        createDatabase(machine, *window);
        QVERIFY(opened);
        QVERIFY(window->settings().text(Keys::password).isEmpty());
    }

    void differingConfirmationEmptiesBothBoxesSilently()
    {
        ScratchMachine &machine = *m_machine;
        const auto window = start();
        whenDialogOpens([](QDialog &dialog) {
            typeInto(dialog, "新密码编辑框", u("abc"));
            QVERIFY(control<QRadioButton>(dialog, "单选框2")->isChecked());
            typeInto(dialog, "新密码确认编辑框", u("abd"));
            clickAt(control<QPushButton>(dialog, "确认登录密码按钮"));
            QVERIFY(dialog.isVisible());
            QVERIFY(control<QLineEdit>(dialog, "新密码编辑框")->text().isEmpty());
            QVERIFY(control<QLineEdit>(dialog, "新密码确认编辑框")->text().isEmpty());
            typeInto(dialog, "新密码编辑框", u("ａｂｃ"));
            typeInto(dialog, "新密码确认编辑框", u("a b c"));
            clickAt(control<QPushButton>(dialog, "确认登录密码按钮"));
        });
        createDatabase(machine, *window);
        QCOMPARE(MessageBox::shownMessages(), QStringList{});
        Settings settings(machine.runDir());
        QVERIFY(PasswordStore(settings).matches(u("abc")));
        QVERIFY2(!settings.text(Keys::password).contains(u("abc")), "the password is never stored in clear");
        const auto *box = control<QLineEdit>(*window, "登陆码编辑框");
        QCOMPARE(box->echoMode(), QLineEdit::Password);
        QCOMPARE(box->text(), u("abc"));

        // The password set in the dialog logs in.
        clickAt(control<QWidget>(*window, "确定登录按钮"));
        QCOMPARE(MessageBox::shownMessages(), QStringList{});
        QVERIFY(control<QTabWidget>(*window, "高级选择夹1")->isTabEnabled(MainWindow::Diagnosis));
    }

    void changeOnTheSetupPage()
    {
        ScratchMachine &machine = *m_machine;
        Settings settings(machine.runDir());
        QVERIFY(PasswordStore(settings).set(u("old1")));
        const auto window = start();
        window->session().setCurrentPassword(u("old1")); // as the login leaves it
        window->unlockPages();
        clickPage(*window, MainWindow::Setup);
        auto *old = control<QLineEdit>(*window, "原密码编辑框");
        auto *fresh = control<QLineEdit>(*window, "新密码编辑框");
        auto *confirmation = control<QLineEdit>(*window, "新确认编辑框");
        auto *button = control<QPushButton>(*window, "修改密码按钮");

        old->setText(u("old2"));
        clickAt(button);
        old->setText(u("old1"));
        fresh->setText(u("new1"));
        confirmation->setText(u("new2"));
        clickAt(button);
        QCOMPARE(old->text(), u("old1"));
        QVERIFY(fresh->text().isEmpty() && confirmation->text().isEmpty());
        fresh->setText(u("ｎｅｗ 1"));
        confirmation->setText(u("new1"));
        clickAt(button);
        QCOMPARE(MessageBox::shownMessages(),
                 (QStringList{u("提示|原密码不正确，请重新输入。"), u("提示|新密码与确认码不一致，请重新填写。"),
                              u("提示|修改密码成功")}));
        QVERIFY(PasswordStore(settings).matches(u("new1")));
        QCOMPARE(window->session().currentPassword(), u("new1"));

        // Two empty boxes remove the password.
        old->setText(u("new1"));
        clickAt(button);
        QVERIFY(settings.text(Keys::password).isEmpty());
    }
};

GUI_TEST_MAIN(TestPasswords)
#include "tst_passwords.moc"
