/*
 * Tests the video and picture grabbing of the main window from the outside: clicks and drags go
 * in, and titles, visible controls, canvas sizes, settings lines and saved files are compared. The
 * environment variable VELTRANE_VIDEO_SOURCE chooses the generated input, so it must be set before
 * the video starts; start() does this, then opens the window and waits for the connection. The
 * verify helpers compare one whole state of the page, and the small accessors look controls up by
 * name. The clock of the grabber is fixed, which makes the file names known beforehand.
 */
#include "GuiTestCase.h"
#include "UnwritableFolder.h"
#include "WindowInput.h"

#include "core/platform/VideoPipeline.h"
#include "core/settings/Settings.h"
#include "gui/capture/CaptureRegionController.h"
#include "gui/capture/GrabController.h"
#include "gui/capture/PictureBox.h"
#include "gui/capture/VideoController.h"
#include "gui/platform/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace
{
// The hint expected after a grab with the button; a grab from the hotkey leaves the hint empty.
const QString grabHint = u"如果对所采集的图像位置不满意，可点击<采集区域>按钮重新设置。"_s;
const QString settingHint =
    u"拖动蓝条可设置采集区域（即4根蓝条包围的区域），设置完毕点击<确认设置>按钮将蓝条隐藏。"_s;
// Month, hour, minute and second are single digits, and the file name takes them without leading
// zeros: 2018-6-16 9-5-7.bmp.
const QDateTime grabTime(QDate(2018, 6, 16), QTime(9, 5, 7));
const QString noPictureHint = u"没有取到视频画面，图片未采集。"_s;

// A small file system of its own mounted on a folder (root only), read-only or filled up.
class SmallDisk final
{
public:
    // ReadOnly refuses every write; Full accepts writes until its 256 KB are used up.
    enum Kind { ReadOnly, Full };
    SmallDisk(const QString &folder, Kind kind) : m_folder(folder)
    {
        // The folder must exist before it can be a mount point. What it held before is hidden
        // while the disk is mounted.
        QDir().mkpath(folder);
        const QString options = kind == ReadOnly ? u"ro,size=1m"_s : u"size=256k"_s;
        // Without root the mount is not even tried, and isMounted() stays false; the test then has
        // to skip, since the folder is an ordinary writable one.
        m_mounted = ::geteuid() == 0 && QProcess::execute(u"mount"_s, {u"-t"_s, u"tmpfs"_s, u"-o"_s, options,
                                                                       u"tmpfs"_s, folder}) == 0;
        if (m_mounted && kind == Full) {
            QFile filler(QDir(folder).filePath(u"filler"_s));
            // Unbuffered, so that each write reaches the file system and a full disk shows at once
            // in the returned size. 256 KB hold at most 64 blocks of 4096 bytes; the first write
            // that is short or fails ends the loop.
            if (filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
                const QByteArray block(4096, 'x');
                while (filler.write(block) == block.size()) {
                }
            }
        }
    }
    ~SmallDisk()
    {
        // The lazy unmount takes the folder out of the tree even while a file on it is still open.
        // It must happen before the scratch machine removes its folders, which holds for a local
        // object of a test function, as cleanup() runs later.
        if (m_mounted && QProcess::execute(u"umount"_s, {u"-l"_s, m_folder}) != 0)
            qWarning("the small file system stays mounted at %s", qPrintable(m_folder));
    }
    bool isMounted() const { return m_mounted; }

private:
    QString m_folder;
    bool m_mounted = false;
};

// The test picture is the SMPTE colour bars: a light grey bar on the left, then a yellow one.
bool showsColourBars(const QImage &picture)
{
    // The upper part of the picture has seven bars of equal width. At 720 pixels a bar is about
    // 103 wide: x = 36 lies in the first, and x = 154 is the middle of the second. A quarter of
    // the height stays clear of the other patterns further down.
    const QColor grey = picture.pixelColor(picture.width() / 20, picture.height() / 4);
    const QColor yellow = picture.pixelColor(picture.width() * 3 / 14, picture.height() / 4);
    // The limits leave room for the rounding of colour conversions. A plain red picture fails at
    // the grey bar, where red and blue differ by 255.
    return grey.red() > 150 && qAbs(grey.red() - grey.blue()) < 12 && yellow.red() > 150 &&
           yellow.green() > 150 && yellow.blue() < 40;
}

bool isBlank(const QImage &picture)
{
    // Looks at every seventh pixel of every seventh row, which is enough to find a photograph on
    // white. An image without pixels counts as blank, because the loops never run.
    for (int y = 0; y < picture.height(); y += 7)
        for (int x = 0; x < picture.width(); x += 7)
            if (picture.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}
} // namespace

// The video group, the way of taking pictures, the capture region bars and grabbing, with the
// generated test picture in place of a capture card.
class TestCapture : public GuiTestCase
{
    Q_OBJECT

private:
    // The main window on `source`, its pages unlocked and the 诊断 page shown; the video has
    // connected, or failed to, unless the test watches the connection itself.
    void start(const QByteArray &source, const QString &settings = QString(), bool waitForVideo = true)
    {
        // Set before the window is built, so that the first connection already finds this source.
        qputenv("VELTRANE_VIDEO_SOURCE", source);
        GuiTestCase::start(settings);
        // Grabs made within one test all fall in the same second, which
        // twoGrabsInOneSecondKeepTwoFiles() builds on.
        m_window->diagnosisPage().grabber().setClock([] { return grabTime; });
        // The pages are unlocked first: a click on the header of a disabled page does not change
        // the page.
        m_window->unlockPages();
        clickPage(*m_window, MainWindow::Diagnosis);
        // The first activation of the window starts the video.
        m_window->activateWindow();
        if (waitForVideo)
            waitForConnection();
    }

    void waitForConnection() const
    {
        // Handles events while it waits, up to ten seconds, so the connection can finish in the
        // meantime.
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->diagnosisPage().video().isConnecting(), 10000);
        // Passes for either outcome, video on or panel shown; the caller tells them apart with
        // verifyVideoOn() or verifyVideoOff(). A stopped video shows neither and fails here.
        QVERIFY(m_window->diagnosisPage().video().isVideoOn() || shown(panel()));
    }

    GrabController &grabber() const { return m_window->diagnosisPage().grabber(); }
    QImage canvasPicture() const { return m_window->diagnosisPage().pictureBox().picture(); }
    void rightPressNew() const
    {
        WindowInput::press(find<QPushButton>("新建按钮"), Qt::RightButton);
        WindowInput::release(find<QPushButton>("新建按钮"), Qt::RightButton);
    }

    template <class Control> Control *find(const char *name) const
    {
        // Looked up afresh at each call, so it also fits a window that the test has started anew.
        // A pointer kept from the old window must not be used after that.
        return control<Control>(*m_window, name);
    }
    QGroupBox *group() const { return find<QGroupBox>("视频分组框"); }
    QLabel *videoArea() const { return find<QLabel>("视频标签"); }
    QLabel *panel() const { return find<QLabel>("无法连接标签"); }
    QLabel *reasons() const { return find<QLabel>("无法连接原因标签"); }
    QPushButton *startStop() const { return find<QPushButton>("启动视频按钮"); }
    QString hint() const { return find<QLabel>("提示透明标签")->text(); }
    QList<QPushButton *> captureButtons() const
    {
        // The buttons that are there only while the video is on. 启动视频按钮 is not among them, since
        // it stays visible in every state and is the way back.
        return {find<QPushButton>("视频设备按钮"), find<QPushButton>("视频格式按钮"),
                find<QPushButton>("采集图像按钮"), find<QPushButton>("采集区域按钮")};
    }
    QSize canvas(const char *name) const { return find<QLabel>(name)->size(); }
    QString imagesFolder() const { return m_machine->path(u"desktop/超声检查图片"_s); }
    QStringList grabbedFiles() const
    {
        // A folder that does not exist gives an empty list. The filter leaves out 说明.txt, which
        // lies beside the pictures after a grab.
        return QDir(imagesFolder()).entryList({u"*.bmp"_s}, QDir::Files, QDir::Name);
    }

    // Shown on the 诊断 page, whichever page is current.
    static bool shown(const QWidget *control) { return !control->isHidden(); }

    void verifyVideoOn() const
    {
        // A comparison that fails returns from this helper only, by default; the test is marked as
        // failed but goes on with its next line.
        QCOMPARE(group()->title(), u"视频"_s);
        QVERIFY(shown(videoArea()));
        QVERIFY(!shown(panel()));
        QVERIFY(!shown(reasons()));
        for (QPushButton *button : captureButtons())
            QVERIFY2(shown(button), qPrintable(button->objectName()));
        QVERIFY(shown(startStop()));
    }

    void verifyVideoOff() const
    {
        // The state in which no device was found. A video stopped by hand differs: its title is
        // 视频已停止, and the video area stays while the panel does not appear.
        QCOMPARE(group()->title(), u"视频未启动"_s);
        QVERIFY(!shown(videoArea()));
        QVERIFY(shown(panel()));
        QVERIFY(shown(reasons()));
        for (QPushButton *button : captureButtons())
            QVERIFY2(!shown(button), qPrintable(button->objectName()));
        QVERIFY(shown(startStop()));
    }

    void rightClick(QWidget *button) const
    {
        // On 启动视频按钮 the right button stops the video, while the left one starts it.
        WindowInput::press(button, Qt::RightButton);
        WindowInput::release(button, Qt::RightButton);
    }

    bool menuChecked(const QString &item) const
    {
        // A missing item reads as not checked. verifyMode() still notices it, since it expects one
        // of the two items to be checked in either mode.
        for (QAction *action : find<QMenu>("采集方式右键")->actions())
            if (action->text() == item)
                return action->isChecked();
        return false;
    }

    void verifyMode(bool videoBox) const
    {
        // The mode shows in the two radio buttons, the two menu items and the stored setting, and
        // all must agree whichever of them was used. The setting is 1 for the video box and empty
        // for the capture card, so a machine without the setting starts with the capture card.
        QCOMPARE(find<QRadioButton>("视频框取图单选框")->isChecked(), videoBox);
        QCOMPARE(find<QRadioButton>("采集卡取图单选框")->isChecked(), !videoBox);
        QCOMPARE(menuChecked(u"通过视频框取图"_s), videoBox);
        QCOMPARE(menuChecked(u"通过采集卡取图"_s), !videoBox);
        QCOMPARE(m_window->settings().text(Keys::captureMode), videoBox ? u"1"_s : QString());
    }

    void verifyCanvases(QSize raw, QSize grab, QSize cell, QSize composite) const
    {
        // The four canvases depend on one another: the whole frame, the region cut from it, one
        // cell of the composite, and the composite with two cells side by side. For a frame of 720
        // × 576 the cell is 735 wide and the composite 2 × 735 + 7 = 1477.
        QCOMPARE(canvas("设备原始图片画板"), raw);
        QCOMPARE(canvas("截图画板"), grab);
        QCOMPARE(canvas("合并图片画板"), cell);
        QCOMPARE(canvas("模拟诊断画板"), composite);
    }

    // Counts on the run folder being named run, the default of ScratchMachine, with which init()
    // makes the machine. A file that is missing gives a null image.
    QImage temporaryPicture() const { return QImage(m_machine->path(u"run/临时图片.bmp"_s)); }

private slots:
    void cleanup()
    {
        // The window is gone before the source changes. The variable belongs to the whole process,
        // so without the reset the next test could begin with the source of this one.
        GuiTestCase::cleanup();
        qputenv("VELTRANE_VIDEO_SOURCE", "none");
    }

    void withoutADeviceThePanelShowsItsReasons()
    {
        start("none");
        verifyVideoOff();
        QCOMPARE(panel()->text(), u"      无法连接视频设备哦"_s);
        // The text begins with a line break and has an empty line between the reasons, hence the
        // empty strings in the expected list.
        QCOMPARE(reasons()->text().split(u'\n'),
                 (QStringList{u""_s, u"    1、您的视频设备没有安装驱动程序？"_s, u""_s,
                              u"    2、您的视频设备没有连接到电脑？或者接触不良？"_s, u""_s,
                              u"    3、其他软件正占用视频设备？请关闭其他所有视频软件。"_s, u""_s,
                              u"    4、您还没有视频设备？"_s}));
        // Stopping a video that is off changes nothing.
        rightClick(startStop());
        verifyVideoOff();
        // Nothing to grab either.
        QSignalSpy grabbed(&m_window->diagnosisPage().grabber(), &GrabController::pictureGrabbed);
        QVERIFY(m_window->diagnosisPage().grabber().grab().isEmpty());
        QVERIFY(grabbed.isEmpty());
        // A grab without a picture must not even create the images folder.
        QVERIFY(!QDir(imagesFolder()).exists());
    }

    void startStopAndRetry()
    {
        start("none");
        verifyVideoOff();

        // The device is plugged in; 启动/停止 tries again and finds it.
        qputenv("VELTRANE_VIDEO_SOURCE", "test:720x576");
        clickAt(startStop());
        waitForConnection();
        verifyVideoOn();
        // The first frame may come a little after the connection, so this waits for it. The frame
        // is stretched to the whole video area: 720 × 576 is 1.25 times as wide as high, 458 × 343
        // about 1.34 times.
        QTRY_COMPARE(videoArea()->pixmap().size(), QSize(458, 343));

        rightClick(startStop());
        // verifyVideoOff() does not fit here: after a stop by hand the video area stays and the
        // panel with the reasons remains hidden.
        QCOMPARE(group()->title(), u"视频已停止"_s);
        QVERIFY(shown(videoArea()));
        QVERIFY(!shown(panel()));
        for (QPushButton *button : captureButtons())
            QVERIFY(!shown(button));
        QVERIFY(!m_window->diagnosisPage().video().pipeline().isOpen());
        QVERIFY(m_window->diagnosisPage().grabber().grab().isEmpty());

        clickAt(startStop());
        waitForConnection();
        verifyVideoOn();

        // Closing the window lets the device go.
        m_window->close();
        // close() hides the window but m_window still owns it, so its pipeline can be asked
        // afterwards.
        QVERIFY(!m_window->diagnosisPage().video().pipeline().isOpen());
    }

    void captureCardFramesSetTheGrabSizes_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QSize>("cell");
        QTest::addColumn<QSize>("composite");
        QTest::newRow("720x576") << QByteArray("test:720x576") << QSize(735, 576) << QSize(1477, 576);
        // The composite again has two cells and a gap: 2 × 1919 + 17 = 3855.
        QTest::newRow("1920x1080") << QByteArray("test:1920x1080") << QSize(1919, 1503) << QSize(3855, 1503);
    }

    void captureCardFramesSetTheGrabSizes()
    {
        QFETCH(QByteArray, source);
        QFETCH(QSize, cell);
        QFETCH(QSize, composite);
        start(source);
        verifyVideoOn();
        verifyMode(false);
        // Reads the size from the temporary picture that the connection has left in the run
        // folder.
        const QSize frame = QImageReader(m_machine->path(u"run/临时图片.bmp"_s)).size();
        // Checked against the source by itself: the canvases are compared with this same frame
        // size next, which alone would not show that the size is the right one.
        QCOMPARE(frame.width(), source == "test:720x576" ? 720 : 1920);
        verifyCanvases(frame, frame, cell, composite);
    }

    void theModeFromRadioButtonsAndMenu()
    {
        start("test:720x576");
        clickPage(*m_window, MainWindow::Setup);
        clickAt(find<QRadioButton>("视频框取图单选框"));
        verifyMode(true);
        // In this mode the picture is taken from the video area, so the frame of the card no
        // longer counts: 458 × 343 gives cells of 457 × 358 and a composite of 2 × 457 + 4 = 918.
        verifyCanvases({458, 343}, {458, 343}, {457, 358}, {918, 358});
        QVERIFY(m_machine->readSettings().contains(u"cjfs=1\r\n"_s));

        clickAt(find<QRadioButton>("采集卡取图单选框"));
        verifyMode(false);
        verifyCanvases({720, 576}, {720, 576}, {735, 576}, {1477, 576});

        // The menu pops up where the right button is released on 采集图像.
        clickPage(*m_window, MainWindow::Diagnosis);
        auto *menu = find<QMenu>("采集方式右键");
        WindowInput::press(find<QPushButton>("采集图像按钮"), Qt::RightButton);
        // The press alone must not open the menu; only the release does.
        QVERIFY(!menu->isVisible());
        WindowInput::release(find<QPushButton>("采集图像按钮"), Qt::RightButton);
        QVERIFY(menu->isVisible());
        trigger("采集方式右键", u"通过视频框取图"_s);
        verifyMode(true);
        verifyCanvases({458, 343}, {458, 343}, {457, 358}, {918, 358});
        // trigger() acts on the menu's action directly, so it works although the menu has been
        // closed by the call before.
        trigger("采集方式右键", u"通过采集卡取图"_s);
        verifyMode(false);
        trigger("采集方式右键", u"通过视频框取图"_s);

        // The mode survives a restart.
        m_window.reset();
        m_window = m_machine->startMainWindow();
        verifyMode(true);
        verifyCanvases({458, 343}, {458, 343}, {457, 358}, {918, 358});
    }

    void theFormatDialogAppliesTheChoice()
    {
        start("test:720x576");
        // The answer is given before the click: the lines after the click count on the dialog
        // being closed again, so nothing could answer it from there.
        whenDialogOpens([](QDialog &dialog) {
            auto *sizes = dialog.findChild<QComboBox *>(u"图像大小组合框"_s);
            QCOMPARE(sizes->currentText(), u"720 × 576"_s);
            // Formats in words: what they come from or what they give.
            QCOMPARE(dialog.findChild<QComboBox *>(u"像素格式组合框"_s)->currentText(),
                     u"BGRx (未压缩彩色)"_s);
            // findText() gives -1 for an entry that is not there, which would leave the box
            // without a choice.
            sizes->setCurrentIndex(sizes->findText(u"1920 × 1080"_s));
            auto *formats = dialog.findChild<QComboBox *>(u"像素格式组合框"_s);
            QCOMPARE(formats->itemText(formats->findText(u"YUY2"_s, Qt::MatchStartsWith)),
                     u"YUY2 (常见采集卡)"_s);
            formats->setCurrentIndex(formats->findText(u"I420 (色彩分辨率减半)"_s));
            auto *rates = dialog.findChild<QComboBox *>(u"帧率组合框"_s);
            QCOMPARE(rates->count(), 2);
            // The second of the two rates is the 30 帧/秒 that the next opening of the dialog must
            // show.
            rates->setCurrentIndex(1);
            clickAt(dialog.findChild<QPushButton *>(u"确定按钮"_s));
        });
        clickAt(find<QPushButton>("视频格式按钮"));
        waitForConnection();
        verifyVideoOn();
        QCOMPARE(m_window->diagnosisPage().video().pipeline().currentFrame().size(), QSize(1920, 1080));
        // The new format reaches everything derived from the frame, as if the window had started
        // with a source of 1920 × 1080.
        verifyCanvases({1920, 1080}, {1920, 1080}, {1919, 1503}, {3855, 1503});

        // Cancelled, nothing changes; the dialog shows the format in use.
        whenDialogOpens([](QDialog &dialog) {
            QCOMPARE(dialog.findChild<QComboBox *>(u"图像大小组合框"_s)->currentText(), u"1920 × 1080"_s);
            QCOMPARE(dialog.findChild<QComboBox *>(u"像素格式组合框"_s)->currentText(),
                     u"I420 (色彩分辨率减半)"_s);
            QCOMPARE(dialog.findChild<QComboBox *>(u"帧率组合框"_s)->currentText(), u"30 帧/秒"_s);
            auto *sizes = dialog.findChild<QComboBox *>(u"图像大小组合框"_s);
            // Another size is chosen before cancelling, so that a dialog which applied its choice
            // anyway would change the canvas checked below.
            sizes->setCurrentIndex(sizes->findText(u"640 × 480"_s));
            clickAt(dialog.findChild<QPushButton *>(u"取消按钮"_s));
        });
        clickAt(find<QPushButton>("视频格式按钮"));
        QCOMPARE(canvas("设备原始图片画板"), QSize(1920, 1080));
    }

    void theSourceDialogChoosesAnInput()
    {
        // The semicolon separates two inputs; the first one is used until the dialog chooses
        // another.
        start("test:720x576;test:1920x1080");
        QCOMPARE(canvas("设备原始图片画板"), QSize(720, 576));
        whenDialogOpens([](QDialog &dialog) {
            auto *inputs = dialog.findChild<QListWidget *>(u"视频输入列表框"_s);
            QCOMPARE(inputs->count(), 2);
            QCOMPARE(inputs->currentRow(), 0);
            // The rectangles of list items are in the coordinates of the viewport, so the click
            // goes there and not to the list itself.
            clickAt(inputs->viewport(), Qt::LeftButton, inputs->visualItemRect(inputs->item(1)).center());
            clickAt(dialog.findChild<QPushButton *>(u"确定按钮"_s));
        });
        clickAt(find<QPushButton>("视频设备按钮"));
        waitForConnection();
        verifyVideoOn();
        verifyCanvases({1920, 1080}, {1920, 1080}, {1919, 1503}, {3855, 1503});

        // A stop and a start keep the chosen input.
        rightClick(startStop());
        clickAt(startStop());
        waitForConnection();
        QCOMPARE(m_window->diagnosisPage().video().pipeline().currentFrame().size(), QSize(1920, 1080));
    }

    void regionModeNeedsTheVideo()
    {
        start("none");
        // The button is hidden with the video off; a click that reaches it anyway is refused.
        m_window->diagnosisPage().captureRegion().toggleSettingMode();
        // In its test mode the message box opens no window and records title and text, joined by a
        // bar.
        QCOMPARE(MessageBox::shownMessages(), QStringList{u"提示：|显示视频后才能设置采集区域"_s});
        QCOMPARE(find<QPushButton>("采集区域按钮")->text(), u"采集区域"_s);
        for (const char *bar : {"左标签", "右标签", "上标签", "下标签"})
            QVERIFY(!find<QLabel>(bar)->isVisible());
    }

    void barsDraggedWithTheMouse_data()
    {
        QTest::addColumn<QString>("bar");
        QTest::addColumn<QPoint>("moveBy");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QPoint>("barAt");
        QTest::addColumn<QSize>("grab");

        // Settings start from the region (0, 0, 458, 343) written by hand.
        QTest::newRow("left, inward")
            << u"左标签"_s << QPoint(100, 7) << u"jtqzb=100|jtqkd=358|jtqdb=0|jtqgd=343"_s << QPoint(106, 22)
            << QSize(562, 576);
        // The region keeps at least 15 pixels, so the left edge stops at 458 - 15 = 443. The grab
        // is then 15 × 720 / 458 = 23.6, cut to 23.
        QTest::newRow("left, until 15 wide")
            << u"左标签"_s << QPoint(900, 0) << u"jtqzb=443|jtqkd=15|jtqdb=0|jtqgd=343"_s << QPoint(449, 22)
            << QSize(23, 576);
        QTest::newRow("left, beyond the area")
            << u"左标签"_s << QPoint(-300, 0) << u"jtqzb=0|jtqkd=458|jtqdb=0|jtqgd=343"_s << QPoint(6, 22)
            << QSize(720, 576);
        // Heights scale by 576 / 343: the remaining 300 rows become 503.8, cut to 503. The left
        // edge and the width stay as they were.
        QTest::newRow("top, down") << u"上标签"_s << QPoint(-20, 43)
                                   << u"jtqzb=0|jtqkd=458|jtqdb=43|jtqgd=300"_s << QPoint(0, 80)
                                   << QSize(720, 503);
        // The right edge cannot leave the area, so the region stays as it was. The bar stands 11
        // pixels beyond the edge of the region: 458 + 11 = 469, and 229 + 11 = 240 in the next
        // row.
        QTest::newRow("right, out of the area")
            << u"右标签"_s << QPoint(250, 0) << u"jtqzb=0|jtqkd=458|jtqdb=0|jtqgd=343"_s << QPoint(469, 22)
            << QSize(720, 576);
        QTest::newRow("right, inward")
            << u"右标签"_s << QPoint(-229, 0) << u"jtqzb=0|jtqkd=229|jtqdb=0|jtqgd=343"_s << QPoint(240, 22)
            << QSize(360, 576);
        // The smallest height is 15 as well: 15 × 576 / 343 = 25.2 gives 25.
        QTest::newRow("bottom, until 15 high")
            << u"下标签"_s << QPoint(0, -600) << u"jtqzb=0|jtqkd=458|jtqdb=0|jtqgd=15"_s << QPoint(0, 57)
            << QSize(720, 25);
    }

    void barsDraggedWithTheMouse()
    {
        QFETCH(QString, bar);
        QFETCH(QPoint, moveBy);
        QFETCH(QString, stored);
        QFETCH(QPoint, barAt);
        QFETCH(QSize, grab);
        start("test:720x576", u"[set]\r\njtqzb=0\r\njtqkd=458\r\njtqdb=0\r\njtqgd=343\r\n"_s);
        auto *button = find<QPushButton>("采集区域按钮");
        clickAt(button);
        QCOMPARE(button->text(), u"确认设置"_s);
        QCOMPARE(hint(), settingHint);
        for (const char *name : {"左标签", "右标签", "上标签", "下标签"})
            QVERIFY(find<QLabel>(name)->isVisible());

        auto *dragged = m_window->findChild<QLabel *>(bar);
        // Kept in screen coordinates because the bar moves under the mouse. Each later point is
        // counted from here and turned into the bar's coordinates of that moment; a point in fixed
        // bar coordinates would travel along with the bar.
        const QPoint pressed = dragged->mapToGlobal(dragged->rect().center());
        WindowInput::press(dragged, Qt::LeftButton, dragged->mapFromGlobal(pressed));
        QVERIFY(m_window->diagnosisPage().captureRegion().isDragging());
        // The bar holds the pointer: it follows the mouse wherever it goes, even off the window.
        WindowInput::move(dragged, dragged->mapFromGlobal(pressed + moveBy / 2));
        WindowInput::move(dragged, dragged->mapFromGlobal(pressed + moveBy));
        WindowInput::release(dragged, Qt::LeftButton, dragged->mapFromGlobal(pressed + moveBy));
        QVERIFY(!m_window->diagnosisPage().captureRegion().isDragging());
        // A grab of the pointer left behind would send every later click to the bar.
        QCOMPARE(QWidget::mouseGrabber(), nullptr);

        QCOMPARE(dragged->pos(), barAt);
        // The region is in the file as soon as the mouse is released, before 确认设置 is clicked.
        const QString settings = m_machine->readSettings();
        for (const QString &line : stored.split(u'|'))
            QVERIFY2(settings.contains(line + u"\r\n"_s), qPrintable(line));
        QCOMPARE(canvas("截图画板"), grab);

        clickAt(button);
        QCOMPARE(button->text(), u"采集区域"_s);
        QCOMPARE(hint(), QString());
        for (const char *name : {"左标签", "右标签", "上标签", "下标签"})
            QVERIFY(!find<QLabel>(name)->isVisible());
    }

    void grabbingInBothModes_data()
    {
        QTest::addColumn<bool>("videoBox");
        QTest::addColumn<QRect>("source");
        // The same stored region (45, 34, 229, 171) in both modes. For the card it is scaled with
        // fractions dropped: 45 × 720 / 458 = 70, 34 × 576 / 343 = 57, 229 gives 360 and 171 gives
        // 287. In the video box it is used as it stands.
        QTest::newRow("capture card") << false << QRect(70, 57, 360, 287);
        QTest::newRow("video box") << true << QRect(45, 34, 229, 171);
    }

    void grabbingInBothModes()
    {
        QFETCH(bool, videoBox);
        QFETCH(QRect, source);
        start("test:720x576", u"[set]\r\njtqzb=45\r\njtqdb=34\r\njtqkd=229\r\njtqgd=171\r\ncjfs="_s +
                                  (videoBox ? u"1"_s : QString()) + u"\r\n"_s);
        QSignalSpy grabbed(&m_window->diagnosisPage().grabber(), &GrabController::pictureGrabbed);
        clickAt(find<QPushButton>("采集图像按钮"));
        QCOMPARE(hint(), grabHint);

        QCOMPARE(grabbedFiles(), QStringList{u"2018-6-16 9-5-7.bmp"_s});
        const QString path = QDir(imagesFolder()).filePath(u"2018-6-16 9-5-7.bmp"_s);
        QCOMPARE(grabbed.size(), 1);
        QCOMPARE(grabbed.at(0).at(0).toString(), path);
        QVERIFY(QFile::exists(QDir(imagesFolder()).filePath(u"说明.txt"_s)));
        QCOMPARE(QImageReader(path).format(), QByteArray("bmp"));

        // The picture is the region cut from the raw frame, which also became the temporary picture.
        const QImage raw = temporaryPicture();
        QCOMPARE(raw.size(), videoBox ? QSize(458, 343) : QSize(720, 576));
        // Both pictures are brought to one pixel format, because QImage compares the format too
        // and would call equal pixels different.
        const QImage picture = QImage(path).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(picture.size(), source.size());
        QCOMPARE(picture, raw.copy(source).convertToFormat(QImage::Format_RGB32));
        QCOMPARE(canvas("截图画板"), source.size());
    }

    void twoGrabsInOneSecondKeepTwoFiles()
    {
        start("test:720x576");
        QSignalSpy grabbed(&m_window->diagnosisPage().grabber(), &GrabController::pictureGrabbed);
        clickAt(find<QPushButton>("采集图像按钮"));
        // Despite its name this holds the path of the second grab; the click above made the first.
        // The clock stands still, so both want the same name and the later one gets (2) added.
        const QString first = m_window->diagnosisPage().grabber().grab();
        // Sorted by name, the file with (2) comes first, since a space sorts before a full stop.
        QCOMPARE(grabbedFiles(), (QStringList{u"2018-6-16 9-5-7 (2).bmp"_s, u"2018-6-16 9-5-7.bmp"_s}));
        QCOMPARE(grabbed.size(), 2);
        QVERIFY(grabbed.at(0).at(0).toString() != grabbed.at(1).at(0).toString());
        QCOMPARE(grabbed.at(1).at(0).toString(), first);
        QCOMPARE(QImage(first).size(), QSize(720, 576));
    }

    void theHotkeyBringsTheDiagnosisPage()
    {
        start("test:720x576");
        QSignalSpy grabbed(&m_window->diagnosisPage().grabber(), &GrabController::pictureGrabbed);
        auto *pages = find<QTabWidget>("高级选择夹1");

        // Before a login the 诊断 page cannot be used: F4 does nothing.
        m_window->lockPages();
        m_window->diagnosisPage().grabber().grabFromHotkey();
        // The grab of the hotkey comes only after the call has returned, so the test gives it time
        // before it says that none was made.
        QTest::qWait(100);
        QVERIFY(grabbed.isEmpty());

        m_window->unlockPages();
        clickPage(*m_window, MainWindow::Records);
        m_window->diagnosisPage().grabber().grabFromHotkey();
        QCOMPARE(pages->currentIndex(), int(MainWindow::Diagnosis));
        // The page changes within the call, but the signal must still be to come here: wait()
        // counts only what is emitted after it starts.
        QVERIFY(grabbed.wait(2000));
        QCOMPARE(grabbedFiles().size(), 1);
        QCOMPARE(hint(), QString()); // no hint from the hotkey

        // With the video stopped, nothing.
        rightClick(startStop());
        clickPage(*m_window, MainWindow::Records);
        m_window->diagnosisPage().grabber().grabFromHotkey();
        QCOMPARE(pages->currentIndex(), int(MainWindow::Records));
        QCOMPARE(grabbed.size(), 1);
    }

    // A card that takes its time: the window stays usable and the video area says it is
    // connecting; a second start waits for the first, a stop gives up on it.
    void theVideoConnectsWhileTheWindowAnswers()
    {
        // Returns without waiting for the connection, since the test looks at the time before it.
        start("test:720x576,starts=1500", {}, false);
        QTRY_VERIFY(m_window->diagnosisPage().video().isConnecting());
        QCOMPARE(group()->title(), u"正在连接视频"_s);
        QVERIFY(shown(videoArea()));
        QCOMPARE(videoArea()->text(), u"正在连接视频设备，请稍候……"_s);
        // Drawn light on the black video area, in its middle.
        const QImage drawn = videoArea()->grab().toImage();
        if (qEnvironmentVariableIsSet("VELTRANE_SCREENSHOTS"))
            drawn.save(QDir(qEnvironmentVariable("VELTRANE_SCREENSHOTS")).filePath(u"connecting.png"_s));
        int lit = 0;
        for (int x = 0; x < drawn.width(); ++x)
            lit += qGray(drawn.pixel(x, drawn.height() / 2)) > 160 ? 1 : 0;
        // Counts the bright pixels along the middle row: more than 20 can only be the text, as the
        // area around it is black.
        QVERIFY2(lit > 20, qPrintable(QString::number(lit)));
        QCOMPARE(qGray(drawn.pixel(5, 5)), 0);
        QVERIFY(!shown(panel()));
        for (QPushButton *button : captureButtons())
            QVERIFY2(!shown(button), qPrintable(button->objectName()));
        // The window handles a click meanwhile.
        clickAt(find<QCheckBox>("肝脏选择框"));
        QVERIFY(find<QCheckBox>("肝脏选择框")->isChecked());
        // A second click on start while connecting must neither break off the attempt nor begin
        // another one.
        clickAt(startStop());
        QVERIFY(m_window->diagnosisPage().video().isConnecting());

        waitForConnection();
        verifyVideoOn();
        QTRY_VERIFY(!videoArea()->pixmap().isNull());
        QVERIFY(videoArea()->text().isEmpty());

        rightClick(startStop());
        clickAt(startStop());
        QTRY_VERIFY(m_window->diagnosisPage().video().isConnecting());
        rightClick(startStop());
        // The stop takes effect at once and does not wait for the device to answer.
        QVERIFY(!m_window->diagnosisPage().video().isConnecting());
        QCOMPARE(group()->title(), u"视频已停止"_s);
        QVERIFY(videoArea()->text().isEmpty());
        // Gives the start that was given up enough time to finish after all; the video must not
        // come on from it.
        QTest::qWait(2500);
        QVERIFY(!m_window->diagnosisPage().video().isVideoOn());
        QVERIFY(!m_window->diagnosisPage().video().pipeline().isOpen());
    }

    // Analogue capture cards send interlaced YUY2 or UYVY; a grab takes the whole frame.
    void interlacedCaptureCardsAreGrabbed_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::newRow("YUY2") << QByteArray("test:720x576,YUY2,interlaced");
        QTest::newRow("UYVY") << QByteArray("test:720x576,UYVY,interlaced");
    }

    void interlacedCaptureCardsAreGrabbed()
    {
        QFETCH(QByteArray, source);
        start(source);
        verifyVideoOn();
        verifyCanvases({720, 576}, {720, 576}, {735, 576}, {1477, 576});
        clickAt(find<QPushButton>("采集图像按钮"));
        QCOMPARE(hint(), grabHint);
        const QImage picture(QDir(imagesFolder()).filePath(u"2018-6-16 9-5-7.bmp"_s));
        // A single field of the interlaced frame would have only 288 rows.
        QCOMPARE(picture.size(), QSize(720, 576));
        // The two formats hold the same samples in a different byte order, so a mix-up would spoil
        // the colours and not the size.
        QVERIFY(showsColourBars(picture));
    }

    // The grab takes the frame in memory; 临时图片.bmp is only a copy for other programs, and an
    // old one is never taken for a new picture, even when the run folder cannot be written.
    void theGrabTakesTheFrameInMemory_data()
    {
        QTest::addColumn<bool>("videoBox");
        QTest::newRow("capture card") << false;
        QTest::newRow("video box") << true;
    }

    void theGrabTakesTheFrameInMemory()
    {
        QFETCH(bool, videoBox);
        start("test:720x576", videoBox ? u"[set]\r\ncjfs=1\r\n"_s : QString());
        const QString scratch = m_machine->path(u"run/临时图片.bmp"_s);
        // The old picture has the right size for the mode, so a grab that took it by mistake would
        // be noticed by its colour and not by its size.
        QImage earlier(videoBox ? QSize(458, 343) : QSize(720, 576), QImage::Format_RGB32);
        earlier.fill(Qt::red);
        QFile::remove(scratch);
        // Planted after the video has connected and before the folder is closed to writing; from
        // then on no grab can replace it.
        QVERIFY(earlier.save(scratch, "BMP"));
        const UnwritableFolder runFolder(m_machine->runDir());
        if (!runFolder.holds())
            QSKIP("the run folder cannot be made unwritable here (needs root on ext4)");

        clickAt(find<QPushButton>("采集图像按钮"));
        QCOMPARE(hint(), grabHint);
        QCOMPARE(grabbedFiles(), QStringList{u"2018-6-16 9-5-7.bmp"_s});
        QVERIFY(showsColourBars(QImage(QDir(imagesFolder()).filePath(grabbedFiles().first()))));
        // Still red: the folder really refused the new copy, and the bars above therefore came
        // from memory.
        QCOMPARE(QImage(scratch).pixelColor(10, 10), QColor(Qt::red));
    }

    // An input that stops sending without a word: within about half a second the panel shows
    // and nothing more is grabbed, also when the grab comes before the watch has looked.
    void anInputThatStopsSendingShowsThePanel()
    {
        start("test:720x576,stops=1000");
        verifyVideoOn();
        QTRY_VERIFY_WITH_TIMEOUT(shown(panel()), 4000);
        verifyVideoOff();
        QVERIFY(grabber().grab().isEmpty());

        // Connected again; it stops again, and a grab asks while no event is handled.
        clickAt(startStop());
        waitForConnection();
        verifyVideoOn();
        const QString scratch = m_machine->path(u"run/临时图片.bmp"_s);
        // The picture of the last connection lies ready, so a grab that fell back on it would not
        // come out empty.
        QVERIFY(QFile::exists(scratch));
        QSignalSpy grabbed(&grabber(), &GrabController::pictureGrabbed);
        // qSleep() handles no events, unlike qWait(), so the window cannot learn meanwhile that
        // the input has stopped. The button still shown below proves it; the grab has to find out
        // by itself and switch to the panel.
        QTest::qSleep(2500);
        QVERIFY(shown(find<QPushButton>("采集图像按钮")));
        QVERIFY(grabber().grab().isEmpty());
        QCOMPARE(hint(), noPictureHint);
        verifyVideoOff();
        QVERIFY(grabbed.isEmpty());
        QVERIFY(grabbedFiles().isEmpty());
        QCOMPARE(find<QListWidget>("截图超级列表框")->count(), 0);
    }

    // A grab that cannot be saved says so and why, and lists nothing.
    void aGrabThatCannotBeSavedSaysWhy_data()
    {
        QTest::addColumn<QString>("trouble");
        QTest::addColumn<QString>("reason");
        QTest::newRow("desktop not writable") << u"unwritable"_s << u"没有写入权限"_s;
        QTest::newRow("read-only disk") << u"read-only"_s << u"磁盘是只读的"_s;
        QTest::newRow("full disk") << u"full"_s << u"磁盘空间不足"_s;
    }

    void aGrabThatCannotBeSavedSaysWhy()
    {
        QFETCH(QString, trouble);
        QFETCH(QString, reason);
        start("test:720x576");
        // Only one of the two is made, because making either one already changes the file system.
        // Both are undone when the test function ends.
        std::optional<UnwritableFolder> desktop;
        std::optional<SmallDisk> disk;
        // A closed desktop keeps the images folder from being created, while the small disks are
        // mounted as the images folder itself, so that there the file is what fails.
        if (trouble == u"unwritable")
            desktop.emplace(m_machine->path(u"desktop"_s));
        else
            disk.emplace(imagesFolder(), trouble == u"full" ? SmallDisk::Full : SmallDisk::ReadOnly);
        if ((desktop && !desktop->holds()) || (disk && !disk->isMounted()))
            QSKIP("needs root");
        QSignalSpy grabbed(&grabber(), &GrabController::pictureGrabbed);
        clickAt(find<QPushButton>("采集图像按钮"));
        QCOMPARE(hint(), u"图片未能保存：%1（%2）。"_s.arg(reason, imagesFolder()));
        QVERIFY(grabbed.isEmpty());
        QCOMPARE(find<QListWidget>("截图超级列表框")->count(), 0);
        // No empty or half-written file may stay behind under the name of the picture.
        QVERIFY(!QFile::exists(QDir(imagesFolder()).filePath(u"2018-6-16 9-5-7.bmp"_s)));
    }

    // A region of no size grabs the smallest region, never the whole frame or nothing.
    void aRegionOfNoSizeGrowsToTheSmallest_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QSize>("grab");
        QTest::addColumn<QString>("written");
        // Each side grows to 15: 15 × 720 / 458 gives 23 and 15 × 576 / 343 gives 25.
        QTest::newRow("0 × 0") << u"jtqzb=0\r\njtqkd=0\r\njtqdb=0\r\njtqgd=0"_s << QSize(23, 25)
                               << u"jtqkd=15|jtqgd=15"_s;
        // With no top or height in the settings the region has the full height, hence 576.
        QTest::newRow("no width") << u"jtqzb=100\r\njtqkd=0"_s << QSize(23, 576) << u"jtqzb=100|jtqkd=15"_s;
        // An edge at 458 leaves no room, so it moves back to 458 - 15 = 443.
        QTest::newRow("left edge past the area")
            << u"jtqzb=458\r\njtqkd=100"_s << QSize(23, 576) << u"jtqzb=443|jtqkd=15"_s;
    }

    void aRegionOfNoSizeGrowsToTheSmallest()
    {
        QFETCH(QString, settings);
        QFETCH(QSize, grab);
        QFETCH(QString, written);
        start("test:720x576", u"[set]\r\n"_s + settings + u"\r\n"_s);
        // Read before any grab: the corrected region is already written back when the window has
        // started.
        const QString file = m_machine->readSettings();
        for (const QString &line : written.split(u'|'))
            QVERIFY2(file.contains(line + u"\r\n"_s), qPrintable(line));
        const QString path = grabber().grab();
        QCOMPARE(QImage(path).size(), grab);
        QCOMPARE(canvas("截图画板"), grab);
    }

    // A new examination never keeps the last patient's picture: the right press on 新建 empties
    // the canvas, and only a grab that succeeds puts the new picture there.
    void aNewExaminationStartsWithoutAPicture()
    {
        start("test:720x576");
        rightPressNew();
        // The right press on 新建 also grabs. The list of pictures counts the successes of this
        // test: one here, still one with the video stopped, two after the restart, and two after
        // the grab that fails.
        QCOMPARE(find<QListWidget>("截图超级列表框")->count(), 1);
        QVERIFY(!isBlank(canvasPicture()));

        // The video stopped: nothing grabbed, nothing kept.
        rightClick(startStop());
        rightPressNew();
        QVERIFY(isBlank(canvasPicture()));
        // The composite must forget the picture as well as the canvas.
        QVERIFY(m_window->diagnosisPage().pictureBox().composite().latest().isEmpty());
        QCOMPARE(find<QListWidget>("截图超级列表框")->count(), 1);

        // A grab that fails: nothing kept either, and the hint says why.
        clickAt(startStop());
        waitForConnection();
        rightPressNew();
        QVERIFY(!isBlank(canvasPicture()));
        // Closed to writing only after a grab has succeeded, so the folder exists and the next
        // grab fails at the file.
        const UnwritableFolder images(imagesFolder());
        if (!images.holds())
            QSKIP("the images folder cannot be made unwritable here (needs root on ext4)");
        rightPressNew();
        QVERIFY(isBlank(canvasPicture()));
        QCOMPARE(hint(), u"图片未能保存：没有写入权限（%1）。"_s.arg(imagesFolder()));
        QCOMPARE(find<QListWidget>("截图超级列表框")->count(), 2);
    }
};

// Runs the test functions through StoppableTest, so that a lookup that fails in find() ends the
// function before its null result is used.
GUI_TEST_MAIN(TestCapture)
#include "tst_capture.moc"
