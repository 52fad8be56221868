/*
 * Drives the main window through saving an examination, sending it again from the records tree and
 * writing its report as a PDF, then checks what Orthanc, the database and the disk hold. The tests
 * go through startWith, which writes the settings, starts the window, logs in and opens the
 * diagnosis page; then a name is typed and a button pressed. A send may end after the click has
 * returned, so the tests poll stateShown on the records page before they count instances in
 * Orthanc. The last test repeats save and send on PostgreSQL and reads the audit rows through a
 * store of its own.
 */
#include "GuiTestCase.h"
#include "OrthancPacs.h"
#include "PostgresTestServer.h"
#include "WindowInput.h"
#include "core/store/AuditTrail.h"

#include "core/dicom/PacsOutbox.h"
#include "core/settings/Settings.h"
#include "core/store/ExaminationDatabase.h"
#include "core/store/SqliteConnection.h"
#include "core/store/StoreTexts.h"
#include "core/store/postgres/PostgresRecordStore.h"
#include "gui/platform/FileDialog.h"
#include "gui/platform/MessageBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTreeView>

// 记录备案 with sending on save, 保存为PDF… of the record report, 发送到PACS on the records tree,
// and the state the record panel shows, against Orthanc; on a room's file and on the department's
// server (PostgreSQL).
class TestPacsSending : public GuiTestCase
{
    Q_OBJECT

private:
    // Looks the control up anew in the current m_window on each call, so it may be used only after
    // start() has made the window.
    template <class Control> Control *page(const char *name) const
    {
        return control<Control>(*m_window, name);
    }

    // On a new room's file, or on the department's server at `server`.
    void startWith(const PacsSettings &pacs, bool sendOnSave, const QString &server = {})
    {
        // One settings key serves both cases: with an empty `server` it gets the path of a
        // database file created here, otherwise the server address as it stands.
        QString database = server;
        if (database.isEmpty()) {
            database = m_machine->path(u"documents/超声库.edb"_s);
            QVERIFY(ExaminationDatabase::create(database));
        }
        // The keys are written before start(), so the window finds the database and the PACS in
        // place when it comes up.
        Settings settings(m_machine->runDir());
        settings.setText(Keys::databasePath, database);
        settings.setText({u"dicom"_s, u"pacsaet"_s}, pacs.aeTitle);
        settings.setText({u"dicom"_s, u"pacszj"_s}, pacs.host);
        settings.setNumber({u"dicom"_s, u"pacsdk"_s}, pacs.port);
        // The switch is stored as the text 1 or 0, not through setNumber like the port.
        settings.setText({u"dicom"_s, u"bcfs"_s}, sendOnSave ? u"1"_s : u"0"_s);
        start();
        logIn();
        clickPage(*m_window, MainWindow::Diagnosis);
    }

    // Enters the name as an input method does, one commit event per QChar: 张三 arrives as two
    // events, each adding its character at the cursor. The box is emptied first, so the result is
    // exactly `name`. A QChar is one UTF-16 unit, so a character outside the basic plane would be
    // split in two.
    void typeName(const QString &name)
    {
        QLineEdit *box = page<QLineEdit>("姓名编辑框");
        box->clear();
        for (const QChar character : name) {
            QInputMethodEvent commit;
            commit.setCommitString(character);
            QApplication::sendEvent(box, &commit);
        }
    }

    // The state is read from the tooltip of the label, not from its text. It is empty for an
    // examination that was saved without being sent, as sendAgainFromTheTree expects.
    QString stateShown() const { return page<QLabel>("PACS状态标签")->toolTip(); }

    // Picks the report out of the stored instances by its modality DOC, so the order in which
    // Orthanc lists them does not matter. Gives an empty string when no instance is a report.
    QString reportInstance(const OrthancPacs &pacs) const
    {
        for (const QString &instance : pacs.ids(u"/instances"_s)) {
            if (pacs.tags(instance)[u"Modality"_s].toString() == u"DOC"_s)
                return instance;
        }
        return {};
    }

private slots:
    // Follows one examination through save, send and PDF export, and compares the exported file
    // with the document Orthanc received.
    void saveSendsThePagesThatSaveAsPdfWrites()
    {
        OrthancPacs pacs;
        QVERIFY(pacs.start());
        startWith(pacs.settings(), true);
        typeName(u"张三"_s);
        QElapsedTimer clock;
        clock.start();
        clickAt(page<QPushButton>("记录备案按钮"));
        QCOMPARE(page<QPushButton>("记录备案按钮")->text(), u"记录成功！"_s);
        // The click has to return within a second, transfer or not: the save must not wait for the
        // PACS.
        QVERIFY(clock.elapsed() < 1000);

        clickPage(*m_window, MainWindow::Records);
        // Orthanc may be asked only after this state shows. Before that the send can still be
        // under way, and the count below could be 0 or 1.
        QTRY_COMPARE_WITH_TIMEOUT(stateShown(), u"PACS：已发送"_s, 20000);
        QCOMPARE(pacs.ids(u"/instances"_s).size(), 2);
        const QString report = reportInstance(pacs);
        QCOMPARE(pacs.tags(report)[u"PatientName"_s].toString(), u"张三"_s);

        // 保存为PDF… on the record: the very bytes the PACS holds.
        const QString file = m_machine->path(u"documents/报告.pdf"_s);
        // Answers the file dialog in advance. It has to stand before the trigger below, which asks
        // for the file name.
        FileDialog::setNextFileName(file);
        auto *print = page<QPushButton>("打印记录报告按钮");
        WindowInput::press(print, Qt::RightButton);
        WindowInput::release(print, Qt::RightButton);
        QVERIFY(page<QMenu>("记录打印右键")->isVisible());
        trigger("记录打印右键", u"保存为PDF…"_s);
        // lastStart is the name the dialog was offered: patient name, a space, today's date as
        // yyyy-MM-dd and .pdf. The answer set above, not this proposal, decides where the file
        // goes.
        QVERIFY(FileDialog::lastStart().endsWith(u"/张三 "_s +
                                                 QDate::currentDate().toString(u"yyyy-MM-dd"_s) + u".pdf"_s));
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        // Orthanc's pdf route gives the document embedded in the DICOM instance without the DICOM
        // data around it, so it can be compared byte for byte with the saved file.
        QCOMPARE(pacs.get(u"/instances/"_s + report + u"/pdf"_s), bytes);

        // The save, the send and the PDF each left their row, newest first.
        QStringList actions;
        const QList<AuditRow> rows = AuditTrail::rows(m_window->database()).value();
        for (const AuditRow &row : rows) {
            QCOMPARE(row.name, u"张三"_s);
            actions.append(row.action);
        }
        // The parentheses around the list keep its commas from being taken as further arguments of
        // the macro.
        QCOMPARE(actions, (QStringList{u"PDF"_s, u"PACS发送"_s, u"保存"_s}));
    }

    // Sending on save is off, so the save leaves an empty state and no instance in Orthanc. The
    // two instances found at the end can therefore only come from the menu entry.
    void sendAgainFromTheTree()
    {
        OrthancPacs pacs;
        QVERIFY(pacs.start());
        startWith(pacs.settings(), false);
        typeName(u"李四"_s);
        clickAt(page<QPushButton>("记录备案按钮"));
        clickPage(*m_window, MainWindow::Records);
        QCOMPARE(stateShown(), QString());
        QCOMPARE(pacs.ids(u"/instances"_s).size(), 0);

        auto *tree = page<QTreeView>("树型框1");
        // The test relies on the records page opening with the examination just saved as the
        // current entry, and does not search the tree for it.
        const QModelIndex examination = tree->currentIndex();
        QVERIFY(examination.isValid());
        // visualRect gives viewport coordinates, so the click goes to the viewport and not to the
        // tree widget, whose origin can differ.
        clickAt(tree->viewport(), Qt::RightButton, tree->visualRect(examination).center());
        trigger("树形框右键", u"发送到PACS"_s);
        QTRY_COMPARE_WITH_TIMEOUT(stateShown(), u"PACS：已发送"_s, 20000);
        QCOMPARE(pacs.ids(u"/instances"_s).size(), 2);
    }

    // The menu was opened on 李四; another program deletes her before 发送到PACS is chosen. The
    // send finds her gone and says so; nothing is queued.
    void sendOfAnExaminationDeletedMeanwhileSaysSo()
    {
        startWith({}, false);
        typeName(u"李四"_s);
        clickAt(page<QPushButton>("记录备案按钮"));
        clickPage(*m_window, MainWindow::Records);
        auto *tree = page<QTreeView>("树型框1");
        const QModelIndex examination = tree->currentIndex();
        clickAt(tree->viewport(), Qt::RightButton, tree->visualRect(examination).center());
        {
            // Plays the other program with a connection of its own. The block ends before the menu
            // entry is triggered, so this connection no longer exists when the send looks for the
            // examination.
            SqliteConnection other;
            QVERIFY(other.open(m_window->database().path(), SqliteConnection::Mode::ReadWrite));
            // The rows of 检查图象 and 检查内容 go first because their subqueries look up the 记录 numbers
            // in 项目树. With 项目树 emptied first, the subqueries would find nothing and those rows
            // would stay.
            other.execute(u"DELETE FROM 检查图象 WHERE 记录 IN (SELECT 记录 FROM 项目树 WHERE 图片索引 < 4); "
                          "DELETE FROM 检查内容 WHERE 记录 IN (SELECT 记录 FROM 项目树 WHERE 图片索引 < 4); "
                          "DELETE FROM 项目树 WHERE 图片索引 < 4"_s);
        }
        // Drops earlier messages, so the comparison below sees only what the send reports.
        MessageBox::clearShownMessages();
        trigger("树形框右键", u"发送到PACS"_s);
        // A shown message is kept as one string with 提示| in front of the text, hence the prefix
        // before the constant.
        QCOMPARE(MessageBox::shownMessages(), QStringList{u"提示|"_s + StoreTexts::examinationGone});
        QCOMPARE(PacsOutbox(m_window->database()).waitingCount(), 0);
    }

    // Writes the diagnosis report straight from the typed name, without saving the examination
    // first. The same menu entry is used twice, with a path that can be written and one in a
    // folder that does not exist.
    void diagnosisPageSavesItsReportAsPdf()
    {
        startWith({}, false);
        typeName(u"赵六"_s);
        auto *print = page<QPushButton>("打印诊断报告按钮");
        const QString file = m_machine->path(u"documents/诊断报告.pdf"_s);
        const QString nowhere = m_machine->path(u"documents/没有的文件夹/报告.pdf"_s);
        // Both paths run before the messages are looked at. Exactly one message afterwards, naming
        // the failure, means that the first path was written without any.
        for (const QString &path : {file, nowhere}) {
            FileDialog::setNextFileName(path);
            WindowInput::press(print, Qt::RightButton);
            WindowInput::release(print, Qt::RightButton);
            trigger("纸张右键", u"保存为PDF…"_s);
        }
        QProcess text;
        // The argument - makes pdftotext write to standard output. Finding the name there shows
        // that the PDF carries it as text and not merely as a picture.
        text.start(u"pdftotext"_s, {file, u"-"_s});
        QVERIFY(text.waitForFinished());
        QVERIFY(QString::fromUtf8(text.readAllStandardOutput()).contains(u"赵六"_s));
        // A file that cannot be written is said so, and nothing is left behind.
        QCOMPARE(MessageBox::shownMessages().size(), 1);
        QVERIFY2(MessageBox::shownMessages().constFirst().contains(u"报告没有保存为"_s),
                 qPrintable(MessageBox::shownMessages().constFirst()));
        QVERIFY(!QFile::exists(nowhere));
    }

    // The save has to succeed at its usual speed although nothing answers at the PACS address; the
    // failure shows up later, in the state on the records page.
    void aPacsThatIsDownLeavesTheSaveAtOnce()
    {
        PacsSettings nowhere;
        nowhere.aeTitle = u"PACS"_s;
        nowhere.host = u"127.0.0.1"_s;
        // A local port taken as free, so that a connection to it finds no server.
        nowhere.port = freeLocalPort();
        startWith(nowhere, true);
        typeName(u"王五"_s);
        QElapsedTimer clock;
        clock.start();
        clickAt(page<QPushButton>("记录备案按钮"));
        QCOMPARE(page<QPushButton>("记录备案按钮")->text(), u"记录成功！"_s);
        QVERIFY(clock.elapsed() < 1000);
        clickPage(*m_window, MainWindow::Records);
        // Only the beginning is compared, which leaves open what the state adds after the reason.
        QTRY_VERIFY_WITH_TIMEOUT(stateShown().startsWith(u"PACS：发送失败：无法连接到PACS"_s), 10000);
    }

    // Runs the save with sending and then the menu entry against the department's server: the
    // address goes where the file path stands in the other tests.
    void onTheServerSaveAndTheTreeSendToThePacs()
    {
        FRESH_POSTGRES_DATABASE(address);
        OrthancPacs pacs;
        QVERIFY(pacs.start());
        startWith(pacs.settings(), true, address);
        typeName(u"张三"_s);
        MessageBox::clearShownMessages();
        clickAt(page<QPushButton>("记录备案按钮"));
        QCOMPARE(page<QPushButton>("记录备案按钮")->text(), u"记录成功！"_s);

        clickPage(*m_window, MainWindow::Records);
        QTRY_COMPARE_WITH_TIMEOUT(stateShown(), u"PACS：已发送"_s, 20000);
        QCOMPARE(pacs.ids(u"/instances"_s).size(), 2);
        QCOMPARE(pacs.tags(reportInstance(pacs))[u"PatientName"_s].toString(), u"张三"_s);

        auto *tree = page<QTreeView>("树型框1");
        const QModelIndex examination = tree->currentIndex();
        QVERIFY(examination.isValid());
        clickAt(tree->viewport(), Qt::RightButton, tree->visualRect(examination).center());
        trigger("树形框右键", u"发送到PACS"_s);
        QTRY_COMPARE_WITH_TIMEOUT(stateShown(), u"PACS：已发送"_s, 20000);
        // Covers everything since the list was cleared before the save: neither the save nor the
        // second send may open a message.
        QCOMPARE(MessageBox::shownMessages(), QStringList());
        // The second send must not add instances. One that gave the pages new identifiers would
        // raise the count from two to four.
        QCOMPARE(pacs.ids(u"/instances"_s).size(), 2);

        // Each send left its row on the server.
        QTemporaryDir folder;
        // Opens the database by its address through a separate store, so the rows are read from
        // the server and not from anything the window holds.
        PostgresRecordStore server(folder.path());
        QVERIFY(server.open(address, {}));
        const auto rows = server.auditRows({}, {});
        QVERIFY(rows);
        QStringList actions;
        for (const AuditRow &row : *rows)
            actions.append(row.action);
        // Only the send rows are counted, one for the save and one for the menu entry; rows of
        // other actions do not matter here.
        QCOMPARE(actions.count(AuditTrail::Action::pacsSend), 2);
    }

    // Qt Test calls this once after the last test, so the PostgreSQL server is stopped here and
    // not at the end of the test that uses it.
    void cleanupTestCase() { PostgresTestServer::shutDown(); }
};

GUI_TEST_MAIN(TestPacsSending)
#include "tst_pacssending.moc"
