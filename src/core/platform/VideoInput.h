#pragma once

#include "core/platform/VideoMode.h"

#include <QList>
#include <QString>

#include <functional>

typedef struct _GstElement GstElement;

// A video input the workstation can connect to: a capture device found by the device
// monitor, or a test picture generator.
struct VideoInput {
    QString name;
    QList<VideoMode> modes;
    // The mode used when none was chosen; -1 lets the device decide.
    int defaultMode = -1;
    // Makes a new source element for a pipeline (floating reference), or null.
    std::function<GstElement *()> createSource;
};
