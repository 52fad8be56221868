#include "gui/help/HelpBrowser.h"

#include "core/help/HelpFile.h"
#include "core/platform/ChmFile.h"

#include <QStringDecoder>

using namespace Qt::StringLiterals;

HelpBrowser::HelpBrowser(QWidget *parent) : QTextBrowser(parent)
{
    setOpenLinks(true);
    setOpenExternalLinks(false);
}

namespace
{

// The address as a URL whose path is the address after "its:" taken literally: a "#", a "?" or
// a "%41" in the folder's name stays part of the file's path.
QUrl urlOf(const QString &address)
{
    QUrl url;
    url.setScheme(u"its"_s);
    url.setPath(address.mid(address.indexOf(u':') + 1), QUrl::DecodedMode);
    return url;
}

} // namespace

void HelpBrowser::showAddress(const QString &address)
{
    const QUrl url = urlOf(address);
    if (url == source())
        reload();
    else
        setSource(url, QTextDocument::HtmlResource);
}

QVariant HelpBrowser::loadResource(int type, const QUrl &name)
{
    // Pictures and links of a page name their files relative to it.
    QUrl base = document()->baseUrl();
    if (base.isEmpty())
        base = source();
    const QUrl url = name.isRelative() ? base.resolved(name) : name;
    if (url.scheme() != u"its"_s)
        return QTextBrowser::loadResource(type, name);
    const auto [file, page] = HelpFile::splitAddress(u"its:"_s + url.path(QUrl::FullyDecoded));
    if (file.isEmpty())
        return {};
    const auto data = ChmFile(file).read(page);
    if (!data)
        return {};
    if (type != QTextDocument::HtmlResource)
        return *data;
    // Pages name their character set; UTF-8 when they do not.
    const auto encoding = QStringConverter::encodingForHtml(*data);
    QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8));
    return QString(decoder.decode(*data));
}
