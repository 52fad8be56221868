/*
 * Keeps the open years and months as a set of text keys, mirrored in a file with one key per line.
 * Each change is made on a copy that replaces the set only once the file is written, so a failed
 * write leaves the flags alone. load() must come first because it sets the path; without one, a
 * change cannot be saved.
 */
#include "core/store/postgres/ExpandFlags.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

using namespace Qt::StringLiterals;

void ExpandFlags::load(const QString &stationFolder)
{
    m_path = QDir(stationFolder).filePath(u"expanded-folders.txt"_s);
    m_open.clear();
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (!line.trimmed().isEmpty())
            m_open.insert(QString::fromLatin1(line.trimmed()));
    }
}

bool ExpandFlags::set(int year, int month, bool expanded)
{
    QSet<QString> open = m_open;
    if (expanded)
        open.insert(keyOf(year, month));
    else
        open.remove(keyOf(year, month));
    return keep(open);
}

bool ExpandFlags::closeYear(int year)
{
    QSet<QString> open = m_open;
    // The part before the first dash is the year, so both "2024" and "2024-5" go when 2024 is
    // closed.
    open.removeIf([year](const QString &key) { return key.section(u'-', 0, 0).toInt() == year; });
    return keep(open);
}

bool ExpandFlags::keep(const QSet<QString> &open)
{
    // An unchanged set succeeds without touching the disk.
    if (open == m_open)
        return true;
    if (!write(open))
        return false;
    m_open = open;
    return true;
}

QString ExpandFlags::keyOf(int year, int month)
{
    return month == 0 ? QString::number(year) : u"%1-%2"_s.arg(year).arg(month);
}

bool ExpandFlags::write(const QSet<QString> &open) const
{
    if (m_path.isEmpty() || !QDir().mkpath(QFileInfo(m_path).path()))
        return false;
    QStringList lines(open.cbegin(), open.cend());
    // A QSet has no fixed order; sorting gives equal flags equal files.
    std::sort(lines.begin(), lines.end());
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    file.write(lines.join(u'\n').toLatin1() + '\n');
    // The old file is replaced only here, and an earlier write error makes this return false.
    return file.commit();
}
