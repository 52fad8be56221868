#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The compiled help file the program carries: written beside the program when it is
// missing or differs from the carried copy, and read page by page through "its:" addresses.
class HelpFile final
{
public:
    static const QString fileName;
    // The MD5 digest of the carried copy, 32 lower-case hexadecimal digits, fixed when the
    // program is built.
    static const QString carriedDigest;
    // The pages of the 知识 page and of the 帮助 page, in the order of their radio buttons.
    static const QStringList knowledgePages;
    static const QStringList helpPages;

    // The carried copy, whole.
    static QByteArray carried();
    static QString digestOf(const QString &path);

    // Writes the carried copy to runDir when the file there is missing or its digest
    // differs; the new copy is written beside it and moved into place. False when the
    // file is not current afterwards.
    static bool ensure(const QString &runDir);

    // The address of a page inside the help file: "its:" + file + "::" + page.
    static QString address(const QString &helpFilePath, const QString &page);
    // The file and the page of such an address; both empty when it is none.
    static std::pair<QString, QString> splitAddress(const QString &address);
};
