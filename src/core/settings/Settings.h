#pragma once

#include "core/settings/ProfileFile.h"

#include <QString>
#include <QStringList>

// One key of the settings file `set.dll`.
struct SettingKey {
    QString section;
    QString name;
};

namespace Keys {
inline const SettingKey fontSize{QStringLiteral("set"), QStringLiteral("ztdx")};
inline const SettingKey reportTitle{QStringLiteral("set"), QStringLiteral("bgdbt")};
inline const SettingKey paperA4{QStringLiteral("set"), QStringLiteral("bgdzz")};
inline const SettingKey reportType{QStringLiteral("set"), QStringLiteral("bgdlx")};
inline const SettingKey regionLeft{QStringLiteral("set"), QStringLiteral("jtqzb")};
inline const SettingKey regionWidth{QStringLiteral("set"), QStringLiteral("jtqkd")};
inline const SettingKey regionTop{QStringLiteral("set"), QStringLiteral("jtqdb")};
inline const SettingKey regionHeight{QStringLiteral("set"), QStringLiteral("jtqgd")};
inline const SettingKey captureMode{QStringLiteral("set"), QStringLiteral("cjfs")};
inline const SettingKey physicians{QStringLiteral("jcys"), QStringLiteral("jcysxm")};
inline const SettingKey password{QStringLiteral("jcys"), QStringLiteral("dlmm")};
inline const SettingKey databasePath{QStringLiteral("sjk"), QStringLiteral("sjkdz")};
inline const SettingKey logoState{QStringLiteral("BZTP"), QStringLiteral("bztp")};
inline const SettingKey lastLogoKind{QStringLiteral("BZTP"), QStringLiteral("mctp")};
inline const SettingKey ownLogoChosen{QStringLiteral("BZTP"), QStringLiteral("mczx")};
// Section of the referring departments: one key per department, its value the
// department's physicians as a text list.
inline const QString departmentsSection = QStringLiteral("sjks");
} // namespace Keys

// The settings file of the run directory. Every change is written at once, key by key.
class Settings final
{
public:
    static constexpr const char16_t *fileName = u"set.dll";

    explicit Settings(const QString &runDir);

    QString text(const SettingKey &key, const QString &defaultValue = {}) const;
    int number(const SettingKey &key, int defaultValue) const;
    void setText(const SettingKey &key, const QString &value);
    void setNumber(const SettingKey &key, int value);

    // The referring departments, in file order, and the physicians of each.
    QStringList departments() const;
    QString departmentPhysicians(const QString &department) const;
    void setDepartmentPhysicians(const QString &department, const QString &textList);
    void removeDepartment(const QString &department);

    const ProfileFile &file() const { return m_file; }

    // Removes what writes cut off by the end of the process left beside the file. Only
    // the instance that holds the single-instance lock may call it.
    void removeInterruptedWrites();

private:
    ProfileFile m_file;
};
