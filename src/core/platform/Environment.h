#pragma once

#include <QString>

// The folders the workstation derives from the machine. Built once in main() from the
// running process; tests build it on scratch folders. Nothing else asks the machine
// for a path.
//
// The workstation's own files (the settings file, the help file, the sort database, the
// temporary pictures, the own logo) live beside the program when its folder can take them,
// the portable way. A program installed by the package, or one in a folder this user cannot
// write, keeps the settings file in the user's configuration folder and the other files in the
// user's data folder instead (both "veltrane" inside the XDG base folders), made when missing.
// The choice is made once, here.
class Environment final
{
public:
    // The user's XDG base folders ($XDG_CONFIG_HOME, $XDG_DATA_HOME). Left empty, the files
    // stay beside the program whatever its folder is.
    struct UserFolders {
        QString config;
        QString data;
    };

    Environment(QString programFile, QString desktopDir, QString documentsDir, QString tempDir,
                const UserFolders &userFolders = {});

    // The environment of this process: the program file, the user's desktop and documents
    // folders, the `temp` folder (the variable `temp`, else the system's temporary folder) and
    // the user's XDG base folders.
    static Environment fromSystem();

    QString programFile() const { return m_programFile; }
    // The folder of the workstation's own files: the program's folder, or the user's data folder.
    QString runDir() const { return m_runDir; }
    // The folder of the settings file: the program's folder, or the user's configuration folder.
    QString settingsDir() const { return m_settingsDir; }
    bool keepsFilesBesideProgram() const { return m_besideProgram; }
    QString desktopDir() const { return m_desktopDir; }
    QString documentsDir() const { return m_documentsDir; }
    QString tempDir() const { return m_tempDir; }
    // Where the dialog that chooses another program starts: the folder of installed programs.
    QString programsDir() const;

    // A file of the run directory, such as the sort database or the temporary picture.
    QString runFile(const QString &name) const;

private:
    void useUserFolders(const UserFolders &userFolders);

    QString m_programFile;
    QString m_runDir;
    QString m_settingsDir;
    QString m_desktopDir;
    QString m_documentsDir;
    QString m_tempDir;
    bool m_besideProgram = true;
};
