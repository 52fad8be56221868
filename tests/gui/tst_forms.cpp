#include "GuiTestCase.h"

#include "SampleDatabase.h"
#include "TreeEntries.h"
#include "core/login/PasswordStore.h"
#include "gui/capture/PictureViewer.h"
#include "gui/login/FirstPasswordDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>

using namespace Qt::StringLiterals;

namespace
{

// The longest values of the patient header, longest last, and the boxes that show them.
struct Sample {
    QStringList boxes;
    QStringList values;
};

QList<Sample> samples()
{
    return {
        {{u"姓名编辑框"_s, u"姓名记录编辑框"_s, u"送检医师组合框"_s, u"检查医师组合框"_s,
          u"送检医师记录编辑框"_s, u"检查医师记录编辑框"_s},
         {u"欧阳秀英"_s}},
        {{u"性别编辑框"_s, u"性别记录编辑框"_s}, {u"女"_s}},
        {{u"年龄编辑框"_s, u"年龄记录编辑框"_s}, {u"100"_s}},
        // An 11-digit in-patient number.
        {{u"地址编辑框"_s, u"地址记录编辑框"_s}, {u"20180616088"_s}},
        {{u"送检科室组合框"_s, u"科室记录编辑框"_s}, {u"泌尿外科"_s, u"乳腺甲状腺外科"_s}},
    };
}

// The small windows opened beside the main window, as its children: the logo dialog (opened
// as the physician opens it), the first-password dialog and the picture viewer.
void openSmallWindows(MainWindow &window, PasswordStore &passwords)
{
    window.unlockPages();
    clickPage(window, MainWindow::Setup);
    clickAt(control<QCheckBox>(window, "显示标志选择框"), Qt::RightButton);
    if (!window.findChild<QDialog *>(u"选择医疗标志"_s))
        failTest(u"the logo dialog did not open"_s);
    new FirstPasswordDialog(passwords, control<QLineEdit>(window, "登陆码编辑框"), &window);
    new PictureViewer(&window);
}

void putText(QWidget *widget, const QString &text)
{
    if (auto *label = qobject_cast<QLabel *>(widget))
        label->setText(text);
    else if (auto *edit = qobject_cast<QLineEdit *>(widget))
        edit->setText(text);
    else if (auto *combo = qobject_cast<QComboBox *>(widget))
        combo->setEditText(text);
}

// The pixels a control has for its text.
int room(const QWidget *widget)
{
    // QLineEdit keeps two pixels free on either side of its text.
    constexpr int lineEditMargins = 4;
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return label->contentsRect().width();
    if (const auto *edit = qobject_cast<const QLineEdit *>(widget)) {
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.rect = edit->rect();
        option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
        const QMargins margins = edit->textMargins();
        return edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit).width() -
               margins.left() - margins.right() - lineEditMargins;
    }
    if (const auto *combo = qobject_cast<const QComboBox *>(widget))
        return combo->lineEdit() ? room(combo->lineEdit()) : combo->width();
    return widget->width();
}

// The part of a control that draws its text from the left: a combo box's arrow and a frame's
// right edge draw the same whatever the width, elsewhere.
int comparedWidth(const QWidget *widget)
{
    if (const auto *combo = qobject_cast<const QComboBox *>(widget))
        return combo->lineEdit() ? combo->lineEdit()->geometry().right() : 0;
    if (qobject_cast<const QLineEdit *>(widget))
        return widget->width() - 3;
    return widget->width();
}

// A control that draws text from its left edge draws the same with 300 pixels more room:
// nothing of its text was cut off or wrapped onto a line it has no room for.
bool drawnWhole(QWidget *widget)
{
    const bool leftAligned = [widget] {
        if (const auto *label = qobject_cast<const QLabel *>(widget))
            return !label->text().isEmpty() && label->pixmap().isNull() &&
                   (label->alignment() & Qt::AlignHorizontal_Mask) == Qt::AlignLeft;
        if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
            return !button->text().isEmpty() &&
                   (qobject_cast<const QCheckBox *>(widget) || qobject_cast<const QRadioButton *>(widget));
        if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
            return !edit->text().isEmpty() && edit->parentWidget()->inherits("QComboBox") == false &&
                   (edit->alignment() & Qt::AlignHorizontal_Mask) == Qt::AlignLeft;
        if (const auto *combo = qobject_cast<const QComboBox *>(widget))
            return combo->lineEdit() && !combo->currentText().isEmpty();
        return false;
    }();
    const int compared = comparedWidth(widget);
    if (!leftAligned || compared <= 0)
        return true;
    const QSize size = widget->size();
    const QImage tight = widget->grab().toImage();
    widget->resize(size.width() + 300, size.height());
    const QImage roomy = widget->grab().toImage();
    widget->resize(size);
    const QRect part(0, 0, compared, size.height());
    return tight.copy(part) == roomy.copy(part);
}

} // namespace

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
        QTest::newRow("right leg box") << u"右下肢选择框"_s << QRect(150, 46, 72, 24) << u"器官高级选择夹"_s;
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
        PasswordStore passwords(window->settings());
        openSmallWindows(*window, passwords);
        QStringList clipped;
        for (const QLabel *label : window->findChildren<QLabel *>()) {
            if (label->text().isEmpty() || label->wordWrap() || label->text().contains(u'\n'))
                continue;
            const QRect room = label->contentsRect();
            if (label->fontMetrics().horizontalAdvance(label->text()) > room.width() ||
                label->fontMetrics().height() > room.height())
                clipped << label->objectName();
        }
        for (const QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
            if (button->text().isEmpty())
                continue;
            // Room for the tick of a check box or radio button, or for the frame of a button; an
            // organ box's caption stands on one line beside its small tick.
            const bool ticked = button->inherits("QCheckBox") || button->inherits("QRadioButton");
            const int room = button->width() - (button->inherits("OrganCheckBox") ? 14 : ticked ? 19 : 6);
            if (button->fontMetrics().horizontalAdvance(button->text()) > room)
                clipped << button->objectName();
        }
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(u' ')));
    }

    // Every caption a label can take, and the longest values a physician types into the patient
    // header, fit their controls at the default font size.
    void valuesFitTheirControls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        for (const QString &caption : {u"住院号"_s, u"门诊号"_s, u"床号"_s}) {
            QTest::newRow(qPrintable(u"地址标签 "_s + caption)) << u"地址标签"_s << caption;
            QTest::newRow(qPrintable(u"地址记录标签 "_s + caption)) << u"地址记录标签"_s << caption;
        }
        for (const QString &unit : {u"月"_s, u"天"_s})
            QTest::newRow(qPrintable(u"岁标签 "_s + unit)) << u"岁标签"_s << unit;
        for (const Sample &sample : samples()) {
            for (const QString &box : sample.boxes) {
                for (const QString &value : sample.values)
                    QTest::newRow(qPrintable(box + u' ' + value)) << box << value;
            }
        }
    }

    void valuesFitTheirControls()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        ScratchMachine machine;
        const auto window = machine.startMainWindow();
        QWidget *shown = window->findChild<QWidget *>(name);
        QVERIFY2(shown, qPrintable(name));
        putText(shown, text);
        QVERIFY2(shown->fontMetrics().horizontalAdvance(text) <= room(shown),
                 qPrintable(u"%1 px of room, %2 px of text"_s.arg(room(shown))
                                .arg(shown->fontMetrics().horizontalAdvance(text))));
    }

    // What the screen shows: every text control drawn at its size shows what it shows with room
    // to spare, so no caption or value is cut or wrapped. The header holds its longest values.
    void textsAreDrawnWhole()
    {
        ScratchMachine machine;
        const auto window = machine.startMainWindow();
        PasswordStore passwords(window->settings());
        openSmallWindows(*window, passwords);
        for (const Sample &sample : samples()) {
            for (const QString &box : sample.boxes)
                putText(window->findChild<QWidget *>(box), sample.values.last());
        }
        putText(control<QLabel>(*window, "地址标签"), u"住院号"_s);
        putText(control<QLabel>(*window, "地址记录标签"), u"门诊号"_s);
        QStringList cut;
        for (QWidget *widget : window->findChildren<QWidget *>()) {
            if (!drawnWhole(widget))
                cut << widget->objectName();
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u' ')));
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
