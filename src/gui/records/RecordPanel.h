#pragma once

#include "core/store/ExaminationRecord.h"

namespace Ui
{
class RecordsPage;
}

// The record panel 诊断分组框1 of the 记录 page: shows one examination, or nothing for a
// year or month item.
class RecordPanel final
{
public:
    explicit RecordPanel(Ui::RecordsPage &form);

    void show(const ExaminationRecord &record);
    // Empty values, as for a year or month item.
    void clear();
    // Empty values, and in the findings box why the examination shown before is no longer shown.
    void showGone(const QString &why);

    // The examination shown last, which the record report prints.
    int shownNumber() const { return m_shownNumber; }
    QString shownName() const { return m_shownName; }
    // The stored picture of the examination shown, as its file bytes; empty when none is shown.
    QByteArray shownPicture() const { return m_shownPicture; }
    // False while the panel is empty (a year or month chosen, or nothing yet).
    bool showsExamination() const { return m_showsExamination; }
    // The examination shown, as stored; meaningful while showsExamination().
    const ExaminationRecord &shownRecord() const { return m_shownRecord; }

private:
    void showExamination(const ExaminationRecord &record);
    // The worklist item the examination came from, beside the 超声所见 and 备注 captions.
    void showWorklistLink(const WorklistLink &link);

    Ui::RecordsPage &m_form;
    int m_shownNumber = -1;
    QString m_shownName;
    QByteArray m_shownPicture;
    ExaminationRecord m_shownRecord;
    bool m_showsExamination = false;
};
