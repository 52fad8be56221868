#pragma once

#include "core/organs/OrganChoices.h"
#include "core/templates/ImpressionResult.h"
#include "core/templates/ReportType.h"

#include <QString>

// 快速结论: every organ with chosen diseases becomes a numbered item, every normal organ a short name
// in one closing sentence. The numbers start at 1 on every press. The result is appended to the
// impression box as it is; empty when nothing applies. The report type changes only the diagnoses
// that rest on Doppler alone.
class ImpressionWalk
{
public:
    static QString compose(const OrganChoices &choices, ReportType type = ReportType::ColourDoppler);

private:
    ImpressionWalk(const OrganChoices &choices, ReportType type)
        : m_choices(choices.tickedOnly()), m_type(type)
    {
    }

    QString result();
    void single(int organ, QStringView name);
    void mayBeHidden(int organ, QStringView name, bool &notShown);
    void withNormalSide(int organ, QStringView name);
    void breasts();
    void kidneys();
    void optional(int organ, bool &normalFlag);
    void uterus();
    void earlyPregnancy(int organ, QStringView normalKey, QStringView pelvicFluidOnly);
    void fetus(int organ, QStringView normalKey);
    void adnexa();
    void adnexaBothOvaries(QStringView right, QStringView left);
    void closeNormalSentence();
    void fluids();
    struct PairedOrgans {
        int right;
        int left;
        QStringView bothNormal;
        QStringView rightNormal;
        QStringView leftNormal;
        bool bothSidesPhrase;
    };
    void paired(const PairedOrgans &pair);
    QString placed() const;

    ImpressionResult built(int organ, const QString &side = QString()) const;
    QString text(QStringView key) const;
    bool ticked(int organ) const { return m_choices.isTicked(organ); }
    bool empty(int organ) const { return m_choices.slot(organ).isEmpty(); }
    void addItem(const QString &text, QStringView joint = u"、");
    void name(QStringView key);
    void appendNormal(const QString &name);

    const OrganChoices m_choices;
    ReportType m_type;
    QString m_items;
    int m_count = 0;
    QString m_normals;
    QString m_fetalNormal;
    QString m_earlyNormal;
    bool m_maternal = false;
    bool m_gallbladderHidden = false;
    bool m_pancreasHidden = false;
    bool m_spleenHidden = false;
    bool m_bladderHidden = false;
    bool m_prostateHidden = false;
    bool m_appendixNormal = false;
    bool m_bowelNormal = false;
    bool m_ureterRight = false;
    bool m_ureterLeft = false;
    bool m_pelvicFluid = false;
};
