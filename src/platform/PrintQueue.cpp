#include "platform/PrintQueue.h"

#include "platform/RuntimeLibrary.h"

#include <cups/cups.h>

namespace platform {

namespace {

// The print system's client library is opened when a print job is first checked, not with the
// program: linked in, it and the libraries it brings (TLS, service discovery, Kerberos) cost every
// start and exit several milliseconds. The toolkit's own print plugin loads the same library, so
// both share its state (the last error of a thread).
struct Cups {
    decltype(&::cupsLastError) cupsLastError = nullptr;
    decltype(&::cupsLastErrorString) cupsLastErrorString = nullptr;
    decltype(&::httpAssembleURIf) httpAssembleURIf = nullptr;
    decltype(&::ippPort) ippPort = nullptr;
    decltype(&::ippNewRequest) ippNewRequest = nullptr;
    decltype(&::ippAddString) ippAddString = nullptr;
    decltype(&::cupsDoRequest) cupsDoRequest = nullptr;
    decltype(&::ippDelete) ippDelete = nullptr;
    decltype(&::ippFindAttribute) ippFindAttribute = nullptr;
    decltype(&::ippGetBoolean) ippGetBoolean = nullptr;

    bool loaded() const
    {
        return cupsLastError && cupsLastErrorString && httpAssembleURIf && ippPort && ippNewRequest && ippAddString
            && cupsDoRequest && ippDelete && ippFindAttribute && ippGetBoolean;
    }
};

// Null when the library cannot be had: without it the toolkit has no print system to hand a job
// to either, and the queue is not asked.
const Cups* cups()
{
    static const Cups* const loaded = []() -> const Cups* {
        void* library = openRuntimeLibrary("libcups.so.2");
        if (!library)
            return nullptr;
        static Cups c;
        findSymbol(library, c.cupsLastError, "cupsLastError");
        findSymbol(library, c.cupsLastErrorString, "cupsLastErrorString");
        findSymbol(library, c.httpAssembleURIf, "httpAssembleURIf");
        findSymbol(library, c.ippPort, "ippPort");
        findSymbol(library, c.ippNewRequest, "ippNewRequest");
        findSymbol(library, c.ippAddString, "ippAddString");
        findSymbol(library, c.cupsDoRequest, "cupsDoRequest");
        findSymbol(library, c.ippDelete, "ippDelete");
        findSymbol(library, c.ippFindAttribute, "ippFindAttribute");
        findSymbol(library, c.ippGetBoolean, "ippGetBoolean");
        return c.loaded() ? &c : nullptr;
    }();
    return loaded;
}

// The print system's last answer on this thread, in words for the host.
QString lastRefusal(const Cups& c, const QString& queue)
{
    const QString printer = QStringLiteral("the printer \"%1\"").arg(queue);
    switch (c.cupsLastError()) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        return printer + QStringLiteral(" is not accepting jobs");
    case IPP_STATUS_ERROR_NOT_FOUND:
        return printer + QStringLiteral(" was not found");
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
        return QStringLiteral("the print service is not available");
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
        return QStringLiteral("you are not allowed to print on ") + printer;
    default:
        return QString::fromUtf8(c.cupsLastErrorString());
    }
}

} // namespace

QString printQueueRefusal(const QString& queue)
{
    const Cups* const loaded = cups();
    if (!loaded)
        return {};
    const Cups& c = *loaded;
    // The queue's own state, asked of the server now: the toolkit's list of printers may be older.
    const QByteArray name = queue.section(QLatin1Char('/'), 0, 0).toUtf8();
    char uri[HTTP_MAX_URI];
    c.httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", c.ippPort(), "/printers/%s",
                       name.constData());
    const auto ask = [&uri, &c] {
        ipp_t* request = c.ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
        c.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
        c.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                       "printer-is-accepting-jobs");
        return c.cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"); // frees the request
    };
    // A connection kept from before a restart of the service fails once; the second try opens a
    // new one.
    ipp_t* response = ask();
    if (!response && c.cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE)
        response = ask();
    if (!response || c.cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
        c.ippDelete(response);
        return lastRefusal(c, queue);
    }
    ipp_attribute_t* accepting = c.ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    const bool refuses = accepting && !c.ippGetBoolean(accepting, 0);
    c.ippDelete(response);
    return refuses ? QStringLiteral("the printer \"%1\" is not accepting jobs").arg(queue) : QString();
}

QString printJobRefusal(const QString& queue)
{
    const Cups* const c = cups();
    if (!c || c->cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE)
        return {};
    return lastRefusal(*c, queue);
}

} // namespace platform
