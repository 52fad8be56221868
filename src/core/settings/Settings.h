#pragma once

#include "core/settings/ProfileFile.h"

#include <QString>
#include <QStringList>

// One key of the settings file `set.dll`.
struct SettingKey {
    QString section;
    QString name;
};

namespace Keys
{
using namespace Qt::StringLiterals;

inline const SettingKey fontSize{u"set"_s, u"ztdx"_s};
inline const SettingKey reportTitle{u"set"_s, u"bgdbt"_s};
inline const SettingKey paperA4{u"set"_s, u"bgdzz"_s};
inline const SettingKey reportType{u"set"_s, u"bgdlx"_s};
inline const SettingKey regionLeft{u"set"_s, u"jtqzb"_s};
inline const SettingKey regionWidth{u"set"_s, u"jtqkd"_s};
inline const SettingKey regionTop{u"set"_s, u"jtqdb"_s};
inline const SettingKey regionHeight{u"set"_s, u"jtqgd"_s};
inline const SettingKey captureMode{u"set"_s, u"cjfs"_s};
inline const SettingKey physicians{u"jcys"_s, u"jcysxm"_s};
inline const SettingKey password{u"jcys"_s, u"dlmm"_s};
inline const SettingKey databasePath{u"sjk"_s, u"sjkdz"_s};
inline const SettingKey backupFolder{u"sjk"_s, u"bfml"_s};
inline const SettingKey backupFailure{u"sjk"_s, u"bfsb"_s};
inline const SettingKey lastFullCheck{u"sjk"_s, u"wzjc"_s};
inline const SettingKey logoState{u"BZTP"_s, u"bztp"_s};
inline const SettingKey lastLogoKind{u"BZTP"_s, u"mctp"_s};
inline const SettingKey ownLogoChosen{u"BZTP"_s, u"mczx"_s};
// The hospital network: this station's AE title, the worklist server and the PACS.
inline const SettingKey stationAeTitle{u"dicom"_s, u"bjaet"_s};
inline const SettingKey worklistAeTitle{u"dicom"_s, u"gzlaet"_s};
inline const SettingKey worklistHost{u"dicom"_s, u"gzlzj"_s};
inline const SettingKey worklistPort{u"dicom"_s, u"gzldk"_s};
inline const SettingKey pacsAeTitle{u"dicom"_s, u"pacsaet"_s};
inline const SettingKey pacsHost{u"dicom"_s, u"pacszj"_s};
inline const SettingKey pacsPort{u"dicom"_s, u"pacsdk"_s};
inline const SettingKey sendOnSave{u"dicom"_s, u"bcfs"_s};
// Section of the referring departments: one key per department, its value the
// department's physicians as a text list.
inline const QString departmentsSection = u"sjks"_s;
} // namespace Keys

// The settings file of the run directory. Every change is written at once, key by key; a
// write returns false when the file could not be written (or would have been broken by the
// value), and the file then keeps its old value.
class Settings final
{
public:
    static constexpr const char16_t *fileName = u"set.dll";

    explicit Settings(const QString &runDir);

    QString text(const SettingKey &key, const QString &defaultValue = {}) const;
    int number(const SettingKey &key, int defaultValue) const;
    bool setText(const SettingKey &key, const QString &value);
    bool setNumber(const SettingKey &key, int value);

    // The referring departments, in file order, and the physicians of each.
    QStringList departments() const;
    QString departmentPhysicians(const QString &department) const;
    bool setDepartmentPhysicians(const QString &department, const QString &textList);
    bool removeDepartment(const QString &department);

    const ProfileFile &file() const { return m_file; }

    // Removes what writes cut off by the end of the process left beside the file. Only
    // the instance that holds the single-instance lock may call it.
    void removeInterruptedWrites();

private:
    ProfileFile m_file;
};
