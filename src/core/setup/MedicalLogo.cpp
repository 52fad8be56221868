#include "core/setup/MedicalLogo.h"

#include "core/app/WorkstationState.h"
#include "core/settings/Settings.h"

#include <QFile>
#include <QImageReader>
#include <QSaveFile>

namespace
{

// The chosen file's bytes, written beside the old own logo and moved into its place.
bool copyFile(const QString &from, const QString &to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    QSaveFile target(to);
    if (!target.open(QIODevice::WriteOnly))
        return false;
    constexpr qint64 chunk = 64 * 1024;
    while (!source.atEnd()) {
        const QByteArray bytes = source.read(chunk);
        if (bytes.isEmpty() && source.error() != QFileDevice::NoError)
            return false;
        if (target.write(bytes) != bytes.size())
            return false;
    }
    return target.commit();
}

} // namespace

MedicalLogo::MedicalLogo(WorkstationState &state, Settings &settings, QString ownLogoPath, QImage builtIn)
    : m_state(state), m_settings(settings), m_ownLogoPath(std::move(ownLogoPath)),
      m_builtIn(std::move(builtIn))
{
}

void MedicalLogo::load()
{
    if (m_state.logoState == builtInKind())
        m_state.logo = m_builtIn;
    else if (m_state.logoState == ownKind())
        m_state.logo = readPicture(m_ownLogoPath);
    else
        m_state.logo = QImage();
}

void MedicalLogo::switchOff()
{
    m_state.logoState = offState();
    m_settings.setText(Keys::logoState, m_state.logoState);
    m_state.logo = QImage();
}

void MedicalLogo::restoreLastKind()
{
    m_state.logoState = m_state.lastLogoKind == ownKind() ? ownKind() : builtInKind();
    load();
    m_settings.setText(Keys::logoState, m_state.logoState);
}

void MedicalLogo::useBuiltIn()
{
    setKind(builtInKind());
}

void MedicalLogo::useOwn()
{
    setKind(m_state.ownLogoChosen == ownKind() ? ownKind() : builtInKind());
}

MedicalLogo::Choice MedicalLogo::chooseOwn(const QString &path)
{
    if (readPicture(path).isNull())
        return Choice::NotAPicture;
    if (!copyFile(path, m_ownLogoPath))
        return Choice::NotSaved;
    m_state.ownLogoChosen = ownKind();
    m_settings.setText(Keys::ownLogoChosen, ownKind());
    setKind(ownKind());
    return Choice::Chosen;
}

bool MedicalLogo::ownInUse() const
{
    return m_state.logoState == ownKind();
}

const QImage &MedicalLogo::picture() const
{
    return m_state.logo;
}

QImage MedicalLogo::readPicture(const QString &path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > maxSide || size.height() > maxSide)) {
        const QSize reduced = size.scaled(maxSide, maxSide, Qt::KeepAspectRatio);
        reader.setScaledSize(QSize(qMax(1, reduced.width()), qMax(1, reduced.height())));
    }
    return reader.read();
}

void MedicalLogo::setKind(const QString &kind)
{
    m_state.logoState = kind;
    m_state.lastLogoKind = kind;
    m_settings.setText(Keys::logoState, kind);
    m_settings.setText(Keys::lastLogoKind, kind);
    load();
}
