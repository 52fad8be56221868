#pragma once

// The organ numbers carried by the organ boxes as their tag; slot N of the selection belongs to organ N.
namespace Organ
{
enum Number : int {
    Liver = 1,
    Gallbladder = 2,
    Pancreas = 3,
    Spleen = 4,
    RightKidney = 5,
    LeftKidney = 6,
    Stomach = 7,
    Appendix = 8,
    Bladder = 9,
    Prostate = 10,
    Thyroid = 11,
    Heart = 12,
    Uterus = 13,
    RightAdnexa = 14,
    LeftAdnexa = 15,
    Ovulation = 16,
    RightBreast = 17,
    LeftBreast = 18,
    VeryEarlyPregnancy = 19,
    EarlyPregnancy = 20,
    EarlyMidPregnancy = 21,
    MidLatePregnancy = 22,
    Bowel = 23,
    SeminalVesicles = 24,
    RightTestis = 25,
    LeftTestis = 26,
    RightEye = 27,
    LeftEye = 28,
    NeckVessels = 29,
    RightLowerLimb = 30,
    LeftLowerLimb = 31,
    BodySurface = 32,
    PleuralEffusion = 33,
    Ascites = 34,
};
constexpr int First = 1;
constexpr int Last = 34;
// Slot 35 belongs to no organ; only the organ reset writes it.
constexpr int SlotCount = 35;
} // namespace Organ
