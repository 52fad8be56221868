#include "core/settings/NameLearner.h"

#include "core/settings/Preferences.h"
#include "core/settings/SettingsName.h"

NameLearner::NameLearner(Preferences &preferences) : m_preferences(preferences) {}

bool NameLearner::storable(const QString &department, const QString &referringPhysician,
                           const QString &examiningPhysician)
{
    return SettingsName::isStorable(department) && SettingsName::isStorable(referringPhysician) &&
           SettingsName::isStorable(examiningPhysician);
}

LearnedNames NameLearner::learn(const QString &department, const QString &referringPhysician,
                                const QString &examiningPhysician)
{
    LearnedNames learned;
    if (!department.isEmpty()) {
        // Settings keys are one key whatever the case of their letters: "ent" while "ENT" is
        // listed is ENT, and writing it as new would replace ENT's physicians.
        const bool listed = m_preferences.departments().contains(department, Qt::CaseInsensitive);
        learned.department = !listed && m_preferences.addDepartment(department);
        // A department the file did not take gets no physicians there either.
        learned.referringPhysician = (listed || learned.department) && !referringPhysician.isEmpty() &&
                                     !m_preferences.referringPhysicians(department)
                                          .contains(referringPhysician, Qt::CaseInsensitive) &&
                                     m_preferences.addReferringPhysician(department, referringPhysician);
    }
    learned.examiningPhysician =
        !examiningPhysician.isEmpty() &&
        !m_preferences.physicians().contains(examiningPhysician, Qt::CaseInsensitive) &&
        m_preferences.addPhysician(examiningPhysician);
    return learned;
}
