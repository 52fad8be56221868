/*
 * Keeps the loaded picture in step with the logo state in the preferences. The methods that change
 * the logo write the state first and then call load(), which reads the state back and picks the
 * built-in picture, the own file or none. The last kind is stored apart from the state, so that
 * switching the logo off does not forget which one to restore.
 */
#include "core/setup/MedicalLogo.h"

#include "core/settings/Preferences.h"

#include <QFile>
#include <QImageReader>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace
{

// The chosen file's bytes, written beside the old own logo and moved into its place.
bool copyFile(const QString &from, const QString &to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    // QSaveFile replaces the old logo at commit(), so each early return below leaves that file as
    // it was.
    QSaveFile target(to);
    if (!target.open(QIODevice::WriteOnly))
        return false;
    constexpr qint64 chunk = 64 * 1024;
    while (!source.atEnd()) {
        const QByteArray bytes = source.read(chunk);
        // An empty read is a failure when the source reports an error; otherwise it is just the
        // end of the file.
        if (bytes.isEmpty() && source.error() != QFileDevice::NoError)
            return false;
        if (target.write(bytes) != bytes.size())
            return false;
    }
    return target.commit();
}

} // namespace

QString MedicalLogo::builtInKind()
{
    return u"默认"_s;
}

QString MedicalLogo::ownKind()
{
    return u"自选"_s;
}

QString MedicalLogo::offState()
{
    return u"不显"_s;
}

QString MedicalLogo::ownLogoFileName()
{
    return u"标志图片.bmp"_s;
}

MedicalLogo::MedicalLogo(Preferences &preferences, QString ownLogoPath, QImage builtIn)
    : m_preferences(preferences), m_ownLogoPath(std::move(ownLogoPath)), m_builtIn(std::move(builtIn))
{
}

void MedicalLogo::load()
{
    if (m_preferences.logoState() == builtInKind())
        m_picture = m_builtIn;
    else if (m_preferences.logoState() == ownKind())
        m_picture = readPicture(m_ownLogoPath);
    else
        m_picture = QImage();
}

void MedicalLogo::switchOff()
{
    // The picture follows the state the file holds, whether or not it took the change.
    m_preferences.setLogoState(offState());
    load();
}

void MedicalLogo::restoreLastKind()
{
    // A last kind other than the own one, an empty or unknown text included, gives the built-in
    // logo.
    m_preferences.setLogoState(m_preferences.lastLogoKind() == ownKind() ? ownKind() : builtInKind());
    load();
}

void MedicalLogo::useBuiltIn()
{
    setKind(builtInKind());
}

void MedicalLogo::useOwn()
{
    setKind(m_preferences.ownLogoChosen() == ownKind() ? ownKind() : builtInKind());
}

MedicalLogo::Choice MedicalLogo::chooseOwn(const QString &path)
{
    // The file is decoded before it is copied, so one that is no picture never replaces the own
    // logo. The preferences change after the copy is in place, because setKind() loads the picture
    // from there.
    if (readPicture(path).isNull())
        return Choice::NotAPicture;
    if (!copyFile(path, m_ownLogoPath))
        return Choice::NotSaved;
    m_preferences.setOwnLogoChosen(ownKind());
    setKind(ownKind());
    return Choice::Chosen;
}

bool MedicalLogo::ownInUse() const
{
    return m_preferences.logoState() == ownKind();
}

const QImage &MedicalLogo::picture() const
{
    return m_picture;
}

QImage MedicalLogo::readPicture(const QString &path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // Scaling while reading avoids decoding to a full-size image: 4096 x 512 becomes 1024 x 128. A
    // very thin picture, 4000 x 1, would come out 0 high, so each side is kept at 1 or more. A
    // picture whose size is not known beforehand is read unscaled.
    if (size.isValid() && (size.width() > maxSide || size.height() > maxSide)) {
        const QSize reduced = size.scaled(maxSide, maxSide, Qt::KeepAspectRatio);
        reader.setScaledSize(QSize(qMax(1, reduced.width()), qMax(1, reduced.height())));
    }
    return reader.read();
}

void MedicalLogo::setKind(const QString &kind)
{
    // The last kind is recorded when the state was taken, so a failed write does not change what
    // restoreLastKind() brings back.
    if (m_preferences.setLogoState(kind))
        m_preferences.setLastLogoKind(kind);
    load();
}
