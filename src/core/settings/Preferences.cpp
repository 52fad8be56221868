/*
 * Holds the workstation's choices in memory and carries each change through to m_settings. load()
 * must run before the getters reflect the file; after that most of them answer from members, while
 * the database path, the backup entries and the day of the last full check are read from
 * m_settings at each call. Setters write first, pass the result through written(), and change the
 * member only for a value that was stored. The physician list is held both as stored text, which
 * is edited, and as split names, which are matched, so the two must change together.
 */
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
    // std::clamp needs low <= high, so callers must pass bounds that cannot cross. The clamped
    // value is returned even when writing it back fails.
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
    // Each start is fixed before its size because the size's upper bound depends on it. A start
    // stops at area minus smallest, so at least `smallest` remains and the bounds of the second
    // clamp cannot cross. With an area 100 wide and a smallest size of 10, left 95 and width 50
    // become 90 and 10.
    inside.left = std::clamp(region.left, 0, CaptureRegion::areaWidth - smallest);
    inside.width = std::clamp(region.width, smallest, CaptureRegion::areaWidth - inside.left);
    inside.top = std::clamp(region.top, 0, CaptureRegion::areaHeight - smallest);
    inside.height = std::clamp(region.height, smallest, CaptureRegion::areaHeight - inside.top);
    return inside;
}

CaptureRegion readCaptureRegion(Settings &settings)
{
    CaptureRegion region;
    // The defaults describe the whole area, so a file without these keys passes unchanged. A valid
    // stored left of 20 without a width makes the default width 20 too large, and the shortened
    // width is then written.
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

// Removes every occurrence of `name`, whatever the case of its letters as the file's keys, the
// last first, and tells which rows left. A list the file holds twice over (edited by hand) keeps
// no copy that the file no longer has.
QList<int> removeAll(QStringList &names, const QString &name)
{
    QList<int> rows;
    // Going backwards leaves the rows still to be visited in place, so each number is a row of the
    // original list. Removing "li" from Li, Wang, LI gives 2, then 0, and a receiver can delete
    // its rows in that order.
    for (qsizetype row = names.size() - 1; row >= 0; --row) {
        if (names.at(row).compare(name, Qt::CaseInsensitive) == 0) {
            names.removeAt(row);
            rows.append(int(row));
        }
    }
    return rows;
}

// A flag the file keeps as "1" when set and as the empty value, never "0", when clear.
QString flagValue(bool set)
{
    // load() takes any non-empty text of reportType and captureMode as set, so a stored "0" would
    // not read as clear.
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

// Only binds the settings, which must outlive this object; the members keep their initial values
// until load() runs.
Preferences::Preferences(Settings &settings, QObject *parent) : QObject(parent), m_settings(settings) {}

void Preferences::load()
{
    m_departments = m_settings.departments();
    m_referringValues.clear();
    for (const QString &department : std::as_const(m_departments))
        m_referringValues.insert(department, m_settings.departmentPhysicians(department));
    m_physiciansValue = m_settings.text(Keys::physicians);
    m_physicians = TextList::split(m_physiciansValue);

    // A size that is not a positive number would make the text boxes unusable; one above
    // the largest size would not fit a line into them.
    int fontSize = m_settings.number(Keys::fontSize, 0);
    // Only a size above the maximum is corrected in the file: 100 becomes 72 there and in memory.
    // Zero, a negative number or an absent key gives 10 in memory and writes nothing.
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
    loadDicom();
}

void Preferences::loadDicom()
{
    const auto peer = [this](const SettingKey &ae, const SettingKey &host, const SettingKey &port) {
        DicomPeer read{m_settings.text(ae).trimmed(), m_settings.text(host).trimmed(), 0};
        const QString portText = m_settings.text(port).trimmed();
        if (DicomRules::portProblem(portText).isEmpty())
            read.port = portText.toInt();
        return read;
    };
    m_storedStationAeTitle = m_settings.text(Keys::stationAeTitle).trimmed();
    m_dicom.stationAeTitle = DicomRules::aeTitleProblem(m_storedStationAeTitle).isEmpty()
                                 ? m_storedStationAeTitle
                                 : DicomSettings::defaultStationAeTitle;
    m_dicom.worklist = peer(Keys::worklistAeTitle, Keys::worklistHost, Keys::worklistPort);
    m_dicom.pacs = peer(Keys::pacsAeTitle, Keys::pacsHost, Keys::pacsPort);
    m_dicom.sendOnSave = m_settings.text(Keys::sendOnSave) == u"1";
}

QString Preferences::setDicomSettings(const QString &stationAeTitle, const QStringList &worklist,
                                      const QStringList &pacs, bool sendOnSave)
{
    // All values are checked before the first write, in the order station, worklist, PACS, and the
    // first problem found is the one returned. An empty station title skips its check because it
    // stands for the default.
    const QString station = stationAeTitle.trimmed();
    QString problem = station.isEmpty() ? QString() : DicomRules::aeTitleProblem(station);
    if (!problem.isEmpty())
        problem = u"本机AE标题："_s + problem;
    // The lists hold AE title, host and port in this order. QStringList::value() gives an empty
    // string past the end, so a shorter list counts as having empty fields.
    const auto part = [](const QStringList &values, int i) { return values.value(i).trimmed(); };
    if (problem.isEmpty())
        problem = DicomRules::peerProblem(u"工作列表服务器"_s, part(worklist, 0), part(worklist, 1),
                                          part(worklist, 2));
    if (problem.isEmpty())
        problem = DicomRules::peerProblem(u"PACS"_s, part(pacs, 0), part(pacs, 1), part(pacs, 2));
    if (!problem.isEmpty())
        return problem;

    const QList<std::pair<SettingKey, QString>> values{
        {Keys::stationAeTitle, station},         {Keys::worklistAeTitle, part(worklist, 0)},
        {Keys::worklistHost, part(worklist, 1)}, {Keys::worklistPort, part(worklist, 2)},
        {Keys::pacsAeTitle, part(pacs, 0)},      {Keys::pacsHost, part(pacs, 1)},
        {Keys::pacsPort, part(pacs, 2)},         {Keys::sendOnSave, flagValue(sendOnSave)},
    };
    bool done = true;
    // A failed key does not end the loop; the remaining ones are still tried.
    for (const auto &[key, value] : values) {
        // A key that already holds the value is left as it is: empty settings stay absent.
        if (m_settings.text(key) != value && !m_settings.setText(key, value))
            done = false;
    }
    // Reading back from m_settings, instead of copying the arguments, also covers a partial write;
    // the signal then carries what was read.
    loadDicom();
    written(done, u"医院网络设置"_s);
    emit dicomSettingsChanged(m_dicom);
    return done ? QString() : u"设置文件无法写入，医院网络设置未能全部保存。"_s;
}

bool Preferences::written(bool done, const QString &what)
{
    if (!done)
        emit writeFailed(what);
    return done;
}

bool Preferences::setFontSize(int points)
{
    // The result is compared with the clamped size, so a request for 100 that is stored as 72
    // returns true.
    const int size = std::clamp(points, 1, maximumFontSize);
    if (written(m_settings.setNumber(Keys::fontSize, size), u"字体大小"_s))
        m_fontSize = size;
    emit fontSizeChanged(m_fontSize);
    return m_fontSize == size;
}

bool Preferences::setReportTitle(const QString &title)
{
    if (!written(m_settings.setText(Keys::reportTitle, title), u"报告单标题"_s))
        return false;
    m_reportTitle = title.isEmpty() ? clearedReportTitle() : title;
    emit reportTitleChanged(m_reportTitle);
    return true;
}

bool Preferences::setPaperA4(bool a4)
{
    // The member is updated before the signal, so a slot that calls paperA4() sees the same value
    // as its argument. setColourReport() and setVideoBoxMode() keep this order too.
    const bool done = written(m_settings.setText(Keys::paperA4, flagValue(a4)), u"报告单纸张"_s);
    if (done)
        m_paperA4 = a4;
    emit paperChanged(m_paperA4);
    return done;
}

bool Preferences::setColourReport(bool colour)
{
    // 彩超 is the empty value.
    const bool done = written(m_settings.setText(Keys::reportType, flagValue(!colour)), u"报告类型"_s);
    if (done)
        m_colourReport = colour;
    emit reportTypeChanged(m_colourReport);
    return done;
}

bool Preferences::setCaptureRegion(const CaptureRegion &region)
{
    // Edges are compared after fitting, so a request that fits back to the present region writes
    // nothing. The signal is still sent and returns the control to the fitted place.
    const CaptureRegion wanted = insideArea(region);
    // Only the edges that moved are written; each one the file took is kept.
    bool done = true;
    const auto write = [&](const SettingKey &key, int &kept, int now) {
        if (now == kept)
            return;
        if (m_settings.setNumber(key, now))
            kept = now;
        else
            done = false;
    };
    write(Keys::regionLeft, m_captureRegion.left, wanted.left);
    write(Keys::regionWidth, m_captureRegion.width, wanted.width);
    write(Keys::regionTop, m_captureRegion.top, wanted.top);
    write(Keys::regionHeight, m_captureRegion.height, wanted.height);
    written(done, u"采集区域"_s);
    emit captureRegionChanged(m_captureRegion);
    return done;
}

bool Preferences::setVideoBoxMode(bool videoBox)
{
    const bool done = written(m_settings.setText(Keys::captureMode, flagValue(videoBox)), u"取图方式"_s);
    if (done)
        m_videoBoxMode = videoBox;
    emit captureModeChanged(m_videoBoxMode);
    return done;
}

bool Preferences::setLogoState(const QString &state)
{
    if (!written(m_settings.setText(Keys::logoState, state), u"报告单标志"_s))
        return false;
    m_logoState = state;
    return true;
}

bool Preferences::setLastLogoKind(const QString &kind)
{
    if (!written(m_settings.setText(Keys::lastLogoKind, kind), u"报告单标志"_s))
        return false;
    m_lastLogoKind = kind;
    return true;
}

bool Preferences::setOwnLogoChosen(const QString &kind)
{
    if (!written(m_settings.setText(Keys::ownLogoChosen, kind), u"报告单标志"_s))
        return false;
    m_ownLogoChosen = kind;
    return true;
}

bool Preferences::addPhysician(const QString &name)
{
    // Nothing here looks for duplicates; the caller has to, as NameLearner::learn() does. Text and
    // list both change before the signal, so a slot already finds the name in physicians().
    const QString value = TextList::append(m_physiciansValue, name);
    if (!written(m_settings.setText(Keys::physicians, value), u"检查医师名单"_s))
        return false;
    m_physiciansValue = value;
    m_physicians.append(name);
    emit physicianAdded(name);
    return true;
}

QList<int> Preferences::removePhysician(const QString &name)
{
    // The removal is tried on a copy that replaces m_physicians only after the write. An empty
    // result has two meanings: the name was not listed and nothing was written, or the write
    // failed and writeFailed() was sent.
    QStringList names = m_physicians;
    const QList<int> rows = removeAll(names, name);
    if (rows.isEmpty())
        return rows;
    const QString value = TextList::remove(m_physiciansValue, name);
    if (!written(m_settings.setText(Keys::physicians, value), u"检查医师名单"_s))
        return {};
    m_physicians = names;
    m_physiciansValue = value;
    emit physiciansRemoved(rows);
    return rows;
}

bool Preferences::addDepartment(const QString &department)
{
    // The department is stored with an empty physician text, and the hash gets the matching entry.
    // No check is made here, so the department must not be listed yet.
    if (!written(m_settings.setDepartmentPhysicians(department, QString()), u"送检科室名单"_s))
        return false;
    m_departments.append(department);
    m_referringValues.insert(department, QString());
    emit departmentAdded(department);
    return true;
}

QList<int> Preferences::removeDepartment(const QString &department)
{
    QStringList departments = m_departments;
    const QList<int> rows = removeAll(departments, department);
    if (rows.isEmpty())
        return rows;
    if (!written(m_settings.removeDepartment(department), u"送检科室名单"_s))
        return {};
    m_departments = departments;
    m_referringValues.remove(department);
    emit departmentRemoved(department, rows);
    return rows;
}

QString Preferences::listedDepartment(const QString &department) const
{
    // m_referringValues is a QHash and tells "ent" from "ENT", so its lookups need the spelling
    // held in m_departments. A department that is not listed comes back as given.
    for (const QString &listed : m_departments) {
        if (listed.compare(department, Qt::CaseInsensitive) == 0)
            return listed;
    }
    return department;
}

QStringList Preferences::referringPhysicians(const QString &department) const
{
    return TextList::split(m_referringValues.value(listedDepartment(department)));
}

bool Preferences::addReferringPhysician(const QString &department, const QString &name)
{
    // The hash is read and updated under the listed spelling, while the file and the signal get
    // the department as passed in. For "ent" with ENT listed, the entry under ENT grows and no
    // second one appears.
    const QString listed = listedDepartment(department);
    const QString value = TextList::append(m_referringValues.value(listed), name);
    if (!written(m_settings.setDepartmentPhysicians(department, value), u"送检医师名单"_s))
        return false;
    m_referringValues.insert(listed, value);
    emit referringPhysicianAdded(department, name);
    return true;
}

QList<int> Preferences::removeReferringPhysician(const QString &department, const QString &name)
{
    const QString listed = listedDepartment(department);
    const QString value = m_referringValues.value(listed);
    // The split names serve only to find the rows for the signal, counted within this department's
    // list; the new stored text is made from the unsplit value.
    QStringList names = TextList::split(value);
    const QList<int> rows = removeAll(names, name);
    if (rows.isEmpty())
        return rows;
    const QString rebuilt = TextList::remove(value, name);
    if (!written(m_settings.setDepartmentPhysicians(department, rebuilt), u"送检医师名单"_s))
        return {};
    m_referringValues.insert(listed, rebuilt);
    emit referringPhysiciansRemoved(department, rows);
    return rows;
}

QString Preferences::databasePath() const
{
    return m_settings.text(Keys::databasePath);
}

bool Preferences::setDatabasePath(const QString &path)
{
    return written(m_settings.setText(Keys::databasePath, path), u"数据库路径"_s);
}

QString Preferences::backupFolder() const
{
    return m_settings.text(Keys::backupFolder);
}

bool Preferences::setBackupFolder(const QString &folder)
{
    return written(m_settings.setText(Keys::backupFolder, folder), u"备份文件夹"_s);
}

QString Preferences::backupFailure() const
{
    return m_settings.text(Keys::backupFailure);
}

bool Preferences::setBackupFailure(const QString &failure)
{
    return written(m_settings.setText(Keys::backupFailure, failure), u"备份失败记录"_s);
}

QDate Preferences::lastFullCheck() const
{
    // An empty or malformed text gives an invalid QDate, so callers must test isValid() before
    // calculating with it.
    return QDate::fromString(m_settings.text(Keys::lastFullCheck), u"yyyy-MM-dd"_s);
}

bool Preferences::setLastFullCheck(const QDate &day)
{
    // The format must stay the one lastFullCheck() parses. An invalid day becomes an empty text,
    // which reads back as invalid.
    return written(m_settings.setText(Keys::lastFullCheck, day.toString(u"yyyy-MM-dd"_s)), u"完整检查日期"_s);
}
