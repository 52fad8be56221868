#include "core/platform/VideoInputs.h"
#include "core/platform/VideoPipeline.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <gst/gst.h>

#include <atomic>

using namespace Qt::StringLiterals;

namespace
{

const QSize previewSize(458, 343);

// The test picture is the SMPTE colour bars: a light grey or white bar on the left, then a yellow one;
// enough to tell a picture from an empty or garbled one.
void looksLikeColourBars(const QImage &frame)
{
    QVERIFY(!frame.isNull());
    const QColor firstBar = frame.pixelColor(frame.width() / 20, frame.height() / 4);
    QVERIFY2(firstBar.red() > 150 && qAbs(firstBar.red() - firstBar.green()) < 12 &&
                 qAbs(firstBar.red() - firstBar.blue()) < 12,
             qPrintable(firstBar.name()));
    const QColor secondBar = frame.pixelColor(frame.width() * 3 / 14, frame.height() / 4); // yellow
    QVERIFY2(secondBar.red() > 150 && secondBar.green() > 150 && secondBar.blue() < 40,
             qPrintable(secondBar.name()));
}

} // namespace

// The live video path without a device: the test picture generator through the same pipeline
// that a capture card feeds.
class TestVideoPipeline : public QObject
{
    Q_OBJECT

private slots:
    void descriptions_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QList<QSize>>("sizes");
        QTest::newRow("none") << u"none"_s << QList<QSize>{};
        QTest::newRow("one test input") << u"test:720x576"_s << QList<QSize>{{720, 576}};
        QTest::newRow("two test inputs")
            << u"test:720x576;test:1920x1080"_s << QList<QSize>{{720, 576}, {1920, 1080}};
        QTest::newRow("nonsense") << u"test:axb;camera"_s << QList<QSize>{};
        QTest::newRow("empty size") << u"test:0x576"_s << QList<QSize>{};
        QTest::newRow("a capture card's format, interlaced")
            << u"test:720x576,UYVY,interlaced"_s << QList<QSize>{{720, 576}};
        QTest::newRow("slow to start, then stopping")
            << u"test:720x576,starts=100,stops=800;test:640x480"_s << QList<QSize>{{720, 576}, {640, 480}};
        QTest::newRow("an option not understood") << u"test:720x576,stops=soon"_s << QList<QSize>{};
        QTest::newRow("two formats") << u"test:720x576,YUY2,UYVY"_s << QList<QSize>{};
    }

    void descriptions()
    {
        QFETCH(QString, description);
        QFETCH(QList<QSize>, sizes);
        const QList<VideoInput> inputs = VideoInputs::fromDescription(description);
        QCOMPARE(inputs.size(), sizes.size());
        for (int i = 0; i < inputs.size(); ++i) {
            QCOMPARE(inputs[i].modes.value(inputs[i].defaultMode).size, sizes[i]);
            QVERIFY(inputs[i].createSource);
        }
    }

    void framesAtTheInputsOwnSize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("pixelFormat");
        QTest::newRow("720x576 BGRx") << QSize(720, 576) << u"BGRx"_s;
        QTest::newRow("720x576 YUY2") << QSize(720, 576) << u"YUY2"_s;
        QTest::newRow("1920x1080 I420") << QSize(1920, 1080) << u"I420"_s;
        QTest::newRow("1920x1080 BGRx") << QSize(1920, 1080) << u"BGRx"_s;
    }

    void framesAtTheInputsOwnSize()
    {
        QFETCH(QSize, size);
        QFETCH(QString, pixelFormat);
        VideoPipeline pipeline(previewSize);
        QSignalSpy previews(&pipeline, &VideoPipeline::previewChanged);
        QVERIFY(pipeline.currentFrame().isNull());

        QVERIFY(pipeline.open(VideoInputs::testInput(QSize(640, 480)), VideoMode{size, pixelFormat, 25, 1}));
        QVERIFY(pipeline.isOpen());
        QVERIFY(pipeline.waitForFrame(3000));
        const QImage frame = pipeline.currentFrame();
        QCOMPARE(frame.size(), size);
        QCOMPARE(frame.format(), QImage::Format_RGB32);
        looksLikeColourBars(frame);

        QVERIFY(previews.wait(3000));
        const QImage preview = previews.last().at(0).value<QImage>();
        QCOMPARE(preview.size(), previewSize);
        looksLikeColourBars(preview);
        QCOMPARE(pipeline.currentPreview().size(), previewSize);

        pipeline.close();
        QVERIFY(!pipeline.isOpen());
        QVERIFY(pipeline.currentFrame().isNull());
        QVERIFY(pipeline.currentPreview().isNull());
    }

    void theDefaultModeIsTheInputsFirst()
    {
        VideoPipeline pipeline(previewSize);
        QVERIFY(pipeline.open(VideoInputs::testInput(QSize(1920, 1080))));
        QCOMPARE(pipeline.currentFrame().size(), QSize(1920, 1080));
        // Opening again, in another mode, replaces the running pipeline.
        QVERIFY(pipeline.open(VideoInputs::testInput(QSize(1920, 1080)),
                              VideoMode{{720, 576}, u"YUY2"_s, 30, 1}));
        QCOMPARE(pipeline.currentFrame().size(), QSize(720, 576));
    }

    void inputsThatCannotPlay()
    {
        VideoPipeline pipeline(previewSize);
        QVERIFY(!pipeline.open(VideoInput{}));
        VideoInput noElement = VideoInputs::testInput(QSize(720, 576));
        noElement.createSource = [] { return nullptr; };
        QVERIFY(!pipeline.open(noElement));
        // A format the source refuses fails the connection and leaves nothing running.
        QVERIFY(
            !pipeline.open(VideoInputs::testInput(QSize(720, 576)), VideoMode{{720, 576}, u"NOPE"_s, 25, 1}));
        QVERIFY(!pipeline.isOpen());
        QVERIFY(pipeline.currentFrame().isNull());
    }

    // Analogue PAL and NTSC capture cards label their frames interleaved; the frame taken for a
    // grab is whole, in the card's own size, for every format such cards send.
    void interlacedFrames_data()
    {
        QTest::addColumn<QString>("description");
        QTest::newRow("YUY2") << u"test:720x576,YUY2,interlaced"_s;
        QTest::newRow("UYVY") << u"test:720x576,UYVY,interlaced"_s;
        QTest::newRow("I420") << u"test:720x576,I420,interlaced"_s;
    }

    void interlacedFrames()
    {
        QFETCH(QString, description);
        const QList<VideoInput> inputs = VideoInputs::fromDescription(description);
        QCOMPARE(inputs.size(), 1);
        VideoPipeline pipeline(previewSize);
        QVERIFY(pipeline.open(inputs.first()));
        const QImage frame = pipeline.liveFrame();
        QCOMPARE(frame.size(), QSize(720, 576));
        looksLikeColourBars(frame);
        looksLikeColourBars(pipeline.livePreview());
    }

    // An input that simply stops sending, without an error or the end of its stream, is found
    // out within about half a second: closed, announced, and its last frame no longer given.
    void anInputThatStopsSendingIsFoundOut()
    {
        VideoPipeline pipeline(previewSize);
        QSignalSpy lost(&pipeline, &VideoPipeline::inputLost);
        QVERIFY(pipeline.open(VideoInputs::fromDescription(u"test:720x576,stops=600"_s).first()));
        QVERIFY(!pipeline.liveFrame().isNull());
        QVERIFY(lost.wait(3000));
        QVERIFY(!pipeline.isOpen());
        QVERIFY(pipeline.liveFrame().isNull());
        QVERIFY(pipeline.livePreview().isNull());
        QCOMPARE(lost.size(), 1);
    }

    // A grab asks between two looks of the watch: the input is checked then and there.
    void aStalledInputIsFoundOutWhenAFrameIsAskedFor()
    {
        VideoPipeline pipeline(previewSize);
        QSignalSpy lost(&pipeline, &VideoPipeline::inputLost);
        QVERIFY(pipeline.open(VideoInputs::fromDescription(u"test:720x576,stops=300"_s).first()));
        QTest::qSleep(1200); // no event is handled meanwhile, so the watch has not looked
        QVERIFY(lost.isEmpty());
        QVERIFY(pipeline.liveFrame().isNull());
        QCOMPARE(lost.size(), 1);
        QVERIFY(!pipeline.isOpen());
    }

    void theEndOfTheStreamIsFoundOutWhenAFrameIsAskedFor()
    {
        // One picture a second, so only the end of the stream can tell that it is over.
        VideoInput ending = VideoInputs::testInput(QSize(720, 576));
        const auto makeSource = ending.createSource;
        ending.createSource = [makeSource] {
            GstElement *source = makeSource();
            g_object_set(source, "num-buffers", 1, nullptr);
            return source;
        };
        VideoPipeline pipeline(previewSize);
        QSignalSpy lost(&pipeline, &VideoPipeline::inputLost);
        QVERIFY(pipeline.open(ending, VideoMode{{720, 576}, u"BGRx"_s, 1, 1}));
        QTest::qSleep(500);
        QVERIFY(pipeline.liveFrame().isNull());
        QCOMPARE(lost.size(), 1);
    }

    // Connecting happens on a worker thread; only the latest of several attempts counts.
    void openingInTheBackground()
    {
        VideoPipeline pipeline(previewSize);
        QSignalSpy opened(&pipeline, &VideoPipeline::opened);
        const auto inputs = [] {
            return VideoInputs::fromDescription(u"test:720x576;test:640x480,starts=300"_s);
        };
        pipeline.openInBackground(inputs, 0, std::nullopt);
        QVERIFY(pipeline.isOpening());
        pipeline.openInBackground(inputs, 1, std::nullopt);
        QVERIFY(opened.wait(8000));
        QTest::qWait(500);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.at(0).at(0).value<QList<VideoInput>>().size(), 2);
        QCOMPARE(opened.at(0).at(1).toBool(), true);
        QVERIFY(!pipeline.isOpening());
        QCOMPARE(pipeline.currentFrame().size(), QSize(640, 480));

        // An input that cannot play, and an index past the list, which takes the first input.
        pipeline.openInBackground([] { return QList<VideoInput>{VideoInput{}}; }, 3, std::nullopt);
        QVERIFY(opened.wait(8000));
        QCOMPARE(opened.at(1).at(1).toBool(), false);
        QVERIFY(!pipeline.isOpen());

        // A close abandons a connection under way.
        pipeline.openInBackground(inputs, 0, std::nullopt);
        pipeline.close();
        QTest::qWait(1500);
        QCOMPARE(opened.size(), 2);
        QVERIFY(!pipeline.isOpen());
    }

    // The window may go away while a device is still being connected.
    void goneWhileConnecting()
    {
        std::atomic<bool> listed = false;
        {
            VideoPipeline pipeline(previewSize);
            pipeline.openInBackground(
                [&listed] {
                    QThread::msleep(300);
                    listed = true;
                    return VideoInputs::fromDescription(u"test:720x576"_s);
                },
                0, std::nullopt);
        }
        QTRY_VERIFY(listed);
        QTest::qWait(1000); // the stream it opened stops on its own
    }

    void anInputThatStopsIsClosedAndAnnounced()
    {
        // A source that ends after a few frames, as a device does when its cable is pulled.
        VideoInput ending = VideoInputs::testInput(QSize(720, 576));
        const auto makeSource = ending.createSource;
        ending.createSource = [makeSource] {
            GstElement *source = makeSource();
            g_object_set(source, "num-buffers", 10, nullptr);
            return source;
        };
        VideoPipeline pipeline(previewSize);
        QSignalSpy lost(&pipeline, &VideoPipeline::inputLost);
        QVERIFY(pipeline.open(ending));
        QVERIFY(lost.wait(5000));
        QVERIFY(!pipeline.isOpen());
        // The last frame is gone with it: nothing stale can be grabbed.
        QVERIFY(pipeline.currentFrame().isNull());
    }
};

QTEST_MAIN(TestVideoPipeline)
#include "tst_videopipeline.moc"
