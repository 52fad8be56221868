#include "core/templates/phrases/PhraseTables.h"

using namespace Qt::StringLiterals;

// The paragraph starts with the side word ("右", "左" or "双") before "侧睾丸".
const PhraseTable &Phrases::testisFindings()
{
    static const PhraseTable table{
        // normal segments
        {u"size"_s, u"侧睾丸大小形态正常，"_s},
        {u"capsule"_s, u"包膜完整，"_s},
        {u"parenchyma"_s, u"实质回声细密均匀，内未见明显异常回声，"_s},
        {u"epididymis"_s, u"附睾头大小形态正常，内未见明显占位性回声。"_s},
        // a 睾丸炎
        {u"a.size"_s, u"侧睾丸体积增大，大小mmXmmXmm，"_s},
        {u"a"_s, u"实质回声减低，分布不均匀"_s, u"，CDFI睾丸内血流信号明显增多，"_s, u"，"_s},
        // c 睾丸扭转
        {u"c.size"_s, u"侧睾丸体积增大，位置上移，大小mmXmmXmm，"_s},
        {u"c"_s, u"实质回声减低不均匀，精索扭曲增粗呈“线团征”"_s, u"，CDFI睾丸内血流信号明显减少或消失，"_s,
         u"，"_s},
        {u"c.hydrocele"_s, u"鞘膜腔内见少量无回声区包绕睾丸。"_s},
        // d 附睾炎 (after the side word)
        {u"d"_s, u"侧附睾体积增大，以附睾头/尾为著，大小mmXmm，回声减低不均匀"_s,
         u"，CDFI附睾内血流信号明显增多。"_s, u"。"_s},
        // b 睾丸鞘膜积液
        {u"b"_s, u"鞘膜腔内见无回声区，最宽达mm。"_s},
        // e 精索静脉曲张
        {u"e"_s, u"同侧精索静脉迂曲扩张，呈蜿蜒管状无回声，最宽处内径mm"_s,
         u"，CDFI其内可见静脉血流信号，Valsalva试验可见反流，反流时间s。"_s, u"。"_s},
    };
    return table;
}

const PhraseTable &Phrases::testisImpression()
{
    static const PhraseTable table{
        {u"a"_s, u"睾丸炎"_s},
        {u"c"_s, u"睾丸扭转"_s},
        {u"d"_s, u"附睾炎"_s},
        {u"b"_s, u"睾丸鞘膜积液"_s},
        {u"e"_s, u"精索静脉曲张"_s},
        {u"c.plain"_s, u"睾丸体积增大伴精索扭曲增粗（睾丸扭转待排，建议彩色多普勒超声检查）"_s},
    };
    return table;
}
