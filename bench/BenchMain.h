#pragma once
// The benchmarks' main: the application object `App` (on the offscreen platform unless
// the environment names one), `before` once it exists, then Google Benchmark.
#include <QByteArray>
#include <QtGlobal>
#include <benchmark/benchmark.h>
#include <functional>

template <class App>
int runBenchmarks(int argc, char** argv, const std::function<void()>& before = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    if (before)
        before();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
