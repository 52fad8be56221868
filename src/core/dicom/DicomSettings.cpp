/*
 * Checks DICOM settings as text and answers with a message, or an empty string when a value
 * passes; DicomPeer::configured applies the same checks to stored values, with the port already a
 * number.
 */
#include "core/dicom/DicomSettings.h"

using namespace Qt::StringLiterals;

bool DicomPeer::configured() const
{
    return DicomRules::aeTitleProblem(aeTitle).isEmpty() && DicomRules::hostProblem(host).isEmpty() &&
           port >= 1 && port <= 65535;
}

namespace DicomRules
{

QString aeTitleProblem(const QString &aeTitle)
{
    if (aeTitle.trimmed().isEmpty())
        return u"AE标题不能为空。"_s;
    if (aeTitle.size() > 16)
        return u"AE标题最多16个字符。"_s;
    for (const QChar c : aeTitle) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return u"AE标题只能由英文字母、数字和英文符号组成。"_s;
        if (c == u'\\')
            return u"AE标题中不能有“\\”。"_s;
    }
    return {};
}

QString portProblem(const QString &port)
{
    bool number = false;
    // toInt also clears number for empty text and for values beyond int, so both end in the same
    // message.
    const int value = port.trimmed().toInt(&number);
    if (!number || value < 1 || value > 65535)
        return u"端口必须是1到65535之间的整数。"_s;
    return {};
}

QString hostProblem(const QString &host)
{
    if (host.trimmed().isEmpty())
        return u"主机不能为空。"_s;
    for (const QChar c : host) {
        // Unlike in an AE title, the space itself is refused, so a host with blanks around it
        // fails rather than being trimmed.
        if (c.unicode() <= 0x20 || c.unicode() > 0x7e)
            return u"主机名或IP地址中有不允许的字符。"_s;
    }
    return {};
}

QString peerProblem(const QString &what, const QString &aeTitle, const QString &host, const QString &port)
{
    // An AE title of spaces alone counts as filled in, so it goes on to aeTitleProblem and is
    // refused.
    if (aeTitle.isEmpty() && host.trimmed().isEmpty() && port.trimmed().isEmpty())
        return {};
    for (const QString &problem : {aeTitleProblem(aeTitle), hostProblem(host), portProblem(port)}) {
        if (!problem.isEmpty())
            return what + u"："_s + problem;
    }
    return {};
}

} // namespace DicomRules
