// Prints a 100-sheet batch of cards to a PDF file, once letting the event loop run at every step
// as the program does, once without (the floor), and reports time and peak memory of each.
//
//   bench_print_batch [rounds]      runs every variant `rounds` times (default 3), each in a fresh
//                                   process so that its peak memory is its own
#include "platform/PrinterGraphics.h"
#include "platform/Services.h"
#include "printing/CardSheets.h"
#include "settings/PersistedState.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

namespace {

constexpr int Sheets = 100;

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// One variant in this process: prints "milliseconds peak-kB rss-before-kB file-bytes".
int runVariant(bool yielding)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("batch.pdf"));
    persisted().BatchSize = Sheets;
    persisted().GameSeries = 12;

    // A running timer, as the main window would have, so each yield has something to look at.
    QTimer busy;
    busy.start(10);

    const long before = peakKilobytes();
    QElapsedTimer clock;
    clock.start();
    {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        platform::PrinterGraphics graphics(std::move(printer));
        if (yielding)
            printing::drawCardSheets(graphics, platform::yieldOnce);
        else
            printing::drawCardSheets(graphics, [] {});
    } // the job ends here: the file is complete
    const qint64 ms = clock.elapsed();
    std::printf("%lld %ld %ld %lld\n", static_cast<long long>(ms), peakKilobytes(), before,
                static_cast<long long>(QFileInfo(path).size()));
    return 0;
}

struct Result {
    qint64 ms;
    long peak;
    long before;
    qint64 bytes;
};

Result spawn(const QString& self, const QString& variant)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(self, {QStringLiteral("--variant"), variant});
    child.waitForFinished(-1);
    const QStringList f = QString::fromUtf8(child.readAllStandardOutput()).split(' ', Qt::SkipEmptyParts);
    if (f.size() < 4)
        return {-1, -1, -1, -1};
    return {f[0].toLongLong(), f[1].toLong(), f[2].toLong(), f[3].toLongLong()};
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args[1] == QLatin1String("--variant"))
        return runVariant(args[2] == QLatin1String("yield"));

    const int rounds = args.size() >= 2 ? std::max(1, args[1].toInt()) : 3;
    QList<Result> yielding, floor;
    for (int i = 0; i < rounds; ++i) { // interleaved, so drift in the machine hits both alike
        floor.append(spawn(args[0], QStringLiteral("floor")));
        yielding.append(spawn(args[0], QStringLiteral("yield")));
    }
    auto median = [](QList<Result> r, auto field) {
        std::sort(r.begin(), r.end(), [&](const Result& a, const Result& b) { return field(a) < field(b); });
        return field(r[r.size() / 2]);
    };
    auto ms = [](const Result& r) { return double(r.ms); };
    auto peak = [](const Result& r) { return double(r.peak) / 1024; };
    auto growth = [](const Result& r) { return double(r.peak - r.before) / 1024; };
    std::printf("%d sheets to PDF, median of %d runs each (platform %s)\n", Sheets, rounds,
                qPrintable(QGuiApplication::platformName()));
    std::printf("%-22s %10s %14s %18s %10s\n", "", "time ms", "peak RSS MiB", "growth while MiB", "PDF KiB");
    std::printf("%-22s %10.0f %14.1f %18.1f %10lld\n", "with yields (program)", median(yielding, ms),
                median(yielding, peak), median(yielding, growth), yielding[0].bytes / 1024);
    std::printf("%-22s %10.0f %14.1f %18.1f %10lld\n", "without yields (floor)", median(floor, ms),
                median(floor, peak), median(floor, growth), floor[0].bytes / 1024);
    std::printf("time ratio %.2f, peak ratio %.2f\n", median(yielding, ms) / median(floor, ms),
                median(yielding, peak) / median(floor, peak));
    return 0;
}
