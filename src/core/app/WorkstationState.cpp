#include "core/app/WorkstationState.h"

#include "core/platform/Environment.h"
#include "core/settings/Settings.h"
#include "core/settings/TextList.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// A value outside [low, high] is replaced by the nearest bound and written back at once.
int clampedAndWrittenBack(Settings &settings, const SettingKey &key, int value, int low, int high)
{
    const int clamped = std::clamp(value, low, high);
    if (clamped != value)
        settings.setNumber(key, clamped);
    return clamped;
}

// The region never leaves the video area and has no negative size: the edges lie in the
// area and each size ends at its far side at the latest.
CaptureRegion readCaptureRegion(Settings &settings)
{
    CaptureRegion region;
    const int left = settings.number(Keys::regionLeft, 0);
    const int width = settings.number(Keys::regionWidth, CaptureRegion::areaWidth);
    const int top = settings.number(Keys::regionTop, 0);
    const int height = settings.number(Keys::regionHeight, CaptureRegion::areaHeight);
    region.left = clampedAndWrittenBack(settings, Keys::regionLeft, left, 0, CaptureRegion::areaWidth);
    region.width =
        clampedAndWrittenBack(settings, Keys::regionWidth, width, 0, CaptureRegion::areaWidth - region.left);
    region.top = clampedAndWrittenBack(settings, Keys::regionTop, top, 0, CaptureRegion::areaHeight);
    region.height = clampedAndWrittenBack(settings, Keys::regionHeight, height, 0,
                                          CaptureRegion::areaHeight - region.top);
    return region;
}

} // namespace

WorkstationState WorkstationState::read(Settings &settings, const Environment &environment)
{
    WorkstationState state;
    state.departments = settings.departments();
    state.physiciansValue = settings.text(Keys::physicians);
    state.physicians = TextList::split(state.physiciansValue);

    // A size that is not a positive number would make the text boxes unusable; one above
    // the largest size would not fit a line into them.
    int fontSize = settings.number(Keys::fontSize, 0);
    if (fontSize > maximumFontSize)
        fontSize = clampedAndWrittenBack(settings, Keys::fontSize, fontSize, 1, maximumFontSize);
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
    const QString withExtension = storedPath + QStringLiteral(".edb");
    if (storedPath.endsWith(QStringLiteral(".edb"), Qt::CaseInsensitive))
        return storedPath;
    // A file stored under its own name by an earlier version is opened under that name.
    if (QFileInfo(storedPath).isFile() && !QFileInfo::exists(withExtension))
        return storedPath;
    return withExtension;
}
