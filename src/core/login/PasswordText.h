#pragma once

#include <QString>

// The form in which a typed password is compared and stored: full-width characters as
// their half-width forms, then every space removed.
QString normalisedPassword(const QString &typed);
