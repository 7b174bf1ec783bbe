/*
 * The product's web address starts as the built-in value and can be replaced while the program
 * runs; WebSite and FooterLine read the current value.
 */
#include "ProductInfo.h"

namespace product {

namespace {
QString& webSiteValue()
{
    static QString value = QString::fromUtf8(BuiltInWebSite);
    return value;
}
} // namespace

QString WebSite() { return webSiteValue(); }

void setWebSite(const QString& address) { webSiteValue() = address; }

QString FooterLine() { return QString::fromUtf8(ShortName) + QStringLiteral("  ") + WebSite(); }

} // namespace product
