#include "core/templates/phrases/PhraseTables.h"

using namespace Qt::StringLiterals;

const PhraseTable &Phrases::neckVesselFindings()
{
    static const PhraseTable table{
        // carotid paragraph
        {u"opening"_s, u"    双侧颈总动脉、颈内动脉、颈外动脉结构管径大体正常，"_s},
        // a, h 颈动脉IMT增厚
        {u"imt.right"_s, u"右颈动脉内-中膜厚mm，"_s},
        {u"imt.left"_s, u"左颈动脉内-中膜厚mm，"_s},
        {u"a"_s, u"右颈动脉内-中膜增厚，厚mm，"_s},
        {u"h"_s, u"左颈动脉内-中膜增厚，厚mm，"_s},
        {u"right.smooth"_s, u"右颈总动脉、右颈内动脉、右颈外动脉内膜表面尚光滑"_s,
         u"，CDFI彩色血流充盈良好，频谱形态正常，血流速度、阻力指数、搏动指数等在正常范围。"_s, u"。"_s},
        {u"left.smooth"_s, u"左颈总动脉、左颈内动脉、左颈外动脉内膜表面尚光滑"_s,
         u"，CDFI彩色血流充盈良好，频谱形态正常，血流速度、阻力指数、搏动指数等在正常范围。"_s, u"。"_s},
        // plaques: b, c, d right; i, j, k left; g, n vertebral
        {u"b"_s, u"右颈总动脉前壁/后壁见一低/等/强回声斑块，大小mmXmm，形态规则/不规则"_s},
        {u"c"_s, u"右颈内动脉起始段前壁/后壁见一低/等/强回声斑块，大小mmXmm，形态规则/不规则"_s},
        {u"d"_s, u"右颈外动脉起始段前壁/后壁见一低/等/强回声斑块，大小mmXmm，形态规则/不规则"_s},
        {u"i"_s, u"左颈总动脉前壁/后壁见一低/等/强回声斑块，大小mmXmm，形态规则/不规则"_s},
        {u"j"_s, u"左颈内动脉起始段前壁/后壁见一低/等/强回声斑块，大小mmXmm，形态规则/不规则"_s},
        {u"k"_s, u"左颈外动脉起始段前壁/后壁见一低/等/强回声斑块，大小mmXmm，形态规则/不规则"_s},
        {u"g"_s, u"右椎动脉管壁见一低/等/强回声斑块，大小mmXmm"_s},
        {u"n"_s, u"左椎动脉管壁见一低/等/强回声斑块，大小mmXmm"_s},
        // the three alternatives after a plaque, for the physician to choose
        // in one sentence with the plaque, so that each plaque's alternatives stay its own
        {u"unchanged"_s, u""_s, u"，CDFI斑块处血流速度、频谱形态无明显改变"_s, u""_s},
        {u"vertebral.unchanged"_s, u""_s, u"，CDFI斑块处血流速度、频谱形态无明显改变"_s, u""_s},
        {u"narrowed"_s, u"//斑块处管径变窄，狭窄程度约%"_s},
        {u"narrowed.flow"_s, u""_s, u"，CDFI斑块处血流充盈缺损，PSV=cm/s，EDV=cm/s，ICA/CCA PSV比值="_s,
         u""_s},
        {u"occluded"_s, u"//斑块处血管完全闭塞"_s},
        {u"occluded.flow"_s, u""_s, u"，CDFI远端无血流信号。"_s, u"。"_s},
        // vertebral paragraph: calibre by e and l
        {u"calibre"_s, u"    双侧椎动脉管径大小正常，"_s},
        {u"calibre.e"_s, u"    右椎动脉管径全程细小，内径mm，左椎动脉管径大小正常，"_s},
        {u"calibre.l"_s, u"    右椎动脉管径大小正常，左椎动脉管径全程细小，内径mm，"_s},
        {u"calibre.e+l"_s, u"    双侧椎动脉管径全程细小，右椎动脉内径mm，左椎动脉内径mm，"_s},
        // course by f and m
        {u"course"_s, u"两侧椎动脉走行正常，"_s},
        {u"course.f+m"_s, u"两侧椎动脉走行迂曲，"_s},
        {u"course.f"_s, u"右侧椎动脉走行迂曲，左侧椎动脉走行正常，"_s},
        {u"course.m"_s, u"右侧椎动脉走行正常，左侧椎动脉走行迂曲，"_s},
        // flow direction, under 彩超 only: o, p
        {u"direction"_s, u"CDFI两侧椎动脉血流色彩与同侧颈总动脉相同，"_s},
        {u"direction.o"_s,
         u"CDFI右侧椎动脉血流色彩与同侧颈总动脉相反呈倒流状态，左侧椎动脉血流色彩与同侧颈总动脉相同，"_s},
        {u"direction.p"_s,
         u"CDFI右侧椎动脉血流色彩与同侧颈总动脉相同，左侧椎动脉血流色彩与同侧颈总动脉相反呈倒流状态，"_s},
        // under B超 the direction is not seen
        {u"direction.o.plain"_s, u"右侧椎动脉血流方向需彩色多普勒超声评估，"_s},
        {u"direction.p.plain"_s, u"左侧椎动脉血流方向需彩色多普勒超声评估，"_s},
    };
    return table;
}

// Side pairs: both sides, right, left.
const PhraseTable &Phrases::neckVesselImpression()
{
    static const PhraseTable table{
        {u"imt.both"_s, u"双侧颈动脉内中膜增厚"_s},
        {u"imt.right"_s, u"右颈动脉内中膜增厚"_s},
        {u"imt.left"_s, u"左颈动脉内中膜增厚"_s},
        {u"common.both"_s, u"双侧颈总动脉附壁斑块（狭窄程度：）"_s},
        {u"common.right"_s, u"右颈总动脉附壁斑块（狭窄程度：）"_s},
        {u"common.left"_s, u"左颈总动脉附壁斑块（狭窄程度：）"_s},
        {u"internal.both"_s, u"双侧颈内动脉附壁斑块（狭窄程度：）"_s},
        {u"internal.right"_s, u"右颈内动脉附壁斑块（狭窄程度：）"_s},
        {u"internal.left"_s, u"左颈内动脉附壁斑块（狭窄程度：）"_s},
        {u"external.both"_s, u"双侧颈外动脉附壁斑块（狭窄程度：）"_s},
        {u"external.right"_s, u"右颈外动脉附壁斑块（狭窄程度：）"_s},
        {u"external.left"_s, u"左颈外动脉附壁斑块（狭窄程度：）"_s},
        // vertebral hypoplasia has its own later forms
        {u"hypoplasia.both"_s, u"双侧椎动脉发育细小"_s},
        {u"hypoplasia.right"_s, u"右椎动脉发育细小"_s},
        {u"hypoplasia.left"_s, u"左椎动脉发育细小"_s},
        {u"hypoplasia.both.later"_s, u"，双侧椎动脉发育细小"_s},
        {u"hypoplasia.right.later"_s, u"，右椎动脉发育细小"_s},
        {u"hypoplasia.left.later"_s, u"，左椎动脉发育细小"_s},
        {u"steal.right"_s, u"右锁骨下动脉窃血"_s},
        {u"steal.left"_s, u"左锁骨下动脉窃血"_s},
        {u"steal.right.plain"_s,
         u"右侧椎动脉血流方向未能评估（右锁骨下动脉窃血待排，建议彩色多普勒超声检查）"_s},
        {u"steal.left.plain"_s,
         u"左侧椎动脉血流方向未能评估（左锁骨下动脉窃血待排，建议彩色多普勒超声检查）"_s},
        {u"tortuous.both"_s, u"双侧椎动脉走行迂曲"_s},
        {u"tortuous.right"_s, u"右椎动脉走行迂曲"_s},
        {u"tortuous.left"_s, u"左椎动脉走行迂曲"_s},
        {u"vertebral.both"_s, u"双侧椎动脉附壁斑块（狭窄程度：）"_s},
        {u"vertebral.right"_s, u"右椎动脉附壁斑块（狭窄程度：）"_s},
        {u"vertebral.left"_s, u"左椎动脉附壁斑块（狭窄程度：）"_s},
        {u"normal.right"_s, u"右侧颈动脉"_s},
        {u"normal.left"_s, u"左侧颈动脉"_s},
    };
    return table;
}
