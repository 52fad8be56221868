#include "core/settings/NameLearner.h"

#include "core/app/WorkstationState.h"
#include "core/settings/Settings.h"
#include "core/settings/SettingsName.h"
#include "core/settings/TextList.h"

NameLearner::NameLearner(Settings &settings, WorkstationState &state) : m_settings(settings), m_state(state)
{
}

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
        if (!m_state.departments.contains(department, Qt::CaseInsensitive)) {
            m_state.departments.append(department);
            learned.department = true;
            learned.referringPhysician = !referringPhysician.isEmpty();
            m_settings.setDepartmentPhysicians(department, learned.referringPhysician
                                                               ? TextList::append({}, referringPhysician)
                                                               : QString());
        } else {
            const QString physicians = m_settings.departmentPhysicians(department);
            if (!referringPhysician.isEmpty() && !TextList::split(physicians).contains(referringPhysician)) {
                learned.referringPhysician = true;
                m_settings.setDepartmentPhysicians(department,
                                                   TextList::append(physicians, referringPhysician));
            }
        }
    }
    if (!examiningPhysician.isEmpty() && !m_state.physicians.contains(examiningPhysician)) {
        m_state.physicians.append(examiningPhysician);
        m_state.physiciansValue = TextList::append(m_state.physiciansValue, examiningPhysician);
        m_settings.setText(Keys::physicians, m_state.physiciansValue);
        learned.examiningPhysician = true;
    }
    return learned;
}
