#include "core/platform/Environment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

Environment::Environment(QString programFile, QString desktopDir, QString documentsDir, QString tempDir)
    : m_programFile(std::move(programFile)), m_runDir(QFileInfo(m_programFile).absolutePath()),
      m_desktopDir(std::move(desktopDir)), m_documentsDir(std::move(documentsDir)),
      m_tempDir(std::move(tempDir))
{
}

Environment Environment::fromSystem()
{
    QString temp = qEnvironmentVariable("temp");
    if (temp.isEmpty())
        temp = QDir::tempPath();
    // A user without a documents folder starts the file dialogs in the home folder.
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QDir(documents).exists())
        documents = QDir::homePath();
    return Environment(QCoreApplication::applicationFilePath(),
                       QStandardPaths::writableLocation(QStandardPaths::DesktopLocation), documents, temp);
}

QString Environment::runFile(const QString &name) const
{
    return QDir(m_runDir).filePath(name);
}

QString Environment::programsDir() const
{
    const QString programFiles = qEnvironmentVariable("ProgramFiles");
    return programFiles.isEmpty() ? u"/usr/bin"_s : programFiles;
}
