#ifndef KWQ_BENCHSCREEN_H
#define KWQ_BENCHSCREEN_H

// The frame of the screen benchmarks: the offscreen platform at the screen's
// dpi before the application object, then a device root of the run's own
// (unless KWQ_SYSROOT names one), the test kit and the pinned screen fonts;
// and the run of the registered benchmarks.

#include "screenkit.h"
#include "testroot.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace benchscreen {

// Before the application object is made.
inline void beforeApplication()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    kwqscreen::useScreenDpi();
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
}

// After it: false when the kit cannot be set up.
inline bool afterApplication(const QTemporaryDir &root, char *argv0)
{
    if (qEnvironmentVariableIsEmpty("KWQ_SYSROOT"))
        qputenv("KWQ_SYSROOT", root.path().toLocal8Bit());
    return kwqtest::setUp(argv0) && kwqscreen::pinFonts();
}

inline int runRegistered(int &argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace benchscreen

#endif // KWQ_BENCHSCREEN_H
