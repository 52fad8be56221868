#include "GuiTestCase.h"
#include "WindowInput.h"

#include "core/platform/VideoPipeline.h"
#include "core/settings/Settings.h"
#include "gui/capture/CaptureRegionController.h"
#include "gui/capture/GrabController.h"
#include "gui/capture/VideoController.h"
#include "gui/platform/MessageBox.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace
{
const QString grabHint = u"如果对所采集的图像位置不满意，可点击<采集区域>按钮重新设置。"_s;
const QString settingHint =
    u"拖动蓝条可设置采集区域（即4根蓝条包围的区域），设置完毕点击<确认设置>按钮将蓝条隐藏。"_s;
const QDateTime grabTime(QDate(2018, 6, 16), QTime(9, 5, 7));
} // namespace

// The video group, the way of taking pictures, the capture region bars and grabbing, with the
// generated test picture in place of a capture card.
class TestCapture : public GuiTestCase
{
    Q_OBJECT

private:
    void start(const QByteArray &source, const QString &settings = QString())
    {
        qputenv("VELTRANE_VIDEO_SOURCE", source);
        GuiTestCase::start(settings);
        m_window->diagnosisPage().grabber().setClock([] { return grabTime; });
        // The first activation of the window starts the video.
        m_window->activateWindow();
        QTRY_VERIFY(m_window->diagnosisPage().video().isVideoOn() || !panel()->isHidden());
        m_window->unlockPages();
        clickPage(*m_window, MainWindow::Diagnosis);
    }

    template <class Control> Control *find(const char *name) const
    {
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
        return {find<QPushButton>("视频设备按钮"), find<QPushButton>("视频格式按钮"),
                find<QPushButton>("采集图像按钮"), find<QPushButton>("采集区域按钮")};
    }
    QSize canvas(const char *name) const { return find<QLabel>(name)->size(); }
    QString imagesFolder() const { return m_machine->path(u"desktop/超声检查图片"_s); }
    QStringList grabbedFiles() const
    {
        return QDir(imagesFolder()).entryList({u"*.bmp"_s}, QDir::Files, QDir::Name);
    }

    // Shown on the 诊断 page, whichever page is current.
    static bool shown(const QWidget *control) { return !control->isHidden(); }

    void verifyVideoOn() const
    {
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
        WindowInput::press(button, Qt::RightButton);
        WindowInput::release(button, Qt::RightButton);
    }

    bool menuChecked(const QString &item) const
    {
        for (QAction *action : find<QMenu>("采集方式右键")->actions())
            if (action->text() == item)
                return action->isChecked();
        return false;
    }

    void verifyMode(bool videoBox) const
    {
        QCOMPARE(find<QRadioButton>("视频框取图单选框")->isChecked(), videoBox);
        QCOMPARE(find<QRadioButton>("采集卡取图单选框")->isChecked(), !videoBox);
        QCOMPARE(menuChecked(u"通过视频框取图"_s), videoBox);
        QCOMPARE(menuChecked(u"通过采集卡取图"_s), !videoBox);
        QCOMPARE(m_window->settings().text(Keys::captureMode), videoBox ? u"1"_s : QString());
    }

    void verifyCanvases(QSize raw, QSize grab, QSize cell, QSize composite) const
    {
        QCOMPARE(canvas("设备原始图片画板"), raw);
        QCOMPARE(canvas("截图画板"), grab);
        QCOMPARE(canvas("合并图片画板"), cell);
        QCOMPARE(canvas("模拟诊断画板"), composite);
    }

    QImage temporaryPicture() const { return QImage(m_machine->path(u"run/临时图片.bmp"_s)); }

private slots:
    void cleanup()
    {
        GuiTestCase::cleanup();
        qputenv("VELTRANE_VIDEO_SOURCE", "none");
    }

    void withoutADeviceThePanelShowsItsReasons()
    {
        start("none");
        verifyVideoOff();
        QCOMPARE(panel()->text(), u"      无法连接视频设备哦"_s);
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
        QVERIFY(!QDir(imagesFolder()).exists());
    }

    void startStopAndRetry()
    {
        start("none");
        verifyVideoOff();

        // The device is plugged in; 启动/停止 tries again and finds it.
        qputenv("VELTRANE_VIDEO_SOURCE", "test:720x576");
        clickAt(startStop());
        verifyVideoOn();
        QTRY_COMPARE(videoArea()->pixmap().size(), QSize(458, 343));

        rightClick(startStop());
        QCOMPARE(group()->title(), u"视频已停止"_s);
        QVERIFY(shown(videoArea()));
        QVERIFY(!shown(panel()));
        for (QPushButton *button : captureButtons())
            QVERIFY(!shown(button));
        QVERIFY(!m_window->diagnosisPage().video().pipeline().isOpen());
        QVERIFY(m_window->diagnosisPage().grabber().grab().isEmpty());

        clickAt(startStop());
        verifyVideoOn();

        // Closing the window lets the device go.
        m_window->close();
        QVERIFY(!m_window->diagnosisPage().video().pipeline().isOpen());
    }

    void captureCardFramesSetTheGrabSizes_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QSize>("cell");
        QTest::addColumn<QSize>("composite");
        QTest::newRow("720x576") << QByteArray("test:720x576") << QSize(735, 576) << QSize(1477, 576);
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
        const QSize frame = QImageReader(m_machine->path(u"run/临时图片.bmp"_s)).size();
        QCOMPARE(frame.width(), source == "test:720x576" ? 720 : 1920);
        verifyCanvases(frame, frame, cell, composite);
    }

    void theModeFromRadioButtonsAndMenu()
    {
        start("test:720x576");
        clickPage(*m_window, MainWindow::Setup);
        clickAt(find<QRadioButton>("视频框取图单选框"));
        verifyMode(true);
        verifyCanvases({458, 343}, {458, 343}, {457, 358}, {918, 358});
        QVERIFY(m_machine->readSettings().contains(u"cjfs=1\r\n"_s));

        clickAt(find<QRadioButton>("采集卡取图单选框"));
        verifyMode(false);
        verifyCanvases({720, 576}, {720, 576}, {735, 576}, {1477, 576});

        // The menu pops up where the right button is released on 采集图像.
        clickPage(*m_window, MainWindow::Diagnosis);
        auto *menu = find<QMenu>("采集方式右键");
        WindowInput::press(find<QPushButton>("采集图像按钮"), Qt::RightButton);
        QVERIFY(!menu->isVisible());
        WindowInput::release(find<QPushButton>("采集图像按钮"), Qt::RightButton);
        QVERIFY(menu->isVisible());
        trigger("采集方式右键", u"通过视频框取图"_s);
        verifyMode(true);
        verifyCanvases({458, 343}, {458, 343}, {457, 358}, {918, 358});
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
        whenDialogOpens([](QDialog &dialog) {
            auto *sizes = dialog.findChild<QComboBox *>(u"图像大小组合框"_s);
            QCOMPARE(sizes->currentText(), u"720 × 576"_s);
            // Formats in words: what they come from or what they give.
            QCOMPARE(dialog.findChild<QComboBox *>(u"像素格式组合框"_s)->currentText(),
                     u"BGRx (未压缩彩色)"_s);
            sizes->setCurrentIndex(sizes->findText(u"1920 × 1080"_s));
            auto *formats = dialog.findChild<QComboBox *>(u"像素格式组合框"_s);
            QCOMPARE(formats->itemText(formats->findText(u"YUY2"_s, Qt::MatchStartsWith)),
                     u"YUY2 (常见采集卡)"_s);
            formats->setCurrentIndex(formats->findText(u"I420 (色彩分辨率减半)"_s));
            auto *rates = dialog.findChild<QComboBox *>(u"帧率组合框"_s);
            QCOMPARE(rates->count(), 2);
            rates->setCurrentIndex(1);
            clickAt(dialog.findChild<QPushButton *>(u"确定按钮"_s));
        });
        clickAt(find<QPushButton>("视频格式按钮"));
        verifyVideoOn();
        QCOMPARE(m_window->diagnosisPage().video().pipeline().currentFrame().size(), QSize(1920, 1080));
        verifyCanvases({1920, 1080}, {1920, 1080}, {1919, 1503}, {3855, 1503});

        // Cancelled, nothing changes; the dialog shows the format in use.
        whenDialogOpens([](QDialog &dialog) {
            QCOMPARE(dialog.findChild<QComboBox *>(u"图像大小组合框"_s)->currentText(), u"1920 × 1080"_s);
            QCOMPARE(dialog.findChild<QComboBox *>(u"像素格式组合框"_s)->currentText(),
                     u"I420 (色彩分辨率减半)"_s);
            QCOMPARE(dialog.findChild<QComboBox *>(u"帧率组合框"_s)->currentText(), u"30 帧/秒"_s);
            auto *sizes = dialog.findChild<QComboBox *>(u"图像大小组合框"_s);
            sizes->setCurrentIndex(sizes->findText(u"640 × 480"_s));
            clickAt(dialog.findChild<QPushButton *>(u"取消按钮"_s));
        });
        clickAt(find<QPushButton>("视频格式按钮"));
        QCOMPARE(canvas("设备原始图片画板"), QSize(1920, 1080));
    }

    void theSourceDialogChoosesAnInput()
    {
        start("test:720x576;test:1920x1080");
        QCOMPARE(canvas("设备原始图片画板"), QSize(720, 576));
        whenDialogOpens([](QDialog &dialog) {
            auto *inputs = dialog.findChild<QListWidget *>(u"视频输入列表框"_s);
            QCOMPARE(inputs->count(), 2);
            QCOMPARE(inputs->currentRow(), 0);
            clickAt(inputs->viewport(), Qt::LeftButton, inputs->visualItemRect(inputs->item(1)).center());
            clickAt(dialog.findChild<QPushButton *>(u"确定按钮"_s));
        });
        clickAt(find<QPushButton>("视频设备按钮"));
        verifyVideoOn();
        verifyCanvases({1920, 1080}, {1920, 1080}, {1919, 1503}, {3855, 1503});

        // A stop and a start keep the chosen input.
        rightClick(startStop());
        clickAt(startStop());
        QCOMPARE(m_window->diagnosisPage().video().pipeline().currentFrame().size(), QSize(1920, 1080));
    }

    void regionModeNeedsTheVideo()
    {
        start("none");
        // The button is hidden with the video off; a click that reaches it anyway is refused.
        m_window->diagnosisPage().captureRegion().toggleSettingMode();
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
        QTest::newRow("left, until 15 wide")
            << u"左标签"_s << QPoint(900, 0) << u"jtqzb=443|jtqkd=15|jtqdb=0|jtqgd=343"_s << QPoint(449, 22)
            << QSize(23, 576);
        QTest::newRow("left, beyond the area")
            << u"左标签"_s << QPoint(-300, 0) << u"jtqzb=0|jtqkd=458|jtqdb=0|jtqgd=343"_s << QPoint(6, 22)
            << QSize(720, 576);
        QTest::newRow("top, down") << u"上标签"_s << QPoint(-20, 43)
                                   << u"jtqzb=0|jtqkd=458|jtqdb=43|jtqgd=300"_s << QPoint(0, 80)
                                   << QSize(720, 503);
        QTest::newRow("right, out of the area")
            << u"右标签"_s << QPoint(250, 0) << u"jtqzb=0|jtqkd=458|jtqdb=0|jtqgd=343"_s << QPoint(469, 22)
            << QSize(720, 576);
        QTest::newRow("right, inward")
            << u"右标签"_s << QPoint(-229, 0) << u"jtqzb=0|jtqkd=229|jtqdb=0|jtqgd=343"_s << QPoint(240, 22)
            << QSize(360, 576);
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
        const QPoint pressed = dragged->mapToGlobal(dragged->rect().center());
        WindowInput::press(dragged, Qt::LeftButton, dragged->mapFromGlobal(pressed));
        QVERIFY(m_window->diagnosisPage().captureRegion().isDragging());
        // The bar holds the pointer: it follows the mouse wherever it goes, even off the window.
        WindowInput::move(dragged, dragged->mapFromGlobal(pressed + moveBy / 2));
        WindowInput::move(dragged, dragged->mapFromGlobal(pressed + moveBy));
        WindowInput::release(dragged, Qt::LeftButton, dragged->mapFromGlobal(pressed + moveBy));
        QVERIFY(!m_window->diagnosisPage().captureRegion().isDragging());
        QCOMPARE(QWidget::mouseGrabber(), nullptr);

        QCOMPARE(dragged->pos(), barAt);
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
        const QString first = m_window->diagnosisPage().grabber().grab();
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
        QTest::qWait(100);
        QVERIFY(grabbed.isEmpty());

        m_window->unlockPages();
        clickPage(*m_window, MainWindow::Records);
        m_window->diagnosisPage().grabber().grabFromHotkey();
        QCOMPARE(pages->currentIndex(), int(MainWindow::Diagnosis));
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
};

GUI_TEST_MAIN(TestCapture)
#include "tst_capture.moc"
