#include "GuiTestCase.h"

#include "core/help/HelpFile.h"
#include "core/platform/ChmFile.h"
#include "gui/help/HelpBrowser.h"

#include <QDir>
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
    QString helpPath() const { return QDir(m_machine->runDir()).filePath(HelpFile::fileName); }

    QString addressOf(const QString &page) const { return HelpFile::address(helpPath(), page); }

    // The title a page of the carried file gives itself.
    QString titleOf(const QString &page) const
    {
        HelpFile::ensure(m_machine->runDir());
        static const QRegularExpression title(u"<title>([^<]+)</title>"_s);
        return title.match(QString::fromUtf8(ChmFile(helpPath()).read(page).value_or(QByteArray())))
            .captured(1);
    }

    HelpBrowser *browser(const char *name) const { return control<HelpBrowser>(*m_window, name); }

    static void click(QRadioButton *button) { clickAt(button); }

private slots:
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
        QCOMPARE(box->source().toString(QUrl::PrettyDecoded), addressOf(page));
        QVERIFY(!titleOf(page).isEmpty());
        QCOMPARE(box->documentTitle(), titleOf(page));
        QVERIFY(box->toPlainText().size() > 200);
    }

    void eachHelpButtonShowsItsPage_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("page");
        const char *buttons[] = {"欢迎使用单选框", "设备连接单选框", "使用方法单选框", "技术支持单选框",
                                 "其他软件单选框"};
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
        box->setSource(QUrl(u"参考值.htm#甲状腺"_s));
        QCOMPARE(box->documentTitle(), titleOf(u"/参考值.htm"_s));
    }

    void enteringThePageWritesAMissingFileAndShowsTheTickedPage()
    {
        QVERIFY(!QFile::exists(helpPath()));
        m_window->unlockPages();
        clickPage(*m_window, MainWindow::Knowledge);
        QCOMPARE(HelpFile::digestOf(helpPath()), HelpFile::carriedDigest);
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
        browser("知识超文本浏览框")->clear();
        clickPage(*m_window, MainWindow::Knowledge);
        QCOMPARE(browser("知识超文本浏览框")->documentTitle(), titleOf(u"/孕产.htm"_s));
    }

    void anAlteredFileIsRewrittenOnTheWayInAndAnUnchangedOneIsNot()
    {
        {
            QFile altered(helpPath());
            QVERIFY(altered.open(QIODevice::WriteOnly));
            altered.write("another file of that name");
        }
        clickPage(*m_window, MainWindow::Help);
        QCOMPARE(HelpFile::digestOf(helpPath()), HelpFile::carriedDigest);
        QCOMPARE(browser("帮助超文本浏览框")->documentTitle(), titleOf(u"/帮助首页.htm"_s));

        QFile file(helpPath());
        QVERIFY(file.open(QIODevice::ReadWrite));
        const QDateTime old(QDate(2001, 2, 3), QTime(4, 5, 6));
        QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
        file.close();
        clickPage(*m_window, MainWindow::Login);
        clickPage(*m_window, MainWindow::Help);
        QCOMPARE(QFileInfo(helpPath()).fileTime(QFileDevice::FileModificationTime), old);
    }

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
