// Asks the print system (CUPS) itself about a printer queue. The toolkit hands a print job to it
// but drops its answer, so a queue that refuses the job would go unnoticed.
#pragma once

#include <QString>

namespace platform {

// Why the print system will not take a job for the queue ("name" or "name/instance") now, in
// words for the host; empty when it takes jobs.
QString printQueueRefusal(const QString& queue);

// Why the print system refused the job that was last handed to it from this thread, in words for
// the host; empty when it made the job.
QString printJobRefusal(const QString& queue);

} // namespace platform
