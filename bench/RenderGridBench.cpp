// The table editor's whole-table picture: a styled table of N by N cells rendered
// into an enhanced metafile and into a bitmap. Goal: under 100 ms each at 100 by 100,
// growing linearly with the cells.
#include "BenchMain.h"
#include "RenderGrid.h"
#include "TableStyles.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

struct StyledTable {
    platform::GridTable grid;
    CellFontRef body = std::make_shared<CellFont>(CellFont{QFont(QStringLiteral("Arial"), 8), Qt::black});
    TableStyles styles{body};

    explicit StyledTable(int n) : grid(n, n, 1, 1)
    {
        styles.HeaderFont = std::make_shared<CellFont>(CellFont{QFont(QStringLiteral("Arial"), 9, QFont::Bold), Qt::darkBlue});
        styles.InitCellStyles(GridShape{n, n, true, true, QColor(255, 234, 179), Qt::white});
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) {
                grid.setCell(c, r, r == 0 ? QStringLiteral("Head & %1").arg(c) : QStringLiteral("cell %1 %2 text").arg(r).arg(c));
                if ((r + c) % 3 == 0)
                    styles.SetCellColor(r, c, QColor(200, 230, 255));
                styles.SetCellAlignment(r, c, quint8((r * c) % 3));
            }
        }
    }
};

void BM_RenderTableToMetafile(benchmark::State& state)
{
    const StyledTable table(int(state.range(0)));
    qint64 bytes = 0;
    for (auto _ : state) {
        TRenderGrid renderer(&table.grid, &table.styles.StyleList);
        if (!renderer.Render()) {
            state.SkipWithError("render failed");
            return;
        }
        bytes = renderer.Metafile().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = double(bytes);
    state.SetComplexityN(state.range(0) * state.range(0));
}
BENCHMARK(BM_RenderTableToMetafile)->Arg(10)->Arg(30)->Arg(60)->Arg(100)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_RenderTableToBitmap(benchmark::State& state)
{
    const StyledTable table(int(state.range(0)));
    for (auto _ : state) {
        TRenderGrid renderer(&table.grid, &table.styles.StyleList);
        renderer.BuildCellSpecs();
        const QImage image = renderer.Bitmap();
        if (image.isNull()) {
            state.SkipWithError("no bitmap");
            return;
        }
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetComplexityN(state.range(0) * state.range(0));
}
BENCHMARK(BM_RenderTableToBitmap)->Arg(10)->Arg(30)->Arg(60)->Arg(100)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QGuiApplication>(argc, argv);
}
