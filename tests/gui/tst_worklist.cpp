#include "DicomTestServers.h"
#include "GuiTestCase.h"
#include "core/dicom/PatientAge.h"
#include "core/store/ExaminationDatabase.h"
#include "core/store/ExaminationStore.h"
#include "gui/platform/MessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using DicomTest::Procedure;

// The worklist on the 诊断 page against a real wlmscpfs: F5 and the button open 工作列表, Enter
// fills the header, the saved examination keeps the worklist's IDs; a server that is down,
// silent or refusing leaves the header as it was, and the window answers all the while.
class TestWorklist : public GuiTestCase
{
    Q_OBJECT

private:
    std::unique_ptr<DicomTest::WorklistServer> m_server;

    static QString settingsFor(const QString &database, const QString &aeTitle, int port)
    {
        return u"[sjk]\r\nsjkdz=%1\r\n[dicom]\r\nbjaet=VELTRANE\r\ngzlaet=%2\r\ngzlzj=127.0.0.1\r\ngzldk=%3\r\n"_s
            .arg(database, aeTitle, QString::number(port));
    }

    // Logged in on a new database, the worklist server as given.
    void startWith(const QString &aeTitle, int port)
    {
        const QString database = m_machine->path(u"documents/超声库.edb"_s);
        QVERIFY(ExaminationDatabase::create(database));
        start(settingsFor(database, aeTitle, port));
        logIn();
    }

    // The dialog deletes itself once closed: callers hold it by a guarded pointer.
    QPointer<QDialog> openedDialog()
    {
        QDialog *dialog = nullptr;
        const bool opened = QTest::qWaitFor([&] {
            dialog = m_window->findChild<QDialog *>(u"工作列表对话框"_s);
            return dialog && dialog->isVisible();
        });
        if (!opened)
            failTest(u"the dialog 工作列表 did not open"_s);
        return dialog;
    }

    QPointer<QDialog> openByF5()
    {
        QTest::keyClick(m_window->windowHandle(), Qt::Key_F5);
        return openedDialog();
    }

    static QStringList column(QTreeWidget *list, int column)
    {
        QStringList texts;
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            texts.append(list->topLevelItem(row)->text(column));
        return texts;
    }

    // The header as the physician reads it.
    QStringList header() const
    {
        return {control<QLineEdit>(*m_window, "姓名编辑框")->text(),
                control<QLineEdit>(*m_window, "性别编辑框")->text(),
                control<QLineEdit>(*m_window, "年龄编辑框")->text(),
                control<QLabel>(*m_window, "岁标签")->text(),
                control<QLabel>(*m_window, "地址标签")->text(),
                control<QLineEdit>(*m_window, "地址编辑框")->text(),
                control<QComboBox>(*m_window, "送检科室组合框")->currentText(),
                control<QComboBox>(*m_window, "送检医师组合框")->currentText()};
    }

    QString statusOf(QDialog *dialog) { return control<QLabel>(*dialog, "工作列表状态标签")->text(); }

private slots:
    void initTestCase()
    {
        GuiTestCase::initTestCase();
        m_server = std::make_unique<DicomTest::WorklistServer>();
        const QString folder = m_server->folder();
        Procedure wang; // UTF-8, 09:00, outpatient
        wang.time = QTime(9, 0);
        Procedure zhang;
        zhang.personName = u"Zhang^Xiulan=张^秀兰"_s;
        zhang.sex = u"F"_s;
        zhang.birthDate = QDate::currentDate().addDays(-45);
        zhang.patientId = u"ZY0002"_s;
        zhang.accessionNumber = u"A0002"_s;
        zhang.studyInstanceUid = u"1.2.826.0.1.3680043.2.1143.2"_s;
        zhang.admissionId = u"ZY0002"_s;
        zhang.department = u"儿科"_s;
        zhang.referringPhysician = u"Zhou^Min=周^敏"_s;
        zhang.time = QTime(8, 15);
        Procedure unreadable = wang;
        unreadable.personName = u"Zhao^Yun=赵^云"_s;
        unreadable.patientId = u"P0009"_s;
        unreadable.time = QTime(11, 0);
        Procedure otherStation = wang;
        otherStation.station = u"US2"_s;
        otherStation.personName = u"Li^Lei=李^雷"_s;
        otherStation.patientId = u"P0004"_s;
        otherStation.time = QTime(7, 30);
        QVERIFY(DicomTest::writeWorklistFile(folder, u"wang"_s, wang, u"ISO_IR 192"_s));
        QVERIFY(DicomTest::writeWorklistFile(folder, u"zhang"_s, zhang, u"GB18030"_s));
        // A character set nobody can convert: the row is listed, its name marked unreadable.
        QVERIFY(DicomTest::writeWorklistFile(folder, u"unreadable"_s, unreadable, u"ISO_IR 999"_s));
        QVERIFY(DicomTest::writeWorklistFile(folder, u"other"_s, otherStation, u"ISO_IR 192"_s));
        QVERIFY2(m_server->start(), "wlmscpfs did not start");
    }

    void cleanupTestCase() { m_server.reset(); }

    void enterFillsTheHeaderAndTheSaveKeepsTheIds()
    {
        startWith(m_server->aeTitle(), m_server->port());
        QPointer<QDialog> dialog = openByF5();
        auto *list = control<QTreeWidget>(*dialog, "工作列表列表框");
        QTRY_COMPARE(list->topLevelItemCount(), 3);
        // This station's procedures by time, the first current, every name as written.
        QCOMPARE(column(list, 1), (QStringList{u"张秀兰"_s, u"王小明"_s, u"（姓名无法识别）"_s}));
        QCOMPARE(column(list, 0), (QStringList{u"08:15"_s, u"09:00"_s, u"11:00"_s}));
        QCOMPARE(list->currentItem(), list->topLevelItem(0));
        QCOMPARE(list->topLevelItem(0)->text(3), u"1月"_s);
        QCOMPARE(column(list, 4), (QStringList{u"ZY0002"_s, u"P0001"_s, u"P0009"_s}));
        // A look at the dialog, as the forms test offers for the pages.
        if (const QString shots = qEnvironmentVariable("VELTRANE_SCREENSHOTS"); !shots.isEmpty())
            dialog->grab().save(QDir(shots).filePath(u"工作列表.png"_s));

        // 显示所有设备的预约 adds the other station's, and the filter finds by name or ID.
        auto *all = control<QCheckBox>(*dialog, "显示全部选择框");
        clickAt(all);
        QCOMPARE(column(list, 1).first(), u"李雷"_s);
        QCOMPARE(list->topLevelItemCount(), 4);
        clickAt(all);
        QCOMPARE(list->topLevelItemCount(), 3);

        clickAt(list->viewport(), Qt::LeftButton, list->visualItemRect(list->topLevelItem(1)).center());
        QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
        QTRY_VERIFY(!dialog || !dialog->isVisible());
        QCOMPARE(
            header(),
            (QStringList{u"王小明"_s, u"男"_s,
                         QString::number(PatientAge::at(QDate(1980, 2, 15), QDate::currentDate())->value),
                         u"岁"_s, u"门诊号"_s, u"P0001"_s, u"心内科"_s, u"李四"_s}));

        clickAt(control<QPushButton>(*m_window, "记录备案按钮"));
        const auto saved = ExaminationStore(m_window->database()).lastRecord();
        QVERIFY(saved);
        QCOMPARE(saved->examination.name, u"王小明"_s);
        QCOMPARE(saved->examination.worklist,
                 (WorklistLink{u"P0001"_s, QDate(1980, 2, 15), u"A0001"_s, u"1.2.826.0.1.3680043.2.1143.1"_s,
                               u"Wang^Xiaoming=王^小明"_s}));
        // The 记录 page's panel shows them.
        QVERIFY(control<QLabel>(*m_window, "工作列表记录标签")->toolTip().contains(u"P0001"_s));
        QVERIFY(control<QLabel>(*m_window, "检查实例记录标签")
                    ->toolTip()
                    .contains(u"1.2.826.0.1.3680043.2.1143.1"_s));

        // 新建 forgets the worklist item with the patient.
        clickAt(control<QPushButton>(*m_window, "新建按钮"));
        clickAt(control<QLineEdit>(*m_window, "姓名编辑框"));
        QTest::keyClicks(control<QLineEdit>(*m_window, "姓名编辑框"), u"Typed"_s);
        clickAt(control<QPushButton>(*m_window, "记录备案按钮"));
        QVERIFY(ExaminationStore(m_window->database()).lastRecord()->examination.worklist.isEmpty());
    }

    void infantAndInpatientFromGb18030()
    {
        startWith(m_server->aeTitle(), m_server->port());
        clickAt(control<QPushButton>(*m_window, "工作列表按钮"));
        QPointer<QDialog> dialog = openedDialog();
        auto *list = control<QTreeWidget>(*dialog, "工作列表列表框");
        QTRY_COMPARE(list->topLevelItemCount(), 3);
        // The double click enters at the dialog's window.
        const QPoint first =
            list->viewport()->mapTo(dialog, list->visualItemRect(list->topLevelItem(0)).center());
        QTest::mouseDClick(dialog->windowHandle(), Qt::LeftButton, {}, first);
        QTRY_VERIFY(!dialog || !dialog->isVisible());
        QCOMPARE(header(), (QStringList{u"张秀兰"_s, u"女"_s, u"1"_s, u"月"_s, u"住院号"_s, u"ZY0002"_s,
                                        u"儿科"_s, u"周敏"_s}));
    }

    void unreadableNameIsNeverFilledIn()
    {
        startWith(m_server->aeTitle(), m_server->port());
        QPointer<QDialog> dialog = openByF5();
        auto *list = control<QTreeWidget>(*dialog, "工作列表列表框");
        QTRY_COMPARE(list->topLevelItemCount(), 3);
        auto *filter = control<QLineEdit>(*dialog, "工作列表筛选框");
        clickAt(filter);
        QTest::keyClicks(filter, u"P0009"_s);
        QCOMPARE(list->topLevelItemCount(), 1);
        QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
        QTRY_VERIFY(!dialog || !dialog->isVisible());
        QCOMPARE(control<QLineEdit>(*m_window, "姓名编辑框")->text(), QString());
        QCOMPARE(control<QLineEdit>(*m_window, "地址编辑框")->text(), u"P0009"_s);
        QCOMPARE(MessageBox::shownMessages().size(), 1);
        QVERIFY(MessageBox::shownMessages().first().contains(u"姓名"_s));
    }

    // A server that is down, one that refuses this AE title, one that accepts and never answers:
    // the dialog says so in words, the header keeps what was typed, and the window goes on
    // answering while the query waits.
    void failuresLeaveTheHeaderUntouched_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("words");
        QTest::newRow("down") << 0 << u"拒绝连接"_s;
        QTest::newRow("refused AE title") << 1 << u"AE标题"_s;
        QTest::newRow("never answers") << 2 << u"没有应答"_s;
    }
    void failuresLeaveTheHeaderUntouched()
    {
        QFETCH(int, kind);
        QFETCH(QString, words);
        DicomTest::SilentServer silent;
        const int port = kind == 0 ? DicomTest::freePort() : kind == 1 ? m_server->port() : silent.port();
        startWith(kind == 1 ? u"WRONGAE"_s : m_server->aeTitle(), port);
        auto *name = control<QLineEdit>(*m_window, "姓名编辑框");
        clickAt(name);
        QTest::keyClicks(name, u"Typed"_s);
        const QStringList before = header();

        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this, [&ticks] { ++ticks; });
        ticker.start(50);
        QPointer<QDialog> dialog = openByF5();
        QTRY_VERIFY_WITH_TIMEOUT(statusOf(dialog).startsWith(u"无法连接工作列表服务器："_s), 15000);
        QVERIFY2(statusOf(dialog).contains(words), qPrintable(statusOf(dialog)));
        if (kind == 2) // five seconds of waiting, and the window's timer kept ticking
            QVERIFY2(ticks > 40, qPrintable(QString::number(ticks)));
        QCOMPARE(control<QTreeWidget>(*dialog, "工作列表列表框")->topLevelItemCount(), 0);
        QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
        QTest::keyClick(dialog->windowHandle(), Qt::Key_Escape);
        QTRY_VERIFY(!dialog || !dialog->isVisible());
        QCOMPARE(header(), before);
    }

    // Closing the dialog while the server is silent cancels the query at once.
    void cancelWhileWaiting()
    {
        DicomTest::SilentServer silent;
        startWith(u"SILENT"_s, silent.port());
        QPointer<QDialog> dialog = openByF5();
        QVERIFY(statusOf(dialog).contains(u"正在查询"_s));
        const QStringList before = header();
        QTest::keyClick(dialog->windowHandle(), Qt::Key_Escape);
        QTRY_VERIFY(!dialog || !dialog->isVisible());
        QCOMPARE(header(), before);
        // The abandoned query ends by itself within its limit.
        QTest::qWait(6000);
        QCOMPARE(header(), before);
    }

    // Without a worklist server the page is as it always was.
    void offUntilConfigured()
    {
        startOnPage(MainWindow::Diagnosis);
        QVERIFY(!control<QPushButton>(*m_window, "工作列表按钮")->isVisible());
        QTest::keyClick(m_window->windowHandle(), Qt::Key_F5);
        QTest::qWait(200);
        QVERIFY(!m_window->findChild<QDialog *>(u"工作列表对话框"_s));
    }

    // 医院网络 on the 设置 page: a bad value is refused and never written, good ones take effect at
    // once, and 测试连接 answers in words.
    void settingsGroup()
    {
        startOnPage(MainWindow::Setup);
        // The group lies below the first screen of the page: scrolled to, as a user does.
        control<QScrollArea>(*m_window, "设置滚动区")
            ->ensureWidgetVisible(control<QWidget>(*m_window, "医院网络分组框"));
        const auto type = [this](const char *box, const QString &text) {
            auto *edit = control<QLineEdit>(*m_window, box);
            edit->clear();
            clickAt(edit);
            QTest::keyClicks(edit, text);
        };
        type("工作列表AE编辑框", m_server->aeTitle());
        type("工作列表主机编辑框", u"127.0.0.1"_s);
        type("工作列表端口编辑框", u"70000"_s);
        clickAt(control<QPushButton>(*m_window, "医院网络保存按钮"));
        QCOMPARE(MessageBox::shownMessages().size(), 1);
        QVERIFY(MessageBox::shownMessages().last().contains(u"端口"_s));
        QVERIFY(!m_machine->readSettings().contains(u"gzl"_s));

        type("本机AE编辑框", u"BAD\\AE"_s);
        type("工作列表端口编辑框", QString::number(m_server->port()));
        clickAt(control<QPushButton>(*m_window, "医院网络保存按钮"));
        QVERIFY(MessageBox::shownMessages().last().contains(u"本机AE标题"_s));
        QVERIFY(!m_machine->readSettings().contains(u"gzl"_s));

        type("本机AE编辑框", u"VELTRANE"_s);
        clickAt(control<QPushButton>(*m_window, "工作列表测试按钮"));
        QTRY_COMPARE_WITH_TIMEOUT(MessageBox::shownMessages().size(), 3, 10000);
        QVERIFY2(MessageBox::shownMessages().last().contains(u"连接成功"_s),
                 qPrintable(MessageBox::shownMessages().last()));

        clickAt(control<QPushButton>(*m_window, "医院网络保存按钮"));
        QVERIFY(MessageBox::shownMessages().last().contains(u"已保存"_s));
        const QString written = m_machine->readSettings();
        QVERIFY(written.contains(u"gzldk=%1"_s.arg(m_server->port())));
        QVERIFY(written.contains(u"gzlaet=WLSCP"_s));
        QVERIFY(!written.contains(u"pacs"_s));
        // The 诊断 page's button is shown from now on.
        QVERIFY(!control<QPushButton>(*m_window, "工作列表按钮")->isHidden());

        // The PACS's test with nothing filled in asks for it first.
        clickAt(control<QPushButton>(*m_window, "PACS测试按钮"));
        QVERIFY(MessageBox::shownMessages().last().contains(u"尚未填写"_s));
        type("PACS_AE编辑框", u"PACS"_s);
        type("PACS主机编辑框", u"127.0.0.1"_s);
        type("PACS端口编辑框", QString::number(DicomTest::freePort()));
        const int shown = int(MessageBox::shownMessages().size());
        clickAt(control<QPushButton>(*m_window, "PACS测试按钮"));
        QTRY_COMPARE_WITH_TIMEOUT(int(MessageBox::shownMessages().size()), shown + 1, 10000);
        QVERIFY(MessageBox::shownMessages().last().contains(u"无法连接PACS"_s));
    }
};

GUI_TEST_MAIN(TestWorklist)
#include "tst_worklist.moc"
