#include "GuiTest.h"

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
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->setText(text);
}

} // namespace

class TestPasswords : public QObject
{
    Q_OBJECT

private:
    static void createDatabase(const ScratchMachine &machine, const QWidget &window)
    {
        FileDialog::setNextFileName(machine.path(u("documents/new.edb")));
        QTest::mouseClick(control<QWidget>(window, "新建数据库按钮"), Qt::LeftButton);
    }

private slots:
    void initTestCase()
    {
        MessageBox::setTestMode(true);
        FileDialog::setTestMode(true);
    }

    void init() { MessageBox::clearShownMessages(); }

    void declinedFirstPasswordStoresNothing()
    {
        ScratchMachine machine;
        const auto window = machine.startMainWindow();
        bool opened = false;
        whenDialogOpens([&opened](QDialog &dialog) {
            opened = dialog.objectName() == u("是否设置软件登录密码");
            QVERIFY(control<QRadioButton>(dialog, "单选框1")->isChecked());
            QTest::mouseClick(control<QPushButton>(dialog, "确认登录密码按钮"), Qt::LeftButton);
        });
        createDatabase(machine, *window);
        QVERIFY(opened);
        QVERIFY(window->settings().text(Keys::password).isEmpty());
    }

    void differingConfirmationEmptiesBothBoxesSilently()
    {
        ScratchMachine machine;
        const auto window = machine.startMainWindow();
        whenDialogOpens([](QDialog &dialog) {
            typeInto(dialog, "新密码编辑框", u("abc"));
            QVERIFY(control<QRadioButton>(dialog, "单选框2")->isChecked());
            typeInto(dialog, "新密码确认编辑框", u("abd"));
            QTest::mouseClick(control<QPushButton>(dialog, "确认登录密码按钮"), Qt::LeftButton);
            QVERIFY(dialog.isVisible());
            QVERIFY(control<QLineEdit>(dialog, "新密码编辑框")->text().isEmpty());
            QVERIFY(control<QLineEdit>(dialog, "新密码确认编辑框")->text().isEmpty());
            typeInto(dialog, "新密码编辑框", u("ａｂｃ"));
            typeInto(dialog, "新密码确认编辑框", u("a b c"));
            QTest::mouseClick(control<QPushButton>(dialog, "确认登录密码按钮"), Qt::LeftButton);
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
        QTest::mouseClick(control<QWidget>(*window, "确定登录按钮"), Qt::LeftButton);
        QCOMPARE(MessageBox::shownMessages(), QStringList{});
        QVERIFY(control<QTabWidget>(*window, "高级选择夹1")->isTabEnabled(MainWindow::DiagnosisPage));
    }

    void changeOnTheSetupPage()
    {
        ScratchMachine machine;
        Settings settings(machine.runDir());
        QVERIFY(PasswordStore(settings).set(u("old1")));
        const auto window = machine.startMainWindow();
        window->state().currentPassword = u("old1"); // as the login leaves it
        window->unlockPages();
        clickPage(*window, MainWindow::SetupPage);
        auto *old = control<QLineEdit>(*window, "原密码编辑框");
        auto *fresh = control<QLineEdit>(*window, "新密码编辑框");
        auto *confirmation = control<QLineEdit>(*window, "新确认编辑框");
        auto *button = control<QPushButton>(*window, "修改密码按钮");

        old->setText(u("old2"));
        QTest::mouseClick(button, Qt::LeftButton);
        old->setText(u("old1"));
        fresh->setText(u("new1"));
        confirmation->setText(u("new2"));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(old->text(), u("old1"));
        QVERIFY(fresh->text().isEmpty() && confirmation->text().isEmpty());
        fresh->setText(u("ｎｅｗ 1"));
        confirmation->setText(u("new1"));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(MessageBox::shownMessages(),
                 (QStringList{u("提示|原密码不正确，请重新输入。"), u("提示|新密码与确认码不一致，请重新填写。"),
                              u("提示|修改密码成功")}));
        QVERIFY(PasswordStore(settings).matches(u("new1")));
        QCOMPARE(window->state().currentPassword, u("new1"));

        // Two empty boxes remove the password.
        old->setText(u("new1"));
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(settings.text(Keys::password).isEmpty());
    }
};

QTEST_MAIN(TestPasswords)
#include "tst_passwords.moc"
