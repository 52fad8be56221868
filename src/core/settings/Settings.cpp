#include "settings/Settings.h"

#include <QDir>

Settings::Settings(const QString &runDir) : m_file(QDir(runDir).filePath(QString::fromUtf16(fileName))) {}

QString Settings::text(const SettingKey &key, const QString &defaultValue) const
{
    return m_file.readString(key.section, key.name, defaultValue);
}

int Settings::number(const SettingKey &key, int defaultValue) const
{
    return m_file.readInt(key.section, key.name, defaultValue);
}

void Settings::setText(const SettingKey &key, const QString &value)
{
    m_file.writeString(key.section, key.name, value);
}

void Settings::setNumber(const SettingKey &key, int value)
{
    m_file.writeInt(key.section, key.name, value);
}

QStringList Settings::departments() const
{
    return m_file.keys(Keys::departmentsSection);
}

QString Settings::departmentPhysicians(const QString &department) const
{
    return m_file.readString(Keys::departmentsSection, department);
}

void Settings::setDepartmentPhysicians(const QString &department, const QString &textList)
{
    m_file.writeString(Keys::departmentsSection, department, textList);
}

void Settings::removeDepartment(const QString &department)
{
    m_file.deleteKey(Keys::departmentsSection, department);
}
