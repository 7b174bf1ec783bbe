#include "support/UrlCatcher.h"

#include <QDesktopServices>

namespace {
const char* const schemes[] = {"http", "https", "mailto"};
}

UrlCatcher::UrlCatcher()
{
    for (const char* scheme : schemes)
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
}

UrlCatcher::~UrlCatcher()
{
    for (const char* scheme : schemes)
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

void UrlCatcher::open(const QUrl& url) { opened.append(url.toString()); }
