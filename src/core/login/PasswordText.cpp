/*
 * Folds widths before removing spaces, so the removal sees text already folded.
 */
#include "core/login/PasswordText.h"

#include "core/text/TextNormalise.h"

QString normalisedPassword(const QString &typed)
{
    return withoutSpaces(toHalfWidth(typed));
}
