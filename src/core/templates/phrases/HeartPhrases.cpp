/*
 * Supplies the heart report as three blocks and a single impression. The blocks carry their own
 * line breaks and indents, so they are joined without separators, with "m-mode" first because it
 * holds the title.
 */
#include "core/templates/phrases/PhraseTables.h"

using namespace Qt::StringLiterals;

const PhraseTable &Phrases::heartFindings()
{
    // Leaving out "doppler" leaves no gap: the report has five lines with it and three without.
    static const PhraseTable table{
        {u"m-mode"_s,
         u"心脏超声检查：\r\n    M超测量值：左心室舒张末期内径mm，左心室收缩末期内径mm，右心室舒张末期内径mm，右心室流出道内径mm，室间隔舒张期厚mm，室间隔收缩期厚mm，左室后壁舒张期厚mm，左室后壁收缩期厚mm，主动脉根部内径mm，左心房内径mm，左室射血分数%，左室短轴缩短率%。"_s},
        // under 彩超 only
        {u"doppler"_s,
         u"\r\n    频谱多普勒：主动脉根部m/s，降主动脉m/s，主肺动脉m/s，二尖瓣m/s，三尖瓣m/s。\r\n    彩色多普勒：各瓣口未见明显反流，心房、心室及大动脉水平未见分流。"_s},
        {u"2d"_s,
         u"\r\n    二维声像图：左房不大，左室不大，室间隔无增厚，左室后壁无增厚，室间隔与左室后壁运动协调，二尖瓣回声纤细柔软，开放幅度正常，关闭活动未见异常；右房不大，右室不大，三尖瓣回声纤细柔软，开放幅度正常，关闭活动未见异常；房间隔回声无中断，室间隔回声无中断；主动脉位置正常，形态正常，主动脉瓣开放活动正常，关闭活动未见异常；肺动脉位置正常，形态正常，肺动脉瓣开放活动正常，关闭活动未见异常；左肺动脉根部与降主动脉之间未见异常通道；心包腔未见积液。"_s},
    };
    return table;
}

const PhraseTable &Phrases::heartImpression()
{
    static const PhraseTable table{
        {u"a"_s, u"心脏超声异常，请结合临床。"_s},
    };
    return table;
}
