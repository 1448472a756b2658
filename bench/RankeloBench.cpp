// The list sorter's whole sort command without its window (split the text, convert,
// sort, write back), in lines per second, beside coreutils sort on the same input.
#include "BenchMain.h"
#include "ListSort.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <random>

using list_sorter::ElementType;

namespace {

QString generateList(ElementType type, int count)
{
    std::mt19937_64 random(20261226 + count + int(type));
    QString text;
    text.reserve(qsizetype(count) * 16);
    std::uniform_int_distribution<std::int32_t> integers(INT32_MIN, INT32_MAX);
    std::uniform_int_distribution<int> length(4, 14);
    std::uniform_int_distribution<int> letter(0, 51);
    std::uniform_real_distribution<double> mantissa(-1000.0, 1000.0);
    std::uniform_int_distribution<int> exponent(-12, 12);
    for (int k = 0; k < count; ++k) {
        switch (type) {
        case ElementType::String:
            for (int n = length(random); n > 0; --n) {
                const int l = letter(random);
                text += QChar(l < 26 ? u'A' + l : u'a' + (l - 26));
            }
            break;
        case ElementType::Integer:
            text += QString::number(integers(random));
            break;
        case ElementType::Float:
            text += QString::number(mantissa(random), 'f', 6);
            if (k % 4 == 0)
                text += QStringLiteral("e%1").arg(exponent(random));
            break;
        }
        text += u'\n';
    }
    return text;
}

const QString& list(ElementType type, int count)
{
    static std::map<std::pair<int, int>, QString> cache;
    QString& text = cache[{int(type), count}];
    if (text.isEmpty())
        text = generateList(type, count);
    return text;
}

QTemporaryDir& scratch()
{
    static QTemporaryDir dir;
    return dir;
}

QString listFile(ElementType type, int count)
{
    const QString path = scratch().filePath(QStringLiteral("list-%1-%2.txt").arg(int(type)).arg(count));
    if (!QFile::exists(path)) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(list(type, count).toUtf8());
    }
    return path;
}

void BM_RankeloSort(benchmark::State& state, ElementType type)
{
    const int count = int(state.range(0));
    const QString& text = list(type, count);
    for (auto _ : state) {
        const auto sorted = list_sorter::sortList(list_sorter::lineViews(text), type, list_sorter::SortOrder::Ascending);
        if (!sorted) {
            state.SkipWithError(qPrintable(sorted.error()));
            return;
        }
        benchmark::DoNotOptimize(sorted->constData());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// `sort`, `sort -n` and `sort -g` in the C locale, which is the byte order Rankelo
// uses for text; the time is the whole process, reading and writing included.
void BM_CoreutilsSort(benchmark::State& state, ElementType type)
{
    const int count = int(state.range(0));
    QStringList arguments;
    if (type == ElementType::Integer)
        arguments << QStringLiteral("-n");
    else if (type == ElementType::Float)
        arguments << QStringLiteral("-g");
    arguments << listFile(type, count);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    for (auto _ : state) {
        QProcess sort;
        sort.setProcessEnvironment(environment);
        sort.setStandardOutputFile(QProcess::nullDevice());
        sort.start(QStringLiteral("sort"), arguments);
        if (!sort.waitForFinished(-1) || sort.exitCode() != 0) {
            state.SkipWithError("sort failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void registerAll()
{
    const struct {
        ElementType type;
        const char* rankelo;
        const char* coreutils;
    } kinds[] = {
        {ElementType::String, "Rankelo/String", "coreutils/sort"},
        {ElementType::Integer, "Rankelo/Integer", "coreutils/sort -n"},
        {ElementType::Float, "Rankelo/Float", "coreutils/sort -g"},
    };
    for (const auto& kind : kinds) {
        benchmark::RegisterBenchmark(kind.rankelo, BM_RankeloSort, kind.type)
            ->ArgName("lines")->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();
        benchmark::RegisterBenchmark(kind.coreutils, BM_CoreutilsSort, kind.type)
            ->ArgName("lines")->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();
    }
}

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv, registerAll);
}
