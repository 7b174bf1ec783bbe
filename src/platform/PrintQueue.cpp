#include "platform/PrintQueue.h"

#include <cups/cups.h>

namespace platform {

namespace {

// The print system's last answer on this thread, in words for the host.
QString lastRefusal(const QString& queue)
{
    const QString printer = QStringLiteral("the printer \"%1\"").arg(queue);
    switch (cupsLastError()) {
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
        return QString::fromUtf8(cupsLastErrorString());
    }
}

} // namespace

QString printQueueRefusal(const QString& queue)
{
    // The queue's own state, asked of the server now: the toolkit's list of printers may be older.
    const QByteArray name = queue.section(QLatin1Char('/'), 0, 0).toUtf8();
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     name.constData());
    const auto ask = [&uri] {
        ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                     "printer-is-accepting-jobs");
        return cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"); // frees the request
    };
    // A connection kept from before a restart of the service fails once; the second try opens a
    // new one.
    ipp_t* response = ask();
    if (!response && cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE)
        response = ask();
    if (!response || cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
        ippDelete(response);
        return lastRefusal(queue);
    }
    ipp_attribute_t* accepting = ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    const bool refuses = accepting && !ippGetBoolean(accepting, 0);
    ippDelete(response);
    return refuses ? QStringLiteral("the printer \"%1\" is not accepting jobs").arg(queue) : QString();
}

QString printJobRefusal(const QString& queue)
{
    if (cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE)
        return {};
    return lastRefusal(queue);
}

} // namespace platform
