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

void HelpBrowser::showAddress(const QString &address)
{
    const QUrl url(address);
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
