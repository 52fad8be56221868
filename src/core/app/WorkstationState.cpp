#include "app/WorkstationState.h"

#include "platform/Environment.h"
#include "settings/Settings.h"
#include "settings/TextList.h"

namespace {

CaptureRegion readCaptureRegion(Settings &settings)
{
    CaptureRegion region;
    region.left = settings.number(Keys::regionLeft, 0);
    region.width = settings.number(Keys::regionWidth, CaptureRegion::areaWidth);
    region.top = settings.number(Keys::regionTop, 0);
    region.height = settings.number(Keys::regionHeight, CaptureRegion::areaHeight);

    const auto clampAndWriteBack = [&settings](int &value, bool outOfRange, int replacement, const SettingKey &key) {
        if (outOfRange) {
            value = replacement;
            settings.setNumber(key, value);
        }
    };
    clampAndWriteBack(region.left, region.left < 0, 0, Keys::regionLeft);
    clampAndWriteBack(region.width, region.width > CaptureRegion::areaWidth, CaptureRegion::areaWidth,
                      Keys::regionWidth);
    clampAndWriteBack(region.top, region.top < 0, 0, Keys::regionTop);
    clampAndWriteBack(region.height, region.height > CaptureRegion::areaHeight, CaptureRegion::areaHeight,
                      Keys::regionHeight);
    return region;
}

} // namespace

WorkstationState WorkstationState::read(Settings &settings, const Environment &environment)
{
    WorkstationState state;
    state.departments = settings.departments();
    state.physiciansValue = settings.text(Keys::physicians);
    state.physicians = TextList::split(state.physiciansValue);

    // A size that is not a positive number would make the text boxes unusable.
    const int fontSize = settings.number(Keys::fontSize, 0);
    state.fontSize = fontSize > 0 ? fontSize : defaultFontSize;

    state.reportTitle = settings.text(Keys::reportTitle);
    if (state.reportTitle.isEmpty())
        state.reportTitle = defaultReportTitle();
    state.paperA4 = settings.text(Keys::paperA4) == u"1";
    state.colourReport = settings.text(Keys::reportType).isEmpty();
    state.captureRegion = readCaptureRegion(settings);
    state.videoBoxMode = !settings.text(Keys::captureMode).isEmpty();

    const QString defaultLogo = QStringLiteral("默认");
    state.logoState = settings.text(Keys::logoState, defaultLogo);
    state.lastLogoKind = settings.text(Keys::lastLogoKind, defaultLogo);
    state.ownLogoChosen = settings.text(Keys::ownLogoChosen, defaultLogo);

    state.tempBitmapPath = environment.runFile(QStringLiteral("临时图片.bmp"));
    state.tempJpegPath = environment.runFile(QStringLiteral("临时图片.jpg"));
    state.sortDatabasePath = environment.runFile(QStringLiteral("排序库.edb"));
    return state;
}

QString shownDatabasePath(const QString &storedPath)
{
    if (storedPath.contains(QStringLiteral(".edb"), Qt::CaseInsensitive))
        return storedPath;
    return storedPath + QStringLiteral(".edb");
}
