#pragma once

#include <QSet>
#include <QString>

// Which years and months this station shows open: its own choice, kept in a small file of the
// station's folder, not on the shared server (another room opening a year does not open it here).
class ExpandFlags final
{
public:
    // Reads the file of the folder; a missing file is every folder closed.
    void load(const QString &stationFolder);
    // A month of 0 names the year.
    bool isExpanded(int year, int month = 0) const { return m_open.contains(keyOf(year, month)); }
    // Changes the flag and writes the file; false when the file could not be written (then the
    // flag is as before).
    bool set(int year, int month, bool expanded);
    // Closes a year and every month of it.
    bool closeYear(int year);

private:
    static QString keyOf(int year, int month);
    bool write(const QSet<QString> &open) const;
    // Takes `open` as the flags once the file holds them; false, with the flags as they were,
    // when it cannot.
    bool keep(const QSet<QString> &open);

    QString m_path;
    QSet<QString> m_open;
};
