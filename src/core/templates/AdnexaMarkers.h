#pragma once

#include <QString>
#include <QStringView>

// The adnexal diseases of a slot split by what they concern: 多囊卵巢 (c) and 黄素囊肿 (d)
// concern both ovaries, every other disease one side.
namespace AdnexaMarkers
{

QString bothOvaries(QStringView slot);
QString oneSide(QStringView slot);
// Whether a disease of the slot concerns both ovaries.
bool concernBothOvaries(QStringView slot);

} // namespace AdnexaMarkers
