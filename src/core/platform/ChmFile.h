#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

struct chmFile;

// A compiled HTML help file (ITSF) opened for reading its files by their paths, such as
// "/参考值.htm".
class ChmFile final
{
public:
    explicit ChmFile(const QString &path);
    ~ChmFile();
    ChmFile(const ChmFile &) = delete;
    ChmFile &operator=(const ChmFile &) = delete;

    bool isOpen() const { return m_file != nullptr; }
    std::optional<QByteArray> read(const QString &path) const;
    // The paths of the files it holds (folders and the compiler's own files left out).
    QStringList paths() const;

private:
    chmFile *m_file = nullptr;
};
