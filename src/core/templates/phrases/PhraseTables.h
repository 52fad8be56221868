/*
 * Declares the accessors through which report code reaches the phrase tables. They return const
 * references, so callers read shared tables and cannot change them.
 */
#pragma once

#include "core/templates/PhraseTable.h"

// One findings table and one impression table per organ (paired organs share theirs).
namespace Phrases
{
const PhraseTable &liverFindings();
const PhraseTable &liverImpression();
const PhraseTable &gallbladderFindings();
const PhraseTable &gallbladderImpression();
const PhraseTable &pancreasFindings();
const PhraseTable &pancreasImpression();
const PhraseTable &spleenFindings();
const PhraseTable &spleenImpression();
// Texts cover one side and follow the side word, so a report on both kidneys uses the table twice.
const PhraseTable &kidneyFindings();
const PhraseTable &kidneyImpression();
const PhraseTable &stomachFindings();
const PhraseTable &stomachImpression();
const PhraseTable &appendixFindings();
const PhraseTable &appendixImpression();
const PhraseTable &bladderFindings();
const PhraseTable &bladderImpression();
const PhraseTable &prostateFindings();
const PhraseTable &prostateImpression();
const PhraseTable &thyroidFindings();
const PhraseTable &thyroidImpression();
const PhraseTable &heartFindings();
const PhraseTable &heartImpression();
const PhraseTable &uterusFindings();
const PhraseTable &uterusImpression();
const PhraseTable &adnexaFindings();
const PhraseTable &adnexaImpression();
const PhraseTable &breastFindings();
const PhraseTable &breastImpression();
const PhraseTable &veryEarlyPregnancyFindings();
const PhraseTable &veryEarlyPregnancyImpression();
const PhraseTable &earlyPregnancyFindings();
const PhraseTable &earlyPregnancyImpression();
// Disease letters are not interchangeable with those of midLatePregnancyFindings(), although the
// two share some texts.
const PhraseTable &earlyMidPregnancyFindings();
const PhraseTable &earlyMidPregnancyImpression();
const PhraseTable &midLatePregnancyFindings();
const PhraseTable &midLatePregnancyImpression();
const PhraseTable &bowelFindings();
const PhraseTable &bowelImpression();
const PhraseTable &seminalVesicleFindings();
const PhraseTable &seminalVesicleImpression();
const PhraseTable &testisFindings();
const PhraseTable &testisImpression();
const PhraseTable &eyeFindings();
const PhraseTable &eyeImpression();
// Covers both sides in one table, with separate letters for right and left: a common carotid
// plaque is "b" on the right and "i" on the left.
const PhraseTable &neckVesselFindings();
const PhraseTable &neckVesselImpression();
const PhraseTable &lowerLimbFindings();
// "i" and "j" have ".plain" forms for B超, which name the widened vein instead of the valve.
const PhraseTable &lowerLimbImpression();
const PhraseTable &bodySurfaceFindings();
const PhraseTable &bodySurfaceImpression();
// The walks' texts for organs without chosen diseases, and the impression names.
const PhraseTable &normalFindings();
const PhraseTable &normalImpressions();
} // namespace Phrases
