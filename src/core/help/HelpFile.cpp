/*
 * Keeps the help file on disk equal to the copy built into the program, and builds and splits the
 * addresses of its pages. ensure() compares digests first and takes bytes from carried() only when
 * it has to write; splitAddress() undoes address().
 */
#include "core/help/HelpFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>

using namespace Qt::StringLiterals;

// The resource lives in this static library; naming it keeps it in the program. Outside
// any namespace, as the resource's own functions are.
static void loadCarriedResource()
{
    Q_INIT_RESOURCE(help);
}

namespace
{

const QString marker = u"::"_s;
const QString scheme = u"its:"_s;

} // namespace

const QString HelpFile::fileName = u"Veltrane超声工作站使用帮助.chm"_s;

const QStringList HelpFile::knowledgePages{u"/参考值.htm"_s, u"/头颅.htm"_s, u"/颈部.htm"_s, u"/胸部.htm"_s,
                                           u"/腹部.htm"_s,   u"/外阴.htm"_s, u"/四肢.htm"_s, u"/体表.htm"_s,
                                           u"/妇科.htm"_s,   u"/孕产.htm"_s};

const QStringList HelpFile::helpPages{u"/帮助首页.htm"_s, u"/物理连接.htm"_s, u"/软件使用.htm"_s,
                                      u"/技术支持.htm"_s, u"/其他软件.htm"_s};

QByteArray HelpFile::carried()
{
    // Registers the resource before the ":/" path is opened, since that path exists only once this
    // has run.
    loadCarriedResource();
    QFile file(u":/help/help.chm"_s);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString HelpFile::digestOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Md5);
    if (!hash.addData(&file))
        return {};
    return QString::fromLatin1(hash.result().toHex());
}

bool HelpFile::ensure(const QString &runDir)
{
    const QString path = QDir(runDir).filePath(fileName);
    // A file that cannot be read gives an empty digest, which does not match, so it is written
    // anew like a missing one.
    if (QFile::exists(path) && digestOf(path) == carriedDigest)
        return true;
    const QByteArray copy = carried();
    QSaveFile file(path);
    // An empty copy is refused before anything is opened, and leaving without commit() discards
    // the temporary file, so a failure keeps the old one.
    if (copy.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(copy) != copy.size())
        return false;
    return file.commit();
}

QString HelpFile::address(const QString &helpFilePath, const QString &page)
{
    return scheme + helpFilePath + marker + page;
}

std::pair<QString, QString> HelpFile::splitAddress(const QString &address)
{
    if (!address.startsWith(scheme))
        return {};
    // The last marker counts, so a "::" in the file's own path stays there. For
    // "its:a.chm::/x.htm" the split is 9, giving "a.chm" and "/x.htm".
    const qsizetype split = address.lastIndexOf(marker);
    if (split < 0)
        return {};
    return {address.mid(scheme.size(), split - scheme.size()), address.mid(split + marker.size())};
}
