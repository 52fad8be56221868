/*
 * Passes the section and name of a key to one ProfileFile and keeps no values of its own. The
 * departments differ from the other settings: their names are themselves the keys of one section,
 * so listing them means listing keys, and removing one deletes its line with its physicians.
 */
#include "core/settings/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

Settings::Settings(const QString &runDir) : m_file(QDir(runDir).filePath(QString::fromUtf16(fileName))) {}

QString Settings::text(const SettingKey &key, const QString &defaultValue) const
{
    return m_file.readString(key.section, key.name, defaultValue);
}

int Settings::number(const SettingKey &key, int defaultValue) const
{
    return m_file.readInt(key.section, key.name, defaultValue);
}

bool Settings::setText(const SettingKey &key, const QString &value)
{
    return m_file.writeString(key.section, key.name, value);
}

bool Settings::setNumber(const SettingKey &key, int value)
{
    return m_file.writeInt(key.section, key.name, value);
}

QStringList Settings::departments() const
{
    return m_file.keys(Keys::departmentsSection);
}

QString Settings::departmentPhysicians(const QString &department) const
{
    return m_file.readString(Keys::departmentsSection, department);
}

bool Settings::setDepartmentPhysicians(const QString &department, const QString &textList)
{
    return m_file.writeString(Keys::departmentsSection, department, textList);
}

bool Settings::removeDepartment(const QString &department)
{
    return m_file.deleteKey(Keys::departmentsSection, department);
}

void Settings::removeInterruptedWrites()
{
    // A write goes to "set.dll." and six letters or digits, then replaces the file; a write
    // cut off by the end of the process leaves that new file behind, never the file itself.
    const QFileInfo file(m_file.path());
    // The name is escaped so that its dot matches a dot alone, and the pattern is anchored to
    // match whole names: "set.dll.Ab12Cd" goes, "set.dll" and "set.dll.bak" stay.
    const QRegularExpression leftover(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(file.fileName()) + u"\\.[A-Za-z0-9]{6}"_s));
    QDir folder = file.dir();
    // The wildcard just narrows the listing; the pattern decides. The names are collected before
    // the first removal, so deleting does not disturb the loop.
    for (const QString &name : folder.entryList({file.fileName() + u".*"_s}, QDir::Files | QDir::Hidden)) {
        if (leftover.match(name).hasMatch())
            folder.remove(name);
    }
}
