#include "core/platform/Environment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace
{

const QString ownFolderName = u"veltrane"_s;

// A program laid out as a package installs it (<prefix>/bin beside <prefix>/share/veltrane)
// never writes into its folder, not even for an administrator who could.
bool isInstalledLayout(const QString &programDir)
{
    return QFileInfo(QDir(programDir).filePath(u"../share/"_s + ownFolderName)).isDir();
}

} // namespace

Environment::Environment(QString programFile, QString desktopDir, QString documentsDir, QString tempDir,
                         const UserFolders &userFolders)
    : m_programFile(std::move(programFile)), m_runDir(QFileInfo(m_programFile).absolutePath()),
      m_settingsDir(m_runDir), m_desktopDir(std::move(desktopDir)), m_documentsDir(std::move(documentsDir)),
      m_tempDir(std::move(tempDir))
{
    const bool haveUserFolders = !userFolders.config.isEmpty() && !userFolders.data.isEmpty();
    if (haveUserFolders && (isInstalledLayout(m_runDir) || !QFileInfo(m_runDir).isWritable()))
        useUserFolders(userFolders);
}

void Environment::useUserFolders(const UserFolders &userFolders)
{
    m_besideProgram = false;
    m_settingsDir = QDir(userFolders.config).filePath(ownFolderName);
    m_runDir = QDir(userFolders.data).filePath(ownFolderName);
    for (const QString &folder : {m_settingsDir, m_runDir}) {
        // Every later write into the folder fails on its own; this says why.
        if (!QDir().mkpath(folder))
            qWarning("veltrane: cannot create the folder %s for the workstation's files", qPrintable(folder));
    }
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
                       QStandardPaths::writableLocation(QStandardPaths::DesktopLocation), documents, temp,
                       {QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
                        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)});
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
