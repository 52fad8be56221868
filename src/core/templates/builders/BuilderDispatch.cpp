/*
 * Routes an organ number to the builder of its findings or its impression. Both switches cover the
 * same organs, and a left and right pair shares one builder. They differ in what they forward:
 * every findings builder gets the report type, while among the impressions just thyroid, testis,
 * neck vessels and lower limb do.
 */
#include "core/organs/Organ.h"
#include "core/templates/builders/FindingsBuilders.h"
#include "core/templates/builders/ImpressionBuilders.h"

// The organ is a plain int and there is a default case, so the compiler will not point out an
// Organ value without a case. A new organ needs one in both switches.
FindingsResult Findings::forOrgan(int organ, QStringView slot, const QString &side, ReportType type)
{
    switch (organ) {
    case Organ::Liver:
        return liver(slot, type);
    case Organ::Gallbladder:
        return gallbladder(slot, type);
    case Organ::Pancreas:
        return pancreas(slot, type);
    case Organ::Spleen:
        return spleen(slot, type);
    // The side comes from the caller and is not derived from the organ number, so the two must
    // agree: LeftKidney passed with "右" reaches kidney as "右".
    case Organ::RightKidney:
    case Organ::LeftKidney:
        return kidney(slot, side, type);
    case Organ::Stomach:
        return stomach(slot, type);
    case Organ::Appendix:
        return appendix(slot, type);
    case Organ::Bladder:
        return bladder(slot, type);
    case Organ::Prostate:
        return prostate(slot, type);
    case Organ::Thyroid:
        return thyroid(slot, type);
    case Organ::Heart:
        return heart(slot, type);
    case Organ::Uterus:
        return uterus(slot, type);
    // No side is forwarded, so right and left give the same text for the same slot.
    case Organ::RightAdnexa:
    case Organ::LeftAdnexa:
        return adnexa(slot, type);
    case Organ::RightBreast:
    case Organ::LeftBreast:
        return breast(slot, type);
    // The pregnancy stages have their own marker letters: k fills the pouch segment in
    // veryEarlyPregnancy but is a twin marker in earlyPregnancy. A slot must stay with the organ
    // number it was ticked for.
    case Organ::VeryEarlyPregnancy:
        return veryEarlyPregnancy(slot, type);
    case Organ::EarlyPregnancy:
        return earlyPregnancy(slot, type);
    case Organ::EarlyMidPregnancy:
        return earlyMidPregnancy(slot, type);
    case Organ::MidLatePregnancy:
        return midLatePregnancy(slot, type);
    case Organ::Bowel:
        return bowel(slot, type);
    case Organ::SeminalVesicles:
        return seminalVesicles(slot, type);
    case Organ::RightTestis:
    case Organ::LeftTestis:
        return testis(slot, side, type);
    case Organ::RightEye:
    case Organ::LeftEye:
        return eye(slot, side, type);
    case Organ::NeckVessels:
        return neckVessels(slot, type);
    case Organ::RightLowerLimb:
    case Organ::LeftLowerLimb:
        return lowerLimb(slot, side, type);
    case Organ::BodySurface:
        return bodySurface(slot, type);
    // An unlisted number is not reported; the caller gets a default-constructed result.
    default:
        return {};
    }
}

ImpressionResult Impression::forOrgan(int organ, QStringView slot, const QString &side, ReportType type)
{
    switch (organ) {
    case Organ::Liver:
        return liver(slot);
    case Organ::Gallbladder:
        return gallbladder(slot);
    case Organ::Pancreas:
        return pancreas(slot);
    case Organ::Spleen:
        return spleen(slot);
    case Organ::RightKidney:
    case Organ::LeftKidney:
        return kidney(slot, side);
    case Organ::Stomach:
        return stomach(slot);
    case Organ::Appendix:
        return appendix(slot);
    case Organ::Bladder:
        return bladder(slot);
    case Organ::Prostate:
        return prostate(slot);
    case Organ::Thyroid:
        return thyroid(slot, type);
    case Organ::Heart:
        return heart(slot);
    case Organ::Uterus:
        return uterus(slot);
    case Organ::RightAdnexa:
    case Organ::LeftAdnexa:
        return adnexa(slot);
    // Unlike the breast findings, the impression does take the side, so it must be passed
    // correctly here too.
    case Organ::RightBreast:
    case Organ::LeftBreast:
        return breast(slot, side);
    case Organ::VeryEarlyPregnancy:
        return veryEarlyPregnancy(slot);
    case Organ::EarlyPregnancy:
        return earlyPregnancy(slot);
    case Organ::EarlyMidPregnancy:
        return earlyMidPregnancy(slot);
    case Organ::MidLatePregnancy:
        return midLatePregnancy(slot);
    case Organ::Bowel:
        return bowel(slot);
    case Organ::SeminalVesicles:
        return seminalVesicles(slot);
    case Organ::RightTestis:
    case Organ::LeftTestis:
        return testis(slot, side, type);
    case Organ::RightEye:
    case Organ::LeftEye:
        return eye(slot, side);
    case Organ::NeckVessels:
        return neckVessels(slot, type);
    case Organ::RightLowerLimb:
    case Organ::LeftLowerLimb:
        return lowerLimb(slot, side, type);
    case Organ::BodySurface:
        return bodySurface(slot);
    default:
        return {};
    }
}
