#pragma once

#include <QImage>

// The logo the program carries: a red cross in a red ring, a square JPEG of 106 × 106 pixels.
QImage builtInLogo();
