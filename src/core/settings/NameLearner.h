#pragma once

#include <QString>

class Preferences;

// Which names a save added to the lists, so the page can add them to its boxes.
struct LearnedNames {
    bool department = false;         // a new referring department
    bool referringPhysician = false; // a new physician of that department
    bool examiningPhysician = false; // a new examining physician
};

// A saved examination teaches the settings its department, referring physician and
// examining physician: each new name is added to the in-memory list and written to the
// settings file at once; a name the file did not take is not added (Preferences says so).
// Names are taken as given (already without spaces).
class NameLearner final
{
public:
    explicit NameLearner(Preferences &preferences);

    // False when one of the non-empty names cannot be stored in the settings file.
    static bool storable(const QString &department, const QString &referringPhysician,
                         const QString &examiningPhysician);

    LearnedNames learn(const QString &department, const QString &referringPhysician,
                       const QString &examiningPhysician);

private:
    Preferences &m_preferences;
};
