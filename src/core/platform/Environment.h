#pragma once

#include <QString>

// The folders the workstation derives from the machine. Built once in main() from the
// running process; tests build it on scratch folders. Nothing else asks the machine
// for a path.
class Environment final
{
public:
    Environment(QString programFile, QString desktopDir, QString documentsDir, QString tempDir);

    // The environment of this process: the program file, the user's desktop and documents
    // folders, and the `temp` folder (the variable `temp`, else the system's temporary folder).
    static Environment fromSystem();

    QString programFile() const { return m_programFile; }
    QString runDir() const { return m_runDir; }
    QString desktopDir() const { return m_desktopDir; }
    QString documentsDir() const { return m_documentsDir; }
    QString tempDir() const { return m_tempDir; }
    // Where the dialog that chooses another program starts: the folder of installed programs.
    QString programsDir() const;

    // A file of the run directory, such as the settings file or the sort database.
    QString runFile(const QString &name) const;

private:
    QString m_programFile;
    QString m_runDir;
    QString m_desktopDir;
    QString m_documentsDir;
    QString m_tempDir;
};
