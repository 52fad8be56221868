#include "core/settings/Preferences.h"

#include "core/settings/Settings.h"
#include "core/settings/TextList.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace
{

// A value outside [low, high] is replaced by the nearest bound and written back at once.
int clampedAndWrittenBack(Settings &settings, const SettingKey &key, int value, int low, int high)
{
    const int clamped = std::clamp(value, low, high);
    if (clamped != value)
        settings.setNumber(key, clamped);
    return clamped;
}

// The region never leaves the video area and is never smaller than the smallest region: the
// edges leave room for it in the area and each size ends at its far side at the latest.
CaptureRegion insideArea(const CaptureRegion &region)
{
    constexpr int smallest = CaptureRegion::smallest;
    CaptureRegion inside;
    inside.left = std::clamp(region.left, 0, CaptureRegion::areaWidth - smallest);
    inside.width = std::clamp(region.width, smallest, CaptureRegion::areaWidth - inside.left);
    inside.top = std::clamp(region.top, 0, CaptureRegion::areaHeight - smallest);
    inside.height = std::clamp(region.height, smallest, CaptureRegion::areaHeight - inside.top);
    return inside;
}

CaptureRegion readCaptureRegion(Settings &settings)
{
    CaptureRegion region;
    const int left = settings.number(Keys::regionLeft, 0);
    const int width = settings.number(Keys::regionWidth, CaptureRegion::areaWidth);
    const int top = settings.number(Keys::regionTop, 0);
    const int height = settings.number(Keys::regionHeight, CaptureRegion::areaHeight);
    constexpr int smallest = CaptureRegion::smallest;
    region.left =
        clampedAndWrittenBack(settings, Keys::regionLeft, left, 0, CaptureRegion::areaWidth - smallest);
    region.width = clampedAndWrittenBack(settings, Keys::regionWidth, width, smallest,
                                         CaptureRegion::areaWidth - region.left);
    region.top =
        clampedAndWrittenBack(settings, Keys::regionTop, top, 0, CaptureRegion::areaHeight - smallest);
    region.height = clampedAndWrittenBack(settings, Keys::regionHeight, height, smallest,
                                          CaptureRegion::areaHeight - region.top);
    return region;
}

// Removes every occurrence of `name`, the last first, and tells which rows left. A list the
// file holds twice over (edited by hand) keeps no copy that the file no longer has.
QList<int> removeAll(QStringList &names, const QString &name)
{
    QList<int> rows;
    for (qsizetype row = names.lastIndexOf(name); row >= 0; row = names.lastIndexOf(name, row - 1)) {
        names.removeAt(row);
        rows.append(int(row));
        if (row == 0)
            break;
    }
    return rows;
}

// A flag the file keeps as "1" when set and as the empty value, never "0", when clear.
QString flagValue(bool set)
{
    return set ? u"1"_s : QString();
}

} // namespace

QString Preferences::defaultReportTitle()
{
    return u"XX医院超声影像报告单"_s;
}

QString Preferences::clearedReportTitle()
{
    return u"超声影像报告单"_s;
}

QString Preferences::defaultLogoKind()
{
    return u"默认"_s;
}

Preferences::Preferences(Settings &settings, QObject *parent) : QObject(parent), m_settings(settings) {}

void Preferences::load()
{
    m_departments = m_settings.departments();
    m_physiciansValue = m_settings.text(Keys::physicians);
    m_physicians = TextList::split(m_physiciansValue);

    // A size that is not a positive number would make the text boxes unusable; one above
    // the largest size would not fit a line into them.
    int fontSize = m_settings.number(Keys::fontSize, 0);
    if (fontSize > maximumFontSize)
        fontSize = clampedAndWrittenBack(m_settings, Keys::fontSize, fontSize, 1, maximumFontSize);
    m_fontSize = fontSize > 0 ? fontSize : defaultFontSize;

    m_reportTitle = m_settings.text(Keys::reportTitle);
    if (m_reportTitle.isEmpty())
        m_reportTitle = defaultReportTitle();
    m_paperA4 = m_settings.text(Keys::paperA4) == u"1";
    m_colourReport = m_settings.text(Keys::reportType).isEmpty();
    m_captureRegion = readCaptureRegion(m_settings);
    m_videoBoxMode = !m_settings.text(Keys::captureMode).isEmpty();

    m_logoState = m_settings.text(Keys::logoState, defaultLogoKind());
    m_lastLogoKind = m_settings.text(Keys::lastLogoKind, defaultLogoKind());
    m_ownLogoChosen = m_settings.text(Keys::ownLogoChosen, defaultLogoKind());
}

void Preferences::setFontSize(int points)
{
    m_fontSize = std::clamp(points, 1, maximumFontSize);
    m_settings.setNumber(Keys::fontSize, m_fontSize);
    emit fontSizeChanged(m_fontSize);
}

void Preferences::setReportTitle(const QString &title)
{
    m_settings.setText(Keys::reportTitle, title);
    m_reportTitle = title.isEmpty() ? clearedReportTitle() : title;
    emit reportTitleChanged(m_reportTitle);
}

void Preferences::setPaperA4(bool a4)
{
    m_settings.setText(Keys::paperA4, flagValue(a4));
    m_paperA4 = a4;
    emit paperChanged(a4);
}

void Preferences::setColourReport(bool colour)
{
    // 彩超 is the empty value.
    m_settings.setText(Keys::reportType, flagValue(!colour));
    m_colourReport = colour;
    emit reportTypeChanged(colour);
}

void Preferences::setCaptureRegion(const CaptureRegion &region)
{
    const CaptureRegion before = m_captureRegion;
    m_captureRegion = insideArea(region);
    // Only the edges that moved are written.
    const auto write = [this](const SettingKey &key, int was, int now) {
        if (now != was)
            m_settings.setNumber(key, now);
    };
    write(Keys::regionLeft, before.left, m_captureRegion.left);
    write(Keys::regionWidth, before.width, m_captureRegion.width);
    write(Keys::regionTop, before.top, m_captureRegion.top);
    write(Keys::regionHeight, before.height, m_captureRegion.height);
    emit captureRegionChanged(m_captureRegion);
}

void Preferences::setVideoBoxMode(bool videoBox)
{
    m_settings.setText(Keys::captureMode, flagValue(videoBox));
    m_videoBoxMode = videoBox;
    emit captureModeChanged(videoBox);
}

void Preferences::setLogoState(const QString &state)
{
    m_logoState = state;
    m_settings.setText(Keys::logoState, state);
}

void Preferences::setLastLogoKind(const QString &kind)
{
    m_lastLogoKind = kind;
    m_settings.setText(Keys::lastLogoKind, kind);
}

void Preferences::setOwnLogoChosen(const QString &kind)
{
    m_ownLogoChosen = kind;
    m_settings.setText(Keys::ownLogoChosen, kind);
}

void Preferences::addPhysician(const QString &name)
{
    m_physiciansValue = TextList::append(m_physiciansValue, name);
    m_settings.setText(Keys::physicians, m_physiciansValue);
    m_physicians.append(name);
    emit physicianAdded(name);
}

QList<int> Preferences::removePhysician(const QString &name)
{
    const QList<int> rows = removeAll(m_physicians, name);
    if (rows.isEmpty())
        return rows;
    m_physiciansValue = TextList::remove(m_physiciansValue, name);
    m_settings.setText(Keys::physicians, m_physiciansValue);
    emit physiciansRemoved(rows);
    return rows;
}

void Preferences::addDepartment(const QString &department)
{
    m_departments.append(department);
    m_settings.setDepartmentPhysicians(department, QString());
    emit departmentAdded(department);
}

QList<int> Preferences::removeDepartment(const QString &department)
{
    const QList<int> rows = removeAll(m_departments, department);
    if (rows.isEmpty())
        return rows;
    m_settings.removeDepartment(department);
    emit departmentRemoved(department, rows);
    return rows;
}

QStringList Preferences::referringPhysicians(const QString &department) const
{
    return TextList::split(m_settings.departmentPhysicians(department));
}

void Preferences::addReferringPhysician(const QString &department, const QString &name)
{
    m_settings.setDepartmentPhysicians(department,
                                       TextList::append(m_settings.departmentPhysicians(department), name));
    emit referringPhysicianAdded(department, name);
}

QList<int> Preferences::removeReferringPhysician(const QString &department, const QString &name)
{
    const QString value = m_settings.departmentPhysicians(department);
    QStringList names = TextList::split(value);
    const QList<int> rows = removeAll(names, name);
    if (rows.isEmpty())
        return rows;
    m_settings.setDepartmentPhysicians(department, TextList::remove(value, name));
    emit referringPhysiciansRemoved(department, rows);
    return rows;
}

QString Preferences::databasePath() const
{
    return m_settings.text(Keys::databasePath);
}

void Preferences::setDatabasePath(const QString &path)
{
    m_settings.setText(Keys::databasePath, path);
}
