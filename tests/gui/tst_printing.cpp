/*
 * Prints reports from the main window through a CUPS server of its own and reads the resulting PDF
 * files back for page count, paper size and text. initTestCase starts the server and points CUPS
 * to its socket, init opens a filled-in diagnosis page and clears the output folder, and
 * waitForPrinted holds a test until its files have arrived. The order of the tests matters: the
 * first needs a server without a queue, the second adds the queue, and the later ones use it.
 */
#include "GuiTestCase.h"
#include "PdfText.h"
#include "SampleDatabase.h"
#include "TreeEntries.h"
#include "gui/platform/MessageBox.h"

#include <QDir>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace
{

const QString queue = u"VeltraneReports"_s;
const QString noPrinterHint = u"没有找到可用的打印机，报告没有打印。"_s;

// Runs a program to its end, for at most a minute, and returns its output. Error output is merged
// in, so a failing command explains itself in the test log and an empty result means it had
// nothing to say. The exit code is -1 when the program crashed.
QString run(const QString &program, const QStringList &arguments, int *exitCode = nullptr)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    process.waitForFinished(60000);
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAll());
}

} // namespace

// Printing through a real CUPS server that the test starts on its own socket, with the PDF
// printer cups-pdf as the default queue: each job the program sends arrives as one PDF file.
class TestPrinting : public GuiTestCase
{
    Q_OBJECT

private:
    // Holds the socket, the log and the folder `out` with the printed files. Declared before
    // m_server, so it is destroyed after the process object and the folder outlives it.
    QTemporaryDir m_serverDir;
    QProcess m_server;

    QString serverPath(const QString &relative) const { return m_serverDir.filePath(relative); }
    QStringList printedFiles() const
    {
        return QDir(serverPath(u"out"_s)).entryList({u"*.pdf"_s}, QDir::Files, QDir::Name);
    }
    // lpstat -o lists the unfinished jobs. A failing lpstat counts as pending too, so a server
    // that does not answer is never taken for an empty queue.
    bool jobsPending() const
    {
        int exitCode = 0;
        const QString pending = run(u"lpstat"_s, {u"-o"_s}, &exitCode);
        return exitCode != 0 || !pending.trimmed().isEmpty();
    }
    // Waits until the server has written `count` files and has nothing more in its queue.
    bool waitForPrinted(int count)
    {
        QDeadlineTimer deadline(120000);
        while (!deadline.hasExpired()) {
            // qWait runs the event loop, so the window can go on with its printing while the test
            // waits.
            QTest::qWait(300);
            // Files and queue are looked at together: a file may exist while a further job is
            // still waiting. Too many files end the wait with false, for example two files when
            // `count` is 1, so a true result means exactly `count`.
            if (printedFiles().size() >= count && !jobsPending())
                return printedFiles().size() == count;
        }
        return false;
    }
    QString printed(const QString &file) const { return QDir(serverPath(u"out"_s)).filePath(file); }
    // Whether the printed page shows `text`, compared glyph by glyph.
    bool shows(const QString &file, const QString &text) const
    {
        // Both sides go through glyphKey, so a character that the PDF gives back as its look-alike
        // still matches.
        return glyphKey(pdfText(printed(file))).contains(glyphKey(text));
    }
    // Types text into a box as an input method commits it, after a click that gives it the focus.
    static void type(QWidget *box, const QString &text)
    {
        // The box is not emptied: the text is added at the cursor. init has typed 张三 already, so a
        // second name typed into the box follows it.
        clickAt(box);
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(box, &commit);
    }
    QPushButton *printButton() const { return control<QPushButton>(*m_window, "打印诊断报告按钮"); }
    QString hint() const { return control<QLabel>(*m_window, "提示透明标签")->text(); }

private slots:
    void initTestCase()
    {
        // This slot hides the one of the base class, so the base has to be called by name.
        GuiTestCase::initTestCase();
        // Skipping in initTestCase skips all tests of the class; the server has not been started
        // by then.
        if (geteuid() != 0)
            QSKIP("the print server runs the cups-pdf backend, which needs root");
        const QString script = QFINDTESTDATA("support/print-server.sh");
        QVERIFY(!script.isEmpty());
        m_server.setStandardOutputFile(serverPath(u"server-output.txt"_s));
        m_server.setStandardErrorFile(serverPath(u"server-output.txt"_s));
        // The server ends with the test, even when the test dies.
        m_server.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        m_server.start(u"bash"_s, {script, m_serverDir.path()});
        QVERIFY(m_server.waitForStarted());
        const QString socket = serverPath(u"cups.sock"_s);
        // The server creates the socket while starting up. Its file name is what CUPS_SERVER gets
        // below, so it has to exist first.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socket), 20000);
        // Sends the CUPS client library in this process, and in the lpstat and lpadmin it starts,
        // to the test's server instead of the machine's own.
        qputenv("CUPS_SERVER", socket.toLocal8Bit());
        // LPDEST and PRINTER would take precedence over the server's default queue, which the
        // tests rely on.
        qunsetenv("LPDEST");
        qunsetenv("PRINTER");
        // The socket file can be there before the scheduler answers, so it is asked until it says
        // that it is running.
        QTRY_VERIFY_WITH_TIMEOUT(run(u"lpstat"_s, {u"-r"_s}).contains(u"scheduler is running"_s), 20000);
    }

    void cleanupTestCase()
    {
        // Not running when initTestCase was skipped before the start; then there is nothing to
        // end.
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            m_server.waitForFinished(20000);
        }
    }

    void init()
    {
        // The base makes the scratch machine for this test, so it comes before startOnPage. The
        // title in the settings is the one oneClickPrintsOnePage looks for on the paper.
        GuiTestCase::init();
        startOnPage(MainWindow::Diagnosis, u"[set]\r\nbgdbt=超声影像报告单\r\nbgdzz=1\r\n"_s);
        type(control<QLineEdit>(*m_window, "姓名编辑框"), u"张三"_s);
        type(control<QPlainTextEdit>(*m_window, "超声所见编辑框"), u"肝脏未见异常。"_s);
        // The output folder is shared by all tests. Removing the old files lets each test count
        // from zero.
        for (const QString &file : printedFiles())
            QFile::remove(QDir(serverPath(u"out"_s)).filePath(file));
    }

    // Runs before the queue exists.
    void noPrinterTellsTheHintLine()
    {
        clickAt(printButton());
        QTRY_COMPARE_WITH_TIMEOUT(hint(), noPrinterHint, 20000);
        QVERIFY(m_window->isVisible());
        QVERIFY(printedFiles().isEmpty());
    }

    // Adds the cups-pdf queue and makes it the default, then prints the first page. The tests
    // after this one depend on that queue.
    void oneClickPrintsOnePage()
    {
        int exitCode = -1;
        // After -p, the option -E enables the queue and lets it accept jobs; without it the jobs
        // would not be printed.
        const QString added = run(u"lpadmin"_s,
                                  {u"-p"_s, queue, u"-E"_s, u"-v"_s, u"cups-pdf:/"_s, u"-P"_s,
                                   u"/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"_s, u"-o"_s,
                                   u"pdftops-renderer-default=pdftocairo"_s},
                                  &exitCode);
        QVERIFY2(exitCode == 0, qPrintable(added));
        // lpadmin prints nothing on success, so empty output is the check. Being the default is
        // what lets the program find the queue without a printer name.
        QCOMPARE(run(u"lpadmin"_s, {u"-d"_s, queue}, &exitCode), QString());

        clickAt(printButton());
        QVERIFY(waitForPrinted(1));
        const QString file = printedFiles().constFirst();
        const QString info = pdfInfo(printed(file));
        // The line break belongs to the pattern: without it, 12 pages would match as well.
        QVERIFY2(info.contains(QRegularExpression(u"Pages:\\s+1\\n"_s)), qPrintable(info));
        QVERIFY2(info.contains(u"(A4)"_s), qPrintable(info));
        QVERIFY2(shows(file, u"张三"_s), qPrintable(pdfText(printed(file))));
        QVERIFY(shows(file, u"肝脏未见异常。"_s));
        QVERIFY(shows(file, u"超声影像报告单"_s));
        QVERIFY(hint() != noPrinterHint);
    }

    // The second click comes while the first job may still be on its way. It must be neither
    // dropped nor joined to the first: two files of one page each.
    void twoQuickClicksPrintTwoPages()
    {
        clickAt(printButton());
        clickAt(printButton());
        QVERIFY(waitForPrinted(2));
        for (const QString &file : printedFiles()) {
            QVERIFY(pdfInfo(printed(file)).contains(QRegularExpression(u"Pages:\\s+1\\n"_s)));
            QVERIFY(shows(file, u"张三"_s));
        }
    }

    void paperChosenInTheMenuIsUsedAtOnce()
    {
        trigger("纸张右键", u"用16开纸打印"_s);
        clickAt(printButton());
        QVERIFY(waitForPrinted(1));
        // 197 × 271 mm
        const QString info = pdfInfo(printed(printedFiles().constFirst()));
        // At 72 points to the inch, 197 mm gives 197 / 25.4 × 72 = 558.4 points and 271 mm gives
        // 768.2, so the pattern fixes the whole points and leaves the decimals open.
        QVERIFY2(info.contains(QRegularExpression(u"Page size:\\s+558(\\.\\d+)? x 768(\\.\\d+)? pts"_s)),
                 qPrintable(info));
    }

    // A long report through the whole chain: the findings push the rest onto a second sheet of
    // the 16开 paper, and every word stays on the paper.
    void longReportPrintsOnTwoSheets()
    {
        trigger("纸张右键", u"用16开纸打印"_s);
        type(control<QLineEdit>(*m_window, "姓名编辑框"), u"古丽娜尔·阿布都热合曼"_s);
        // 39 equal lines and one different last line. The line break typed before them sets them
        // apart from the sentence init has left in the box.
        QStringList findings(39, u"肝脏大小正常，形态规则，包膜光滑，实质回声均匀。"_s);
        findings.append(u"最后一行未见异常。"_s);
        type(control<QPlainTextEdit>(*m_window, "超声所见编辑框"), u"\n"_s + findings.join(u"\n"_s));
        clickAt(printButton());
        QVERIFY(waitForPrinted(1));
        const QString file = printed(printedFiles().constFirst());
        // Two sheets, but still one job and so one file: waitForPrinted(1) has already ruled out a
        // second.
        QVERIFY2(pdfInfo(file).contains(QRegularExpression(u"Pages:\\s+2\\n"_s)), qPrintable(pdfInfo(file)));
        const QList<PdfWord> words = pdfWords(file);
        QVERIFY(!words.isEmpty());
        bool lastOnSecond = false;
        bool nameOnFirst = false;
        for (const PdfWord &word : words) {
            // On paper 197 mm wide, each word has to start no further left than 16.7 and end no
            // further right than 189, which leaves 8 at the right edge. The 0.3 is a tolerance for
            // the left margin.
            QVERIFY2(word.left >= 17.0 - 0.3 && word.right <= 197.0 - 8.0, qPrintable(word.text));
            // One matching word is enough, so the results are gathered with |= over the whole
            // loop. The last line has to be found whole, and on page 2.
            lastOnSecond |= word.page == 2 && glyphKey(word.text) == glyphKey(u"最后一行未见异常。"_s);
            // The name begins with 张三 from init. Only its start is compared, so the rest may
            // follow as a word of its own.
            nameOnFirst |= word.page == 1 && glyphKey(word.text).startsWith(glyphKey(u"张三古丽娜尔"_s));
        }
        QVERIFY(lastOnSecond);
        QVERIFY(nameOnFirst);
        // The ideographs come back as themselves after the printing chain too (大, not ⼤).
        QVERIFY2(pdfText(file).contains(u"肝脏大小正常，形态规则"_s), qPrintable(pdfText(file).left(400)));
    }

    void recordReportTwiceGivesTwoIdenticalPages()
    {
        // The window from init goes first because it works on the files of the machine replaced
        // next. The sample database has to be in place before start().
        m_window.reset();
        m_machine = std::make_unique<ScratchMachine>();
        makeSampleDatabase(*m_machine);
        start();
        logIn();
        clickPage(*m_window, MainWindow::Records);
        auto *tree = control<QTreeView>(*m_window, "树型框1");
        // Opened from the top down, year and then month: an entry under a closed parent has an
        // empty rectangle, and the click would miss it.
        tree->setExpanded(TreeEntries::at(tree, {0}), true);
        tree->setExpanded(TreeEntries::at(tree, {0, 0}), true);
        const QModelIndex examination = TreeEntries::at(tree, {0, 0, 0});
        clickAt(tree->viewport(), Qt::LeftButton, tree->visualRect(examination).center());
        // Makes sure the click has chosen the intended record before anything is printed.
        QCOMPARE(control<QLineEdit>(*m_window, "姓名记录编辑框")->text(), u"张一"_s);

        auto *print = control<QPushButton>(*m_window, "打印记录报告按钮");
        clickAt(print);
        clickAt(print);
        QVERIFY(waitForPrinted(2));
        const QStringList files = printedFiles();
        QVERIFY2(shows(files.at(0), u"张一"_s) && shows(files.at(0), u"住院号"_s),
                 qPrintable(pdfText(printed(files.at(0)))));
        QVERIFY(shows(files.at(0), u"肝脏大小正常。"_s));
        // The text of the two files is compared, not their bytes, so data such as a creation time
        // inside the PDF cannot make them differ.
        QCOMPARE(pdfText(printed(files.at(1))), pdfText(printed(files.at(0))));
    }

    // A year or month chosen on the 记录 page has no report: none is printed.
    void recordReportOfAYearPrintsNothing()
    {
        m_window.reset();
        m_machine = std::make_unique<ScratchMachine>();
        makeSampleDatabase(*m_machine);
        start();
        logIn();
        clickPage(*m_window, MainWindow::Records);
        auto *tree = control<QTreeView>(*m_window, "树型框1");
        // Opens each ancestor up to the root before clicking, because an entry that is not laid
        // out has no rectangle to click in.
        const auto choose = [tree](const QModelIndex &entry) {
            for (QModelIndex up = entry.parent(); up.isValid(); up = up.parent())
                tree->expand(up);
            clickAt(tree->viewport(), Qt::LeftButton, tree->visualRect(entry).center());
        };
        auto *print = control<QPushButton>(*m_window, "打印记录报告按钮");
        MessageBox::clearShownMessages();
        choose(TreeEntries::at(tree, {0}));
        clickAt(print);
        QCOMPARE(MessageBox::shownMessages(), QStringList{u"提示|请选择一个检查记录。"_s});

        // The examination printed next is the only page that arrives.
        choose(TreeEntries::at(tree, {0, 0, 1}));
        clickAt(print);
        // Exactly one file may arrive. A page sent by the click on the year would make it two, and
        // the result would be false.
        QVERIFY(waitForPrinted(1));
        QVERIFY(shows(printedFiles().constFirst(), u"王十"_s));
    }

    void rightClickOnlyShowsThePaperMenu()
    {
        clickAt(printButton(), Qt::RightButton);
        // Polled, since the menu need not be up as soon as the click returns.
        QTRY_VERIFY(control<QMenu>(*m_window, "纸张右键")->isVisible());
        control<QMenu>(*m_window, "纸张右键")->hide();
        // That nothing was printed can only be seen after some time: a job sent by mistake gets
        // three seconds to appear in the queue or the folder.
        QTest::qWait(3000);
        QVERIFY(!jobsPending());
        QVERIFY(printedFiles().isEmpty());
    }
};

GUI_TEST_MAIN(TestPrinting)
#include "tst_printing.moc"
