#include "core/help/HelpFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>

// The resource lives in this static library; naming it keeps it in the program. Outside
// any namespace, as the resource's own functions are.
static void loadCarriedResource()
{
    Q_INIT_RESOURCE(help);
}

namespace
{

const QString marker = QStringLiteral("::");
const QString scheme = QStringLiteral("its:");

} // namespace

const QString HelpFile::fileName = QStringLiteral("Veltrane超声工作站使用帮助.chm");

const QStringList HelpFile::knowledgePages{QStringLiteral("/参考值.htm"), QStringLiteral("/头颅.htm"),
                                           QStringLiteral("/颈部.htm"),   QStringLiteral("/胸部.htm"),
                                           QStringLiteral("/腹部.htm"),   QStringLiteral("/外阴.htm"),
                                           QStringLiteral("/四肢.htm"),   QStringLiteral("/体表.htm"),
                                           QStringLiteral("/妇科.htm"),   QStringLiteral("/孕产.htm")};

const QStringList HelpFile::helpPages{QStringLiteral("/帮助首页.htm"), QStringLiteral("/物理连接.htm"),
                                      QStringLiteral("/软件使用.htm"), QStringLiteral("/技术支持.htm"),
                                      QStringLiteral("/其他软件.htm")};

QByteArray HelpFile::carried()
{
    loadCarriedResource();
    QFile file(QStringLiteral(":/help/help.chm"));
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
    if (QFile::exists(path) && digestOf(path) == carriedDigest)
        return true;
    const QByteArray copy = carried();
    QSaveFile file(path);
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
    const qsizetype split = address.lastIndexOf(marker);
    if (split < 0)
        return {};
    return {address.mid(scheme.size(), split - scheme.size()), address.mid(split + marker.size())};
}
