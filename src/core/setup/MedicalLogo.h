#pragma once

#include <QImage>
#include <QString>

class Preferences;

// The medical logo printed in the report's top-left corner: the built-in logo, an own picture
// copied into the run directory, or none. The logo state, the kind last chosen and whether an own
// picture was ever chosen are kept in the state and in the settings file side by side; the
// loaded picture is the state's logo, which the report draws.
class MedicalLogo final
{
public:
    static QString builtInKind();
    static QString ownKind();
    static QString offState();
    // The own logo in the run directory: a copy of the chosen file's bytes, whatever its format.
    static QString ownLogoFileName();

    enum class Choice { Chosen, NotAPicture, NotSaved };

    MedicalLogo(Preferences &preferences, QString ownLogoPath, QImage builtIn);

    // Start-up: the picture of the stored logo state; none for "不显" or an unknown state, and
    // none when the own logo file is missing or unreadable.
    void load();
    void switchOff();
    // The logo dialog opens: the kind last chosen becomes the logo again.
    void restoreLastKind();
    void useBuiltIn();
    // The own logo, or the built-in one while no own picture was ever chosen.
    void useOwn();
    // Copies the picture at `path` to the own logo file and uses it. A file that is no picture,
    // or a copy that cannot be written, changes nothing.
    Choice chooseOwn(const QString &path);

    bool ownInUse() const;
    // The loaded logo picture: null when there is none.
    const QImage &picture() const;
    const QImage &builtIn() const { return m_builtIn; }

    // A picture as the logo reads it: its format taken from the content whatever the file name
    // says, and reduced to at most `maxSide` pixels on its longer side (the logo prints 15 mm
    // wide). A null image when the file is no picture that can be decoded.
    static QImage readPicture(const QString &path);
    static constexpr int maxSide = 1024;

private:
    void setKind(const QString &kind);

    Preferences &m_preferences;
    QString m_ownLogoPath;
    QImage m_builtIn;
    QImage m_picture;
};
