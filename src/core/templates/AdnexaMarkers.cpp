/*
 * Splits a slot's marker characters into two groups by testing them against one short list, so a
 * marker added to that list moves from oneSide to bothOvaries.
 */
#include "core/templates/AdnexaMarkers.h"

namespace
{
constexpr char16_t bothOvaryMarkers[] = u"cd";
}

// Walks the list, not the slot: "dacc" gives "cd", in list order and without repeats, while
// oneSide keeps the slot's own order.
QString AdnexaMarkers::bothOvaries(QStringView slot)
{
    QString markers;
    for (QChar m : QStringView(bothOvaryMarkers)) {
        if (slot.contains(m))
            markers += m;
    }
    return markers;
}

QString AdnexaMarkers::oneSide(QStringView slot)
{
    QString markers;
    for (QChar m : slot) {
        if (!QStringView(bothOvaryMarkers).contains(m))
            markers += m;
    }
    return markers;
}

bool AdnexaMarkers::concernBothOvaries(QStringView slot)
{
    return !bothOvaries(slot).isEmpty();
}
