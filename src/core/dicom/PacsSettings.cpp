/*
 * Fills PacsSettings from the dicom section of the settings file, trimming the texts but rejecting
 * nothing: configured() judges the values afterwards.
 */
#include "core/dicom/PacsSettings.h"

#include "core/settings/ProfileFile.h"

using namespace Qt::StringLiterals;

PacsSettings PacsSettings::read(const ProfileFile &file)
{
    const QString section = u"dicom"_s;
    PacsSettings settings;
    // A missing or blank station title leaves the default in place.
    const QString station = file.readString(section, u"bjaet"_s).trimmed();
    if (!station.isEmpty())
        settings.stationAeTitle = station;
    settings.aeTitle = file.readString(section, u"pacsaet"_s).trimmed();
    settings.host = file.readString(section, u"pacszj"_s).trimmed();
    settings.port = file.readInt(section, u"pacsdk"_s, 0);
    settings.sendOnSave = file.readString(section, u"bcfs"_s).trimmed() == u"1"_s;
    return settings;
}
