/*
 * Opens the help pages through their radio buttons and checks what the browser boxes then show.
 * The expected titles and texts are read straight from the help file in the run folder, so the
 * tests compare the browser with the file and not with copied text. Entering a help page checks
 * that file and writes it again if it is missing or altered, while a button click only changes the
 * page shown. Each test function starts with its own window, and several tests depend on whether a
 * page has been entered yet.
 */
#include "GuiTestCase.h"

#include "core/help/HelpFile.h"
#include "core/platform/ChmFile.h"
#include "gui/help/HelpBrowser.h"

#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>

using namespace Qt::StringLiterals;

// The 知识 and 帮助 pages: radio buttons, browser boxes and the help file written out on
// the way in.
class TestHelpPages : public GuiTestCase
{
    Q_OBJECT

private:
    // Worked out anew on each call, so it follows m_machine when a test replaces it.
    QString helpPath() const { return QDir(m_machine->runDir()).filePath(HelpFile::fileName); }

    QString addressOf(const QString &page) const { return HelpFile::address(helpPath(), page); }

    // The title a page of the carried file gives itself.
    QString titleOf(const QString &page) const
    {
        // Writes the file if it is not there, so a test that expects it to be missing must check
        // that before asking for a title. A page that cannot be read gives an empty title.
        HelpFile::ensure(m_machine->runDir());
        static const QRegularExpression title(u"<title>([^<]+)</title>"_s);
        return title.match(QString::fromUtf8(ChmFile(helpPath()).read(page).value_or(QByteArray())))
            .captured(1);
    }

    HelpBrowser *browser(const char *name) const { return control<HelpBrowser>(*m_window, name); }

    static void click(QRadioButton *button) { clickAt(button); }

private slots:
    // Qt Test calls this slot in place of the base's init(), so the base's is called from here,
    // before the window is started.
    void init()
    {
        GuiTestCase::init();
        start();
    }

    void eachKnowledgeButtonShowsItsPage_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("page");
        const char *buttons[] = {"参考值单选框", "头颅单选框", "颈部单选框", "胸部单选框", "腹部单选框",
                                 "外阴单选框",   "四肢单选框", "体表单选框", "妇科单选框", "孕产单选框"};
        // Button and page are paired by position: the names above must stand in the same order as
        // HelpFile::knowledgePages.
        for (int i = 0; i < 10; ++i)
            QTest::newRow(buttons[i]) << QString::fromUtf8(buttons[i]) << HelpFile::knowledgePages.at(i);
    }

    void eachKnowledgeButtonShowsItsPage()
    {
        QFETCH(QString, button);
        QFETCH(QString, page);
        m_window->unlockPages();
        clickPage(*m_window, MainWindow::Knowledge);
        click(control<QRadioButton>(*m_window, button.toUtf8().constData()));
        HelpBrowser *box = browser("知识超文本浏览框");
        // PrettyDecoded keeps the Chinese page names readable instead of percent-encoded, the form
        // in which they are compared with addressOf().
        QCOMPARE(box->source().toString(QUrl::PrettyDecoded), addressOf(page));
        // Two empty titles would compare equal, so the expected one must hold text first.
        QVERIFY(!titleOf(page).isEmpty());
        QCOMPARE(box->documentTitle(), titleOf(page));
        // A title alone does not prove that the body was loaded.
        QVERIFY(box->toPlainText().size() > 200);
    }

    void eachHelpButtonShowsItsPage_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("page");
        const char *buttons[] = {"欢迎使用单选框", "设备连接单选框", "使用方法单选框", "技术支持单选框",
                                 "其他软件单选框"};
        // Paired by position with HelpFile::helpPages, as for the knowledge buttons.
        for (int i = 0; i < 5; ++i)
            QTest::newRow(buttons[i]) << QString::fromUtf8(buttons[i]) << HelpFile::helpPages.at(i);
    }

    void eachHelpButtonShowsItsPage()
    {
        QFETCH(QString, button);
        QFETCH(QString, page);
        clickPage(*m_window, MainWindow::Help); // usable before a login
        click(control<QRadioButton>(*m_window, button.toUtf8().constData()));
        HelpBrowser *box = browser("帮助超文本浏览框");
        QCOMPARE(box->source().toString(QUrl::PrettyDecoded), addressOf(page));
        QCOMPARE(box->documentTitle(), titleOf(page));
    }

    void picturesOfThePagesAreShown()
    {
        clickPage(*m_window, MainWindow::Help);
        click(control<QRadioButton>(*m_window, "使用方法单选框"));
        HelpBrowser *box = browser("帮助超文本浏览框");
        // Asks for the picture by the relative address a page would use, which has to be resolved
        // against the page now shown.
        const QVariant picture = box->loadResource(QTextDocument::ImageResource, QUrl(u"images/诊断.png"_s));
        QImage image;
        QVERIFY(image.loadFromData(picture.toByteArray()));
        QVERIFY(image.width() > 600);
    }

    void linksBetweenPagesAreFollowed()
    {
        m_window->unlockPages();
        clickPage(*m_window, MainWindow::Knowledge);
        click(control<QRadioButton>(*m_window, "颈部单选框"));
        HelpBrowser *box = browser("知识超文本浏览框");
        // A relative address with an anchor, as in a link. The browser starts on the page of 颈部,
        // so the title of 参考值.htm can only come from following it.
        box->setSource(QUrl(u"参考值.htm#甲状腺"_s));
        QCOMPARE(box->documentTitle(), titleOf(u"/参考值.htm"_s));
    }

    // In an address # starts the fragment, ? starts the query and %41 means A. Unless the folder
    // name is encoded, the path would be cut short or changed; the last row mixes these with
    // spaces and a lone percent sign.
    void aRunFolderWithCharactersOfAddressesShowsThePages_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("#") << u"程序#1"_s;
        QTest::newRow("?") << u"程序?版本=2"_s;
        QTest::newRow("%41") << u"程序%41"_s;
        QTest::newRow("all and spaces") << u"a #b ?c %20d %"_s;
    }

    void aRunFolderWithCharactersOfAddressesShowsThePages()
    {
        QFETCH(QString, folder);
        // The window goes before the machine whose folder it uses; start() then opens a new one in
        // the named folder.
        m_window.reset();
        m_machine = std::make_unique<ScratchMachine>(folder);
        start();
        // Makes sure the special characters really are in the path, or the checks below would
        // prove nothing.
        QVERIFY(m_machine->runDir().endsWith(folder));
        clickPage(*m_window, MainWindow::Help);
        click(control<QRadioButton>(*m_window, "使用方法单选框"));
        HelpBrowser *box = browser("帮助超文本浏览框");
        QCOMPARE(box->documentTitle(), titleOf(u"/软件使用.htm"_s));
        QVERIFY(box->toPlainText().size() > 200);
        QImage picture;
        QVERIFY(picture.loadFromData(
            box->loadResource(QTextDocument::ImageResource, QUrl(u"images/诊断.png"_s)).toByteArray()));

        m_window->unlockPages();
        clickPage(*m_window, MainWindow::Knowledge);
        box = browser("知识超文本浏览框");
        QCOMPARE(box->documentTitle(), titleOf(u"/参考值.htm"_s));
        // Moves away from 参考值.htm, which is already shown on entry, so that following the link
        // back is a visible change.
        click(control<QRadioButton>(*m_window, "颈部单选框"));
        box->setSource(QUrl(u"参考值.htm#甲状腺"_s));
        QCOMPARE(box->documentTitle(), titleOf(u"/参考值.htm"_s));
    }

    // The help names what the screen shows, in the screen's words.
    void theHelpSpeaksTheScreensWords()
    {
        HelpFile::ensure(m_machine->runDir());
        const auto textOf = [this](const QString &page) {
            return QString::fromUtf8(ChmFile(helpPath()).read(page).value_or(QByteArray()));
        };
        // The pages of both lists are searched for words the help must not use; the message names
        // the page and the word.
        for (const QString &page : HelpFile::helpPages + HelpFile::knowledgePages) {
            for (const QString &word : {u"开单医师"_s, u"报告医师"_s})
                QVERIFY2(!textOf(page).contains(word), qPrintable(page + u' ' + word));
        }
        // Built from the captions on the live window, so a renamed label fails here until the help
        // text is changed with it.
        const QString search = u"%1、%2"_s.arg(control<QLabel>(*m_window, "开单人标签")->text(),
                                               control<QLabel>(*m_window, "报告人标签")->text());
        QVERIFY2(textOf(u"/软件使用.htm"_s).contains(search), qPrintable(search));

        // The video format dialog offers sizes, pixel formats and rates, no PAL or NTSC.
        const QString connection = textOf(u"/物理连接.htm"_s);
        // The first two texts must be in the page, the next two must not.
        QVERIFY(connection.contains(u"“YUY2 (常见采集卡)”"_s));
        QVERIFY(connection.contains(u"“MJPG (USB 摄像头)”"_s));
        QVERIFY(!connection.contains(u"在“视频格式”中改为"_s));
        QVERIFY(!connection.contains(u"选择分辨率和制式"_s));

        // 外阴 is the female external genitalia: the page of the testes is called otherwise.
        const QString caption = control<QRadioButton>(*m_window, "外阴单选框")->text();
        QVERIFY(textOf(u"/外阴.htm"_s).contains(u"睾丸"_s));
        QCOMPARE(caption, u"阴囊"_s);
        // The file keeps the name 外阴.htm; only its title has to follow the caption of the button.
        QVERIFY(titleOf(u"/外阴.htm"_s).startsWith(caption));
        QVERIFY(!titleOf(u"/外阴.htm"_s).contains(u"外阴"_s));
    }

    void enteringThePageWritesAMissingFileAndShowsTheTickedPage()
    {
        // Checked before any call of titleOf(), which would write the file. It also shows that
        // starting the window does not write it.
        QVERIFY(!QFile::exists(helpPath()));
        m_window->unlockPages();
        clickPage(*m_window, MainWindow::Knowledge);
        QCOMPARE(HelpFile::digestOf(helpPath()), HelpFile::carriedDigest);
        // No button was clicked: 参考值 is ticked from the start, and entering the page shows it.
        QCOMPARE(browser("知识超文本浏览框")->source().toString(QUrl::PrettyDecoded),
                 addressOf(u"/参考值.htm"_s));
        QCOMPARE(browser("知识超文本浏览框")->documentTitle(), titleOf(u"/参考值.htm"_s));
    }

    void theFirstTickedButtonIsShownOnTheWayIn()
    {
        m_window->unlockPages();
        clickPage(*m_window, MainWindow::Knowledge);
        click(control<QRadioButton>(*m_window, "孕产单选框"));
        clickPage(*m_window, MainWindow::Help);
        QCOMPARE(browser("帮助超文本浏览框")->source().toString(QUrl::PrettyDecoded),
                 addressOf(u"/帮助首页.htm"_s));
        // Empties the box while its page is hidden, so the title checked below must come from
        // loading the ticked page again on entry.
        browser("知识超文本浏览框")->clear();
        clickPage(*m_window, MainWindow::Knowledge);
        QCOMPARE(browser("知识超文本浏览框")->documentTitle(), titleOf(u"/孕产.htm"_s));
    }

    void anAlteredFileIsRewrittenOnTheWayInAndAnUnchangedOneIsNot()
    {
        {
            // The block closes the file, and so writes its bytes out, before the page is entered.
            QFile altered(helpPath());
            QVERIFY(altered.open(QIODevice::WriteOnly));
            altered.write("another file of that name");
        }
        clickPage(*m_window, MainWindow::Help);
        QCOMPARE(HelpFile::digestOf(helpPath()), HelpFile::carriedDigest);
        QCOMPARE(browser("帮助超文本浏览框")->documentTitle(), titleOf(u"/帮助首页.htm"_s));

        QFile file(helpPath());
        QVERIFY(file.open(QIODevice::ReadWrite));
        // A time far in the past: had the second entry rewritten the file, its modification time
        // would be the present.
        const QDateTime old(QDate(2001, 2, 3), QTime(4, 5, 6));
        QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
        file.close();
        // Leaves for another page first, since only a change of page counts as entering again.
        clickPage(*m_window, MainWindow::Login);
        clickPage(*m_window, MainWindow::Help);
        QCOMPARE(QFileInfo(helpPath()).fileTime(QFileDevice::FileModificationTime), old);
    }

    // The file is removed after the page was entered. The click must not bring it back, yet the
    // browser still moves to the address of the chosen page.
    void aButtonClickDoesNotCheckTheFile()
    {
        clickPage(*m_window, MainWindow::Help);
        QVERIFY(QFile::remove(helpPath()));
        click(control<QRadioButton>(*m_window, "技术支持单选框"));
        QVERIFY(!QFile::exists(helpPath()));
        QCOMPARE(browser("帮助超文本浏览框")->source().toString(QUrl::PrettyDecoded),
                 addressOf(u"/技术支持.htm"_s));
    }
};

GUI_TEST_MAIN(TestHelpPages)
#include "tst_helppages.moc"
