/*
 * Owns a chmlib handle from constructor to destructor. When opening fails the handle stays null,
 * and read() and paths() then return nothing instead of calling the library.
 */
#include "core/platform/ChmFile.h"

#include <QFile>

#include <chm_lib.h>

ChmFile::ChmFile(const QString &path) : m_file(chm_open(QFile::encodeName(path).constData())) {}

ChmFile::~ChmFile()
{
    if (m_file)
        chm_close(m_file);
}

std::optional<QByteArray> ChmFile::read(const QString &path) const
{
    if (!m_file)
        return std::nullopt;
    chmUnitInfo unit{};
    if (chm_resolve_object(m_file, path.toUtf8().constData(), &unit) != CHM_RESOLVE_SUCCESS)
        return std::nullopt;
    // Pages and pictures are small; a length beyond what memory holds is a damaged file.
    if (unit.length > LONGUINT64(512) * 1024 * 1024)
        return std::nullopt;
    // Left unfilled because the retrieval overwrites it; the length comparison below keeps a
    // partly filled array from being returned.
    QByteArray data(qsizetype(unit.length), Qt::Uninitialized);
    const LONGINT64 read = chm_retrieve_object(m_file, &unit, reinterpret_cast<unsigned char *>(data.data()),
                                               0, LONGINT64(unit.length));
    if (read != LONGINT64(unit.length))
        return std::nullopt;
    return data;
}

QStringList ChmFile::paths() const
{
    QStringList found;
    if (!m_file)
        return found;
    chm_enumerate(
        m_file, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES,
        [](chmFile *, chmUnitInfo *unit, void *context) {
            // The library takes a plain function pointer, so the lambda captures nothing and gets
            // the list through context.
            static_cast<QStringList *>(context)->append(QString::fromUtf8(unit->path));
            return CHM_ENUMERATOR_CONTINUE;
        },
        &found);
    return found;
}
