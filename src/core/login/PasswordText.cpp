#include "login/PasswordText.h"

#include "text/TextNormalise.h"

QString normalisedPassword(const QString &typed)
{
    return withoutSpaces(toHalfWidth(typed));
}
