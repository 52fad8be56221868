#include "GuiTestCase.h"
#include "SampleDatabase.h"
#include "TreeEntries.h"

#include <QCheckBox>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>

using namespace Qt::StringLiterals;

// The forms put each control at the place and size they give, counted from the corner of
// the tab control (or of the control's group), and every caption fits its control.
class TestForms : public QObject
{
    Q_OBJECT

private slots:
    void controlsStandAtTheirPlaces_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("origin"); // the tab control, or the control's group

        const QString tabs = u"高级选择夹1"_s;
        QTest::newRow("video group") << u"视频分组框"_s << QRect(10, 28, 460, 396) << tabs;
        QTest::newRow("video area") << u"视频标签"_s << QRect(1, 14, 458, 343) << u"视频分组框"_s;
        QTest::newRow("shortcut group") << u"快捷分组框"_s << QRect(10, 517, 460, 154) << tabs;
        QTest::newRow("organ pages") << u"器官高级选择夹"_s << QRect(67, 7, 388, 136) << u"快捷分组框"_s;
        QTest::newRow("liver box") << u"肝脏选择框"_s << QRect(24, 12, 48, 24) << u"器官高级选择夹"_s;
        QTest::newRow("right leg box") << u"右下肢选择框"_s << QRect(87, 46, 64, 24) << u"器官高级选择夹"_s;
        QTest::newRow("diagnosis group") << u"诊断分组框"_s << QRect(481, 28, 496, 607) << tabs;
        QTest::newRow("diagnosis canvas") << u"诊断画板"_s << QRect(12, 43, 472, 184) << u"诊断分组框"_s;
        QTest::newRow("findings box") << u"超声所见编辑框"_s << QRect(12, 246, 472, 154) << u"诊断分组框"_s;
        QTest::newRow("print button") << u"打印诊断报告按钮"_s << QRect(578, 643, 84, 28) << tabs;
        QTest::newRow("search group") << u"搜索分组框"_s << QRect(744, 28, 234, 642) << tabs;
        QTest::newRow("search results")
            << u"搜索结果超级列表框"_s << QRect(12, 212, 208, 418) << u"搜索分组框"_s;
        QTest::newRow("export all") << u"导出全员按钮"_s << QRect(236, 643, 57, 28) << tabs;
        QTest::newRow("physicians group") << u"身份确认分组框"_s << QRect(48, 40, 892, 60) << tabs;
        QTest::newRow("paper group") << u"报告纸张设置分组框"_s << QRect(48, 500, 892, 60) << tabs;
        QTest::newRow("logo box") << u"显示标志选择框"_s << QRect(660, 644, 102, 24) << tabs;
        QTest::newRow("knowledge browser") << u"知识超文本浏览框"_s << QRect(23, 120, 944, 540) << tabs;
        QTest::newRow("help group") << u"分组框2"_s << QRect(23, 40, 944, 56) << tabs;
        QTest::newRow("hint line") << u"提示透明标签"_s << QRect(368, 4, 620, 20) << u"MainWindow"_s;
    }

    void controlsStandAtTheirPlaces()
    {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QFETCH(QString, origin);
        ScratchMachine machine;
        const auto window = machine.startMainWindow();
        auto *widget = window->findChild<QWidget *>(name);
        QVERIFY2(widget, qPrintable(name));
        const QWidget *reference =
            origin == u"MainWindow"_s ? window.get() : window->findChild<QWidget *>(origin);
        QVERIFY(reference);
        QCOMPARE(QRect(widget->mapTo(window.get(), QPoint()) - reference->mapTo(window.get(), QPoint()),
                       widget->size()),
                 place);
    }

    void windowIsSeenWhole()
    {
        ScratchMachine machine;
        const auto window = machine.startMainWindow();
        QCOMPARE(window->height(), 687);
        const auto *pages = control<QTabWidget>(*window, "高级选择夹1");
        QCOMPARE(pages->geometry(), QRect(4, 4, pages->width(), 679));
        QVERIFY(pages->geometry().right() < window->width());
        // The six page headers leave room for the hint line beside them.
        QVERIFY(pages->tabBar()->sizeHint().width() <= 368);
    }

    void captionsFitTheirControls()
    {
        ScratchMachine machine;
        const auto window = machine.startMainWindow();
        QStringList clipped;
        for (const QLabel *label : window->findChildren<QLabel *>()) {
            if (label->text().isEmpty() || label->wordWrap() || label->text().contains(u'\n'))
                continue;
            if (label->fontMetrics().horizontalAdvance(label->text()) > label->contentsRect().width())
                clipped << label->objectName();
        }
        for (const QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
            if (button->text().isEmpty() || button->inherits("OrganCheckBox"))
                continue;
            // Room for the tick of a check box or radio button, or for the frame of a button.
            const bool ticked = button->inherits("QCheckBox") || button->inherits("QRadioButton");
            const int room = button->width() - (ticked ? 19 : 6);
            if (button->fontMetrics().horizontalAdvance(button->text()) > room)
                clipped << button->objectName();
        }
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(u' ')));
    }

    void screenshots()
    {
        // Set VELTRANE_SCREENSHOTS to a folder to look at every page.
        const QString folder = qEnvironmentVariable("VELTRANE_SCREENSHOTS");
        if (folder.isEmpty())
            QSKIP("no screenshot folder asked for");
        {
            // The 登录 page as a new user first sees it: no settings file, no database yet.
            ScratchMachine firstStart;
            const auto window = firstStart.startMainWindow();
            QVERIFY(window->grab().save(QDir(folder).filePath(u"login.png"_s)));
        }
        ScratchMachine machine;
        makeSampleDatabase(machine);
        const auto window = machine.startMainWindow();
        clickAt(control<QWidget>(*window, "确定登录按钮"));
        auto *tree = control<QTreeView>(*window, "树型框1");
        tree->expandAll();
        tree->setCurrentIndex(TreeEntries::at(tree, {0, 0, 1}));
        auto *pages = control<QTabWidget>(*window, "高级选择夹1");
        // 登录 comes last: showing it locks the other pages again.
        for (int page : {1, 2, 3, 4, 5, 0}) {
            pages->setCurrentIndex(page);
            QVERIFY(window->grab().save(QDir(folder).filePath(u"page%1.png"_s.arg(page))));
        }
    }
};

GUI_TEST_MAIN(TestForms)
#include "tst_forms.moc"
