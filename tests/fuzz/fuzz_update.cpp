// The update description as the web site (or anything answering in its place) sends it: the
// extraction must never read outside the body, and the version comparison must agree with the
// running version's own text.
#include "FuzzSupport.h"

#include "windows/UpdateDescription.h"

namespace {

void checkElement(const QString& body, const QString& name)
{
    const QString value = update::returnValue(body, name);
    const QString open = update::startTag(name);
    const QString close = update::endTag(name);
    const qsizetype first = body.indexOf(open);
    if (first < 0) {
        FUZZ_CHECK(value.isEmpty(), "a missing element has no value", name);
        return;
    }
    // The value is the text between the first start tag and the next end tag after it.
    const qsizetype start = first + open.size();
    const qsizetype stop = body.indexOf(close, start);
    FUZZ_CHECK(value == (stop < 0 ? QString() : body.mid(start, stop - start)),
               "the value stands between the first start tag and the next end tag",
               name + QStringLiteral(": ") + value);
    FUZZ_CHECK(!value.contains(close), "a value never holds its end tag", value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    const QString body = QString::fromUtf8(input); // as the HTTP reply hands it over
    for (const char* name : {"CurrentVersion", "Description", "Free"})
        checkElement(body, QString::fromLatin1(name));

    // Any running version: its own text is the same version, also with a fourth field, and a
    // published version whose first fields differ is not.
    const QString version = update::returnValue(body, QStringLiteral("CurrentVersion"));
    int running[3] = {0, 0, 0};
    for (int k = 0; k < 3 && k * 2 + 1 < input.size(); ++k)
        running[k] = static_cast<unsigned char>(input[k * 2]) << 8 | static_cast<unsigned char>(input[k * 2 + 1]);
    const QString own = QStringLiteral("%1.%2.%3").arg(running[0]).arg(running[1]).arg(running[2]);
    FUZZ_CHECK(update::sameVersion(own, running[0], running[1], running[2]), "a version equals its own text", own);
    FUZZ_CHECK(update::sameVersion(own + QLatin1Char('.') + version, running[0], running[1], running[2]),
               "a fourth field is ignored", own + QLatin1Char('.') + version);
    FUZZ_CHECK(!update::sameVersion(own, running[0] + 1, running[1], running[2]), "another major version differs", own);
    update::sameVersion(version, running[0], running[1], running[2]);
    return 0;
}
