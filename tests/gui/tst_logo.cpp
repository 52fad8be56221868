/*
 * Checks how the medical logo follows the check box on the setup page, the logo dialog and the
 * settings. A test compares up to four places that must agree: the tick, the settings keys, the
 * picture in the dialog and the picture the window holds for reports. Pictures are told apart by
 * size alone, 106 x 106 for the built-in one and other sizes for own ones. The dialog opens when
 * the box is ticked or pressed with the right button, and the helpers that read its controls need
 * it to exist.
 */
#include "GuiTestCase.h"
#include "WindowInput.h"

#include "core/settings/Settings.h"
#include "gui/platform/FileDialog.h"
#include "gui/platform/MessageBox.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace
{

// A file that cannot be opened gives an empty array, just as an empty file does.
QByteArray readFile(const QString &path)
{
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// The format is passed explicitly, so it and not the file suffix decides the encoding; this is how
// PNG bytes get under a .bmp name. A failed save only warns, and the test then fails at its later
// checks.
QString writePicture(const QString &path, QSize size, const char *format)
{
    QImage picture(size, QImage::Format_RGB32);
    // A new QImage has undefined pixels until it is filled.
    picture.fill(Qt::darkGreen);
    if (!picture.save(path, format))
        qWarning("cannot write %s", qPrintable(path));
    return path;
}

} // namespace

// The check box 显示医疗标志 and the dialog 选择医疗标志.
class TestLogo : public GuiTestCase
{
    Q_OBJECT

private:
    QCheckBox *logoBox() const { return control<QCheckBox>(*m_window, "显示标志选择框"); }
    // Looked up anew on each call and null while no such dialog exists, which the tests rely on
    // before it is first opened and after it closes.
    QDialog *dialog() const { return m_window->findChild<QDialog *>(u"选择医疗标志"_s); }
    QString ownLogoFile() const { return m_machine->path(u"run/标志图片.bmp"_s); }
    QStringList keys() const
    {
        // As start-up reads them: an absent key is "默认".
        const QString absent = u"默认"_s;
        // The order counts: tests compare the whole list or take first() as the logo state.
        return {m_window->settings().text(Keys::logoState, absent),
                m_window->settings().text(Keys::lastLogoKind, absent),
                m_window->settings().text(Keys::ownLogoChosen, absent)};
    }
    bool ownTicked() const
    {
        // The two radio buttons must be opposites. A mismatch is reported as a warning because
        // QVERIFY cannot be used in a function that returns a value.
        const bool own = control<QRadioButton>(*dialog(), "自选标志单选框")->isChecked();
        if (own == control<QRadioButton>(*dialog(), "默认标志单选框")->isChecked())
            qWarning("both or neither logo kind ticked");
        return own;
    }
    QSize shownLogo() const
    {
        const QPixmap shown = control<QLabel>(*dialog(), "标志图片框")->pixmap();
        // A missing picture becomes QSize(), which is -1 x -1, while a null pixmap itself would
        // report 0 x 0.
        return shown.isNull() ? QSize() : shown.size();
    }

private slots:
    void builtInLogoAtStartUp()
    {
        startOnPage(MainWindow::Setup);
        const QImage &logo = m_window->logo().picture();
        // With 106 pixels a side the middle is at 106 / 2 = 53; the pixel at 1, 1 stands for the
        // corner.
        QCOMPARE(logo.size(), QSize(106, 106));
        // A red emblem on white: red in the middle, white in the corner.
        QCOMPARE(logo.pixelColor(53, 53).red() > 150 && logo.pixelColor(53, 53).green() < 80, true);
        QCOMPARE(logo.pixelColor(1, 1).lightness() > 240, true);
        QVERIFY(logoBox()->isChecked());
        QVERIFY(!dialog());
    }

    void ownLogoAtStartUp_data()
    {
        QTest::addColumn<bool>("fileThere");
        QTest::addColumn<QSize>("logoSize");
        QTest::newRow("own file") << true << QSize(64, 64);
        // When the own file is gone the window has no logo at all; it does not fall back to the
        // built-in one.
        QTest::newRow("own file gone") << false << QSize();
    }

    void ownLogoAtStartUp()
    {
        QFETCH(bool, fileThere);
        QFETCH(QSize, logoSize);
        // Settings and picture file must both be in place before startMainWindow(), since this
        // test checks what start-up makes of them.
        m_machine->putSettings(u"[BZTP]\r\nbztp=自选\r\nmctp=自选\r\nmczx=自选\r\n"_s);
        if (fileThere)
            writePicture(ownLogoFile(), QSize(64, 64), "PNG"); // PNG bytes under the .bmp name
        m_window = m_machine->startMainWindow();
        QCOMPARE(m_window->logo().picture().isNull() ? QSize() : m_window->logo().picture().size(), logoSize);
    }

    void switchedOffAndOnAgain()
    {
        startOnPage(MainWindow::Setup, u"[BZTP]\r\nbztp=不显\r\nmctp=默认\r\n"_s);
        // Reports print without a logo, and the box says so.
        QVERIFY(m_window->logo().picture().isNull());
        QVERIFY(!logoBox()->isChecked());

        // Ticking the box does three things at once: it opens the dialog, brings the default logo
        // back and rewrites the state key from 不显.
        clickAt(logoBox());
        QVERIFY(logoBox()->isChecked());
        QVERIFY(dialog() && dialog()->isVisible());
        QVERIFY(!dialog()->isModal());
        QCOMPARE(dialog()->windowTitle(), u"选择医疗标志"_s);
        QCOMPARE(dialog()->height(), 143);
        QVERIFY(!ownTicked());
        QCOMPARE(shownLogo(), QSize(106, 106));
        QCOMPARE(m_window->logo().picture().size(), QSize(106, 106));
        QCOMPARE(keys().first(), u"默认"_s);

        clickAt(control<QPushButton>(*dialog(), "按钮1"));
        // Closing may hide the dialog or delete it, now or after some events, so either outcome is
        // accepted and waited for.
        QTRY_VERIFY(!dialog() || !dialog()->isVisible());
        QVERIFY(logoBox()->isChecked());

        clickAt(logoBox());
        QVERIFY(!logoBox()->isChecked());
        QCOMPARE(keys().first(), u"不显"_s);
        QVERIFY(m_window->logo().picture().isNull());
        QCOMPARE(MessageBox::shownMessages(), QStringList{});
    }

    void ownPicture()
    {
        startOnPage(MainWindow::Setup);
        clickAt(logoBox()); // unticked: off
        clickAt(logoBox()); // ticked: the dialog opens
        QVERIFY(dialog());

        // No own picture yet: the built-in logo stays, and so does its tick.
        clickAt(control<QRadioButton>(*dialog(), "自选标志单选框"));
        QVERIFY(!ownTicked());
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(keys(), (QStringList{u"默认"_s, u"默认"_s, u"默认"_s}));

        // Cancelling the file dialog changes nothing.
        FileDialog::setNextFileName({});
        clickAt(control<QPushButton>(*dialog(), "浏览标志"));
        QCOMPARE(keys(), (QStringList{u"默认"_s, u"默认"_s, u"默认"_s}));
        QVERIFY(!QFile::exists(ownLogoFile()));

        // 80 x 60 cannot be mistaken for the built-in size, and being wider than high it would
        // also show swapped sides.
        const QString png = writePicture(m_machine->path(u"documents/院徽.png"_s), QSize(80, 60), "PNG");
        FileDialog::setNextFileName(png);
        clickAt(control<QPushButton>(*dialog(), "浏览标志"));
        QCOMPARE(MessageBox::shownMessages(), QStringList{});
        // The chosen file is taken over byte for byte, so the own logo file holds PNG data despite
        // its .bmp name.
        QCOMPARE(readFile(ownLogoFile()), readFile(png));
        QCOMPARE(keys(), (QStringList{u"自选"_s, u"自选"_s, u"自选"_s}));
        QVERIFY(ownTicked());
        QCOMPARE(shownLogo(), QSize(80, 60));
        QCOMPARE(m_window->logo().picture().size(), QSize(80, 60));

        // Back and forth between the two kinds.
        clickAt(control<QRadioButton>(*dialog(), "默认标志单选框"));
        QCOMPARE(m_window->logo().picture().size(), QSize(106, 106));
        // The third key keeps 自选 while the other two return to 默认. It records that an own picture
        // exists, which lets the next click switch back without browsing again.
        QCOMPARE(keys(), (QStringList{u"默认"_s, u"默认"_s, u"自选"_s}));
        clickAt(control<QRadioButton>(*dialog(), "自选标志单选框"));
        QCOMPARE(m_window->logo().picture().size(), QSize(80, 60));

        // Closed by Escape: the box stays ticked; off and on again restores the own logo.
        QTest::keyClick(dialog(), Qt::Key_Escape);
        QTRY_VERIFY(!dialog() || !dialog()->isVisible());
        QVERIFY(logoBox()->isChecked());
        clickAt(logoBox());
        QVERIFY(m_window->logo().picture().isNull());
        clickAt(logoBox());
        QVERIFY(ownTicked());
        QCOMPARE(m_window->logo().picture().size(), QSize(80, 60));
    }

    void badPictureIsRefusedWithAMessage_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("text") << QByteArray("这不是图片\r\n");
        QTest::newRow("empty") << QByteArray("");
        // The length is given because the data contains zero bytes; without it QByteArray would
        // stop at the first one and keep 3 of the 8 bytes.
        QTest::newRow("broken bitmap") << QByteArray("BM\x36\x00\x00\x00\x00\x00", 8);
    }

    void badPictureIsRefusedWithAMessage()
    {
        QFETCH(QByteArray, bytes);
        startOnPage(MainWindow::Setup);
        // A right press opens the dialog without changing the tick, so the built-in logo is still
        // in force when the bad file is chosen.
        WindowInput::press(logoBox(), Qt::RightButton);
        WindowInput::release(logoBox(), Qt::RightButton);
        QVERIFY(dialog() && dialog()->isVisible());
        // The suffix is that of a picture, so the refusal has to come from the content.
        const QString bad = m_machine->path(u"documents/logo.bmp"_s);
        QFile out(bad);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        out.close();

        FileDialog::setNextFileName(bad);
        clickAt(control<QPushButton>(*dialog(), "浏览标志"));
        QCOMPARE(MessageBox::shownMessages().size(), 1);
        // Only the beginning of the message is pinned down; the text after it may vary.
        QVERIFY(MessageBox::shownMessages().first().startsWith(u"提示|所选文件不是可以识别的图片"_s));
        QVERIFY(!QFile::exists(ownLogoFile()));
        QCOMPARE(keys(), (QStringList{u"默认"_s, u"默认"_s, u"默认"_s}));
        QVERIFY(!ownTicked());
        QCOMPARE(m_window->logo().picture().size(), QSize(106, 106));
    }

    void screenshot()
    {
        // Set VELTRANE_SCREENSHOTS to a folder to look at the dialog.
        const QString folder = qEnvironmentVariable("VELTRANE_SCREENSHOTS");
        if (folder.isEmpty())
            QSKIP("no screenshot folder asked for");
        startOnPage(MainWindow::Setup);
        // The box starts ticked, so the first click switches the logo off and the second switches
        // it on and opens the dialog.
        clickAt(logoBox());
        clickAt(logoBox());
        QVERIFY(dialog()->grab().save(QDir(folder).filePath(u"logo-dialog.png"_s)));
    }

    void uncheckingWhileTheDialogIsOpenClosesItWithoutALogo()
    {
        startOnPage(MainWindow::Setup);
        WindowInput::press(logoBox(), Qt::RightButton);
        QVERIFY(dialog() && dialog()->isVisible());
        WindowInput::release(logoBox(), Qt::RightButton);
        // The right press left the box ticked, so this single left click unticks it, and that must
        // close the dialog too.
        clickAt(logoBox());
        QTRY_VERIFY(!dialog() || !dialog()->isVisible());
        QVERIFY(!logoBox()->isChecked());
        QCOMPARE(keys().first(), u"不显"_s);
        QVERIFY(m_window->logo().picture().isNull());
    }
};

GUI_TEST_MAIN(TestLogo)
#include "tst_logo.moc"
