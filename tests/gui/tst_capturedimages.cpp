/*
 * Drives the captured-image list, the diagnosis canvas and the image viewer with simulated mouse
 * input and checks the result by pixel colour. The set-up writes three one-colour BMP files and
 * adds them to the list, so rows 0, 1 and 2 start as red, green and blue in each test. Tests then
 * drag rows or files onto the canvas, or act through menus and buttons. What was placed is read
 * from the 918 × 358 composite label, and the visible canvas is compared with it. File tests look
 * at the disk as well as at the list.
 */
#include "GuiTestCase.h"
#include "WindowInput.h"

#include "gui/capture/CapturedImageList.h"
#include "gui/capture/PictureBox.h"
#include "gui/capture/PictureViewer.h"
#include "gui/platform/FileDialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace
{

// Reads the label's own pixmap rather than the screen, so the point counts in pixmap pixels, not
// widget coordinates. A point outside the pixmap gives an invalid colour, which equals none of the
// expected ones.
QColor colourAt(const QLabel *canvas, QPoint at)
{
    return canvas->pixmap().toImage().pixelColor(at);
}

// Points of the diagnosis canvas (472 × 184, its middle at x = 236).
const QPoint leftHalf(100, 90);
const QPoint rightHalf(350, 90);
// Points of the composite canvas (918 × 358) in the middle of each half and of the whole.
const QPoint compositeLeft(228, 179);
const QPoint compositeRight(690, 179);
const QPoint compositeMiddle(459, 179);
} // namespace

// The captured-image list and the picture box on the 诊断 page, used with the mouse.
class TestCapturedImages : public GuiTestCase
{
    Q_OBJECT

private:
    // The three controls belong to the window and are looked up again in init() for each test; no
    // pointer may be kept from one test to the next.
    QListWidget *m_list = nullptr;
    QLabel *m_canvas = nullptr;
    QLabel *m_composite = nullptr;
    QStringList m_files;

    QString imagesFolder() const { return m_machine->path(u"desktop/超声检查图片"_s); }

    // Writes a one-colour image, so that a single pixel is enough to tell which file is shown. The
    // name matters too: the list takes its caption from the part after the date. An existing file
    // of the same name is overwritten.
    QString grabbedFile(const QString &name, QColor colour, QSize size = {458, 343})
    {
        QDir().mkpath(imagesFolder());
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = QDir(imagesFolder()).filePath(name);
        image.save(path, "BMP");
        return path;
    }

    // Adds the file to the list as a grab does.
    void grab(const QString &path) { m_window->diagnosisPage().imageList().addPicture(path); }

    // The rectangle is in viewport coordinates, which is why the mouse helpers here are given the
    // list's viewport and not the list. The row must exist, since item() returns null otherwise.
    QPoint itemCentre(int row) const { return m_list->visualItemRect(m_list->item(row)).center(); }

    // The point is in the target's coordinates, while the press uses those of the viewport. A
    // short first move of 6 pixels stays over the list before the pointer goes to the target, and
    // the release is sent to the target as well.
    void dragThumbnail(int row, const QWidget *target, QPoint at)
    {
        QWidget *viewport = m_list->viewport();
        WindowInput::press(viewport, Qt::LeftButton, itemCentre(row));
        WindowInput::move(viewport, itemCentre(row) + QPoint(6, 0));
        WindowInput::move(target, at);
        WindowInput::release(target, Qt::LeftButton, at);
    }

    QColor composite(QPoint at) const { return colourAt(m_composite, at); }

    // The diagnosis canvas shows the composite picture at its own size.
    void verifyBothCanvasesAgree()
    {
        const QImage shown = m_canvas->pixmap().toImage();
        // Ties the shown picture to the area inside the label's frame, so the scaling below works
        // from the real size. A failed check leaves only this method; the calling test runs on.
        QCOMPARE(shown.size(), m_canvas->contentsRect().size());
        const QImage stored = m_composite->pixmap().toImage();
        QCOMPARE(stored.size(), QSize(918, 358));
        // The three middle points fall on images or on background depending on what is placed; (5,
        // 5) checks the corner.
        for (const QPoint at : {compositeLeft, compositeRight, compositeMiddle, QPoint(5, 5)}) {
            // Integer scaling from composite to canvas, rounding down: with a 472 × 184 picture,
            // (690, 179) becomes (690 * 472 / 918, 179 * 184 / 358) = (354, 92).
            const QPoint scaled(at.x() * shown.width() / stored.width(),
                                at.y() * shown.height() / stored.height());
            QCOMPARE(shown.pixelColor(scaled), stored.pixelColor(at));
        }
    }

    void openListMenu(int row)
    {
        // The row is made current first, so its centre is measured after any scrolling that the
        // selection causes.
        m_list->setCurrentRow(row);
        WindowInput::click(m_list->viewport(), Qt::RightButton, itemCentre(row));
        QTRY_VERIFY(m_window->diagnosisPage().imageList().menu()->isVisible());
    }

    QStringList captions() const
    {
        QStringList texts;
        for (int i = 0; i < m_list->count(); ++i)
            texts.append(m_list->item(i)->text());
        return texts;
    }

    // The centre of the 64 × 64 icon is read because a 458 × 343 image is wider than high and may
    // leave margins above and below, but not in the middle.
    QColor thumbnailColour(int row) const
    {
        return m_list->item(row)->icon().pixmap(64, 64).toImage().pixelColor(32, 32);
    }

private slots:
    void init()
    {
        // This slot hides the one in the base class, so the base set-up has to be called here. It
        // comes first because the lines below need the machine's folders and the window.
        GuiTestCase::init();
        startOnPage(MainWindow::Diagnosis);
        m_list = control<QListWidget>(*m_window, "截图超级列表框");
        m_canvas = control<QLabel>(*m_window, "诊断画板");
        m_composite = control<QLabel>(*m_window, "模拟诊断画板");
        // The order fixes the rows the tests rely on: 0 red, 1 green, 2 blue.
        m_files = {grabbedFile(u"2018-6-16 9-5-7.bmp"_s, Qt::red),
                   grabbedFile(u"2018-6-16 9-5-8.bmp"_s, Qt::green),
                   grabbedFile(u"2018-6-16 10-0-0.bmp"_s, Qt::blue)};
        for (const QString &file : m_files)
            grab(file);
    }

    void thumbnailsWithTheirTimes()
    {
        // A caption is the file name without date and suffix, and it keeps the space: "2018-6-16
        // 9-5-7.bmp" gives " 9-5-7". Rows stay in the order of adding.
        QCOMPARE(captions(), (QStringList{u" 9-5-7"_s, u" 9-5-8"_s, u" 10-0-0"_s}));
        QCOMPARE(m_list->iconSize(), QSize(64, 64));
        QCOMPARE(thumbnailColour(0), QColor(Qt::red));
        QCOMPARE(thumbnailColour(2), QColor(Qt::blue));
        // Adding pictures selects none of them; only the click below makes a row current.
        QCOMPARE(m_window->diagnosisPage().imageList().currentIndex(), -1);

        WindowInput::click(m_list->viewport(), Qt::LeftButton, itemCentre(1));
        QCOMPARE(m_window->diagnosisPage().imageList().currentIndex(), 1);
        QCOMPARE(control<QLabel>(*m_window, "提示透明标签")->text(),
                 u"图片列表中的图片可以直接拖放到诊断图片框中。双击图片列表框中某图片，可展开浏览该图片。"_s);
    }

    void placingThroughTheMouse()
    {
        dragThumbnail(0, m_canvas, leftHalf);
        QCOMPARE(composite(compositeMiddle), QColor(Qt::red));
        // A lone image stands in the middle whichever half it was dropped on. At 458 pixels wide
        // it leaves (918 - 458) / 2 = 230 pixels on each side, so x = 100 is background.
        QCOMPARE(composite(QPoint(100, 179)), QColor(Qt::white));
        verifyBothCanvasesAgree();

        // The second, dropped on the right half, stands on the right.
        dragThumbnail(1, m_canvas, rightHalf);
        QCOMPARE(composite(compositeLeft), QColor(Qt::red));
        QCOMPARE(composite(compositeRight), QColor(Qt::green));
        verifyBothCanvasesAgree();

        // The third, dropped on the left half, stands on the left and pushes the red one out.
        dragThumbnail(2, m_canvas, leftHalf);
        // Two images fit at most. The new one takes the half it was dropped on, the previous
        // latest (green) takes the other, and the one before that drops out.
        QCOMPARE(composite(compositeLeft), QColor(Qt::blue));
        QCOMPARE(composite(compositeRight), QColor(Qt::green));
        verifyBothCanvasesAgree();

        // A double click on the half of the earlier image removes it.
        WindowInput::doubleClick(m_canvas, rightHalf);
        QCOMPARE(composite(compositeMiddle), QColor(Qt::blue));
        // With green gone, blue moves from the left half back to the middle, which leaves x = 800
        // white.
        QCOMPARE(composite(QPoint(800, 179)), QColor(Qt::white));
        verifyBothCanvasesAgree();

        // Blue is now the previous latest, so it gives way to the right when green lands on the
        // left.
        dragThumbnail(1, m_canvas, leftHalf);
        QCOMPARE(composite(compositeLeft), QColor(Qt::green));
        QCOMPARE(composite(compositeRight), QColor(Qt::blue));
        // A double click on the half of the latest image removes it.
        WindowInput::doubleClick(m_canvas, leftHalf);
        QCOMPARE(composite(compositeMiddle), QColor(Qt::blue));

        // A double click on a lone image removes the picture.
        WindowInput::doubleClick(m_canvas, leftHalf);
        QCOMPARE(composite(compositeMiddle), QColor(Qt::white));
        verifyBothCanvasesAgree();
    }

    void clearThePictureFromItsMenu()
    {
        dragThumbnail(0, m_canvas, leftHalf);
        dragThumbnail(1, m_canvas, rightHalf);
        // Only a press is sent, without a release, so the menu has to open on the press itself.
        WindowInput::press(m_canvas, Qt::RightButton, leftHalf);
        QMenu *menu = m_window->diagnosisPage().pictureBox().menu();
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(menu->objectName(), u"图片框右键"_s);
        WindowInput::chooseMenuItem(menu, u"清空图片"_s);
        QCOMPARE(composite(compositeLeft), QColor(Qt::white));
        QCOMPARE(composite(compositeRight), QColor(Qt::white));
        // White pixels alone would not show that the stored images are gone too, so the model
        // behind the picture is asked as well.
        QVERIFY(m_window->diagnosisPage().pictureBox().composite().latest().isEmpty());
        verifyBothCanvasesAgree();
    }

    void dropZoneReachesBelowTheCanvas()
    {
        // The zone ends 200 pixels below the canvas's top, 16 below its bottom edge.
        dragThumbnail(0, m_canvas, QPoint(100, 200));
        QCOMPARE(composite(compositeMiddle), QColor(Qt::red));
        dragThumbnail(1, m_canvas, QPoint(100, 201));
        QCOMPARE(composite(compositeMiddle), QColor(Qt::red));
        // Released over the list itself or elsewhere on the page: nothing changes.
        dragThumbnail(1, m_list->viewport(), itemCentre(2));
        dragThumbnail(2, control<QWidget>(*m_window, "超声所见编辑框"), QPoint(20, 100));
        QCOMPARE(composite(compositeMiddle), QColor(Qt::red));
        // Red in the middle does not by itself rule out a second image, so the empty earlier entry
        // confirms that none of the later drags placed one.
        QCOMPARE(m_window->diagnosisPage().pictureBox().composite().earlier(), QByteArray());
    }

    void filesDroppedFromTheDesktop()
    {
        // A file that was never in the list, in another format and size, must be accepted like a
        // grabbed one. The desktop folder exists by now, as init() created the images folder
        // inside it.
        const QString outside = m_machine->path(u"desktop/外来.png"_s);
        QImage yellow(200, 100, QImage::Format_RGB32);
        yellow.fill(Qt::yellow);
        QVERIFY(yellow.save(outside));

        WindowInput::dropFiles(m_canvas, {outside}, leftHalf);
        QCOMPARE(composite(compositeMiddle), QColor(Qt::yellow));
        // These two drops find the border between the halves: x = 237 counts as right, x = 236
        // still as left. The second puts blue on the left, moves green to the right and pushes
        // yellow out.
        WindowInput::dropFiles(m_canvas, {m_files.at(1)}, QPoint(237, 90));
        QCOMPARE(composite(compositeLeft), QColor(Qt::yellow));
        QCOMPARE(composite(compositeRight), QColor(Qt::green));
        WindowInput::dropFiles(m_canvas, {m_files.at(2)}, QPoint(236, 90));
        QCOMPARE(composite(compositeLeft), QColor(Qt::blue));
        QCOMPARE(composite(compositeRight), QColor(Qt::green));
        verifyBothCanvasesAgree();
        // Dropping does not add to the list.
        QCOMPARE(m_list->count(), 3);
    }

    void removeEntriesFromTheMenu()
    {
        openListMenu(1);
        QCOMPARE(m_window->diagnosisPage().imageList().menu()->objectName(), u"图片列表右键"_s);
        WindowInput::chooseMenuItem(m_window->diagnosisPage().imageList().menu(), u"删此项不删文件"_s);
        QCOMPARE(captions(), (QStringList{u" 9-5-7"_s, u" 10-0-0"_s}));
        // Captions and icons are checked separately, since both have to move up together when row
        // 1 goes.
        QCOMPARE(thumbnailColour(0), QColor(Qt::red));
        QCOMPARE(thumbnailColour(1), QColor(Qt::blue));
        QCOMPARE(m_window->diagnosisPage().imageList().paths(), (QStringList{m_files.at(0), m_files.at(2)}));
        QVERIFY(QFile::exists(m_files.at(1)));

        openListMenu(0);
        WindowInput::chooseMenuItem(m_window->diagnosisPage().imageList().menu(), u"删此项且删文件"_s);
        QCOMPARE(captions(), QStringList{u" 10-0-0"_s});
        QCOMPARE(thumbnailColour(0), QColor(Qt::blue));
        QVERIFY(!QFile::exists(m_files.at(0)));

        // A file already gone is removed from the list all the same.
        QVERIFY(QFile::remove(m_files.at(2)));
        openListMenu(0);
        WindowInput::chooseMenuItem(m_window->diagnosisPage().imageList().menu(), u"删此项且删文件"_s);
        QCOMPARE(m_list->count(), 0);
    }

    void rightClickBesideTheItemsOpensNoMenu()
    {
        WindowInput::click(m_list->viewport(), Qt::RightButton, QPoint(m_list->viewport()->width() - 3, 3));
        // A menu that must not appear cannot be polled for, as the check would pass at once. The
        // wait gives a wrongly opened one time to show.
        QTest::qWait(20);
        QVERIFY(!m_window->diagnosisPage().imageList().menu()->isVisible());
    }

    void clearKeepsOrDeletesTheFiles()
    {
        // An unlisted file in the same folder, to show that clearing deletes the listed files and
        // not the folder's contents.
        QFile note(QDir(imagesFolder()).filePath(u"说明.txt"_s));
        QVERIFY(note.open(QIODevice::WriteOnly));
        note.close();
        clickAt(control<QPushButton>(*m_window, "清空不删除按钮"));
        QCOMPARE(m_list->count(), 0);
        QVERIFY(m_window->diagnosisPage().imageList().paths().isEmpty());
        for (const QString &file : std::as_const(m_files))
            QVERIFY(QFile::exists(file));

        // Listed twice, as two grabs in one second would list it.
        for (const QString &file : {m_files.at(0), m_files.at(0), m_files.at(1)})
            grab(file);
        clickAt(control<QPushButton>(*m_window, "清空且删除按钮"));
        QCOMPARE(m_list->count(), 0);
        QVERIFY(!QFile::exists(m_files.at(0)));
        QVERIFY(!QFile::exists(m_files.at(1)));
        QVERIFY(QFile::exists(m_files.at(2)));
        QVERIFY(note.exists());
        // New grabs start a fresh list.
        grab(m_files.at(2));
        QCOMPARE(captions(), QStringList{u" 10-0-0"_s});
        // A blue first thumbnail shows that the icons were cleared along with the captions; a
        // leftover would be red.
        QCOMPARE(thumbnailColour(0), QColor(Qt::blue));
    }

    void viewerShowsTheImageAtItsSize()
    {
        grab(grabbedFile(u"2018-6-16 11-0-0.bmp"_s, Qt::cyan, {300, 200}));
        WindowInput::doubleClick(m_list->viewport(), itemCentre(3));
        QWidget *viewer = m_window->diagnosisPage().imageList().viewer();
        QVERIFY(viewer);
        QTRY_VERIFY(viewer->isVisible());
        QCOMPARE(viewer->objectName(), u"图片"_s);
        QCOMPARE(viewer->windowTitle(), u"图片"_s);
        // The window is as wide as the image and 31 pixels higher, for the strip above the
        // picture: 200 + 31 = 231.
        QCOMPARE(viewer->size(), QSize(300, 231));
        QCOMPARE(viewer->pos(), QPoint(0, 0));
        auto *picture = control<QLabel>(*viewer, "查看图片框");
        QCOMPARE(picture->geometry(), QRect(0, 31, 300, 200));
        QCOMPARE(picture->pixmap().toImage().pixelColor(150, 100), QColor(Qt::cyan));
        QCOMPARE(control<QLabel>(*viewer, "标签1")->text(), u"查看图片"_s);
        auto *close = control<QToolButton>(*viewer, "图形按钮1");
        // The button keeps 4 pixels from the right edge: 300 - 22 - 4 = 274. For the 458-pixel
        // image below, the same sum gives 432.
        QCOMPARE(close->geometry().left(), 274);
        QCOMPARE(close->size(), QSize(22, 22));

        // From the menu, the same viewer takes the other image's size.
        openListMenu(0);
        WindowInput::chooseMenuItem(m_window->diagnosisPage().imageList().menu(), u"查看图片"_s);
        QCOMPARE(m_window->diagnosisPage().imageList().viewer(), viewer);
        QCOMPARE(viewer->size(), QSize(458, 374));
        QCOMPARE(close->geometry().left(), 432);

        // The click goes to the native window, while geometry() is relative to the button's
        // parent; the two agree as long as the button sits directly in the viewer. Closing makes
        // viewer() return null, so the pointers taken above are not used afterwards.
        QTest::mouseClick(close->window()->windowHandle(), Qt::LeftButton, {}, close->geometry().center());
        QTRY_VERIFY(!m_window->diagnosisPage().imageList().viewer());
    }

    void openWithStartsTheProgramWithTheFileAsOneArgument()
    {
        // A file name a shell would take apart.
        const QString awkward = grabbedFile(u"2018-6-16 12-0-0 $(touch 坏) \"引号\" ;x.bmp"_s, Qt::magenta);
        grab(awkward);
        const QString record = m_machine->path(u"arguments.txt"_s);
        const QString program = m_machine->path(u"show-arguments"_s);
        QFile script(program);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The script records how many arguments it got and the first of them. Only %1 is filled in
        // by arg(); the %s is left for the shell's printf.
        script.write(u"#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '%1'\n"_s.arg(record).toUtf8());
        script.close();
        // Without the execute permission the script could not be started as a program.
        script.setPermissions(script.permissions() | QFile::ExeOwner);

        // With no file name chosen, nothing may be started. The wait below gives a program started
        // by mistake time to write its record.
        FileDialog::setNextFileName(QString());
        openListMenu(3);
        WindowInput::chooseMenuItem(m_window->diagnosisPage().imageList().menu(), u"打开方式"_s);
        QTest::qWait(100);
        QVERIFY(!QFile::exists(record));

        FileDialog::setNextFileName(program);
        openListMenu(3);
        WindowInput::chooseMenuItem(m_window->diagnosisPage().imageList().menu(), u"打开方式"_s);
        // Returns an empty string until the record can be opened, so the comparison below keeps
        // polling while the separate process is still starting or writing.
        const auto written = [record] {
            QFile file(record);
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        };
        // A count of 1 together with the whole path shows that the name arrived unsplit and
        // unchanged.
        QTRY_COMPARE(written(), u"1\n"_s + awkward + u"\n"_s);
        // An expanded touch would leave its file in the working directory of the process, so both
        // the images folder and the test's own directory are checked.
        QVERIFY(!QFile::exists(QDir(imagesFolder()).filePath(u"坏"_s)));
        QVERIFY(!QFile::exists(u"坏"_s));
    }
};

// The class with Q_OBJECT is defined in a source file, so the moc output has to be included below,
// after the class.
GUI_TEST_MAIN(TestCapturedImages)
#include "tst_capturedimages.moc"
