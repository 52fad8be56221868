#pragma once

#include "core/organs/OrganChoices.h"
#include "core/templates/FindingsResult.h"
#include "core/templates/ReportType.h"

#include <QString>

// 快速描述: walks the ticked organs in a fixed order and writes the findings, using the normal text of
// an organ without chosen diseases and the organ's builder otherwise. The result is appended to the
// findings box as it is (nothing between the box's text and it); empty when no organ is ticked.
class FindingsWalk
{
public:
    static QString compose(const OrganChoices &choices, ReportType type);

private:
    FindingsWalk(const OrganChoices &choices, ReportType type) : m_choices(choices.tickedOnly()), m_type(type)
    {
    }

    QString result();
    void pregnancy();
    void single(int organ, QStringView normalKey, bool wantsSummary);
    void heart();
    void neck();
    void eyes();
    void breasts();
    void kidneys();
    void testes();
    void adnexa();
    void fixedTexts();
    void lowerLimbs();

    QString normal(QStringView key) const;
    QString built(int organ, const QString &side = QString());
    // The builder's result; its lesion flag counts as CDFI given.
    FindingsResult builderResult(int organ, const QString &side = QString());
    QString adnexaBothOvaries(QStringView right, QStringView left);
    bool ticked(int organ) const { return m_choices.isTicked(organ); }
    bool empty(int organ) const { return m_choices.slot(organ).isEmpty(); }
    void append(const QString &text);

    const OrganChoices m_choices;
    ReportType m_type;
    QString m_fetal;
    QString m_maternal;
    bool m_fetalPresent = false;
    bool m_maternalPresent = false;
    bool m_cdfiGiven = false;
    bool m_summaryWanted = false;
};
