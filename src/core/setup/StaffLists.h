#pragma once

#include <QList>
#include <QString>

class Preferences;

// The lists of the 设置 page: the examining physicians, the referring departments and the
// referring physicians of each department. Every change is written to the settings file at once
// and kept in the in-memory lists beside it; the page mirrors the lists in its combo boxes.
class StaffLists final
{
public:
    enum class Outcome {
        Done,
        EmptyName,     // the name is empty once its spaces are removed
        Refused,       // the name holds a character that would break the settings file
        AlreadyListed, // add: the name is in the list
        NotListed,     // delete: the name is not in the list
        NoDepartment,  // referring physicians: no known department is chosen
        NotWritten,    // the settings file could not be written: nothing changed
    };

    struct Change {
        Outcome outcome = Outcome::Done;
        QString name;           // the name as stored: all spaces removed
        QList<int> removedRows; // delete: the rows (from 0) that left the list, last first
    };

    explicit StaffLists(Preferences &preferences);

    Change addPhysician(const QString &typed);
    Change removePhysician(const QString &typed);

    Change addDepartment(const QString &typed);
    Change removeDepartment(const QString &typed);

    // The physicians of a department as the settings file holds them.
    QStringList referringPhysicians(const QString &department) const;
    Change addReferringPhysician(const QString &department, const QString &typed);
    Change removeReferringPhysician(const QString &department, const QString &typed);

private:
    Preferences &m_preferences;
};
