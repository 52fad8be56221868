/*
 * Translates list positions to one-character markers and back through a table built on first use.
 */
#include "core/organs/DiseaseMarkers.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace
{
const QStringList &markers()
{
    // 26 letters, 10 digits, 17 symbols and 10 Greek letters make the 63 of Count. Stored slots
    // depend on this order: position 27 is "0", 37 is "~".
    static const QStringList table = [] {
        QStringList list;
        for (char16_t c = u'a'; c <= u'z'; ++c)
            list.append(QString(QChar(c)));
        for (char16_t c = u'0'; c <= u'9'; ++c)
            list.append(QString(QChar(c)));
        const QString symbols = u"~!@#$%^&*-=_+<>/\\"_s;
        for (QChar c : symbols)
            list.append(QString(c));
        const QString greek = u"αβγδεζηθλμ"_s;
        for (QChar c : greek)
            list.append(QString(c));
        return list;
    }();
    return table;
}
} // namespace

QString DiseaseMarkers::marker(int position)
{
    if (position < 1 || position > Count)
        return {};
    return markers().at(position - 1);
}

int DiseaseMarkers::position(QStringView marker)
{
    // indexOf() gives -1 for an unknown marker, which becomes 0.
    return int(markers().indexOf(marker.toString())) + 1;
}
