#include "GuiTestCase.h"
#include "WindowInput.h"

#include "gui/capture/GrabController.h"
#include "gui/capture/VideoController.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

using namespace Qt::StringLiterals;

// The strip of thumbnails below the video, filled by 采集图像 from the generated test picture:
// one row of pictures, each with the time of its grab.
class TestThumbnailStrip : public GuiTestCase
{
    Q_OBJECT

private:
    QListWidget *strip() const { return control<QListWidget>(*m_window, "截图超级列表框"); }

    QStringList captions() const
    {
        QStringList texts;
        for (int row = 0; row < strip()->count(); ++row)
            texts.append(strip()->item(row)->text());
        return texts;
    }

    // The item, its picture and its caption lie whole inside what the strip shows.
    bool wholeInView(int row) const
    {
        const QRect item = strip()->visualItemRect(strip()->item(row));
        return strip()->viewport()->rect().contains(item);
    }

    void grabAt(QTime time)
    {
        m_window->diagnosisPage().grabber().setClock([time] { return QDateTime(QDate(2018, 6, 16), time); });
        clickAt(control<QPushButton>(*m_window, "采集图像按钮"));
    }

private slots:
    void init()
    {
        GuiTestCase::init();
        qputenv("VELTRANE_VIDEO_SOURCE", "test:720x576");
        start();
        // The first activation of the window starts the video.
        QTRY_VERIFY(m_window->diagnosisPage().video().isVideoOn());
        m_window->unlockPages();
        clickPage(*m_window, MainWindow::Diagnosis);
    }

    void cleanup()
    {
        GuiTestCase::cleanup();
        qputenv("VELTRANE_VIDEO_SOURCE", "none");
    }

    void grabsInTheSameSecondShowTheirTime()
    {
        grabAt(QTime(9, 5, 7));
        grabAt(QTime(9, 5, 7));
        grabAt(QTime(10, 0, 0));
        QCOMPARE(captions(), (QStringList{u" 9-5-7"_s, u" 9-5-7 (2)"_s, u" 10-0-0"_s}));
    }

    void theNewestPictureIsAlwaysInViewWithItsTime()
    {
        for (int second = 1; second <= 8; ++second) {
            grabAt(QTime(9, 5, second));
            const int newest = strip()->count() - 1;
            QVERIFY2(wholeInView(newest), qPrintable(u"after grab %1"_s.arg(second)));
            QVERIFY(!strip()->horizontalScrollBar()->isVisible());
            QVERIFY(!strip()->verticalScrollBar()->isVisible());
        }
        QCOMPARE(strip()->count(), 8);
        QVERIFY(!wholeInView(0));

        // The wheel turns the row back to the first pictures, and forward again.
        WindowInput::wheel(strip()->viewport(), 10);
        QVERIFY(wholeInView(0));
        QVERIFY(!wholeInView(7));
        WindowInput::wheel(strip()->viewport(), -10);
        QVERIFY(wholeInView(7));
    }
};

GUI_TEST_MAIN(TestThumbnailStrip)
#include "tst_thumbnailstrip.moc"
