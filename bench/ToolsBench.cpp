// The document services at scale: a search keystroke over 10,000 history entries,
// showing one category of 10,000 template records, and the selector's thumbnails
// of 20 open windows. Goal for the searches: under 10 ms.
#include "BenchMain.h"
#include "FormSelector.h"
#include "HistoryList.h"
#include "TemplateCatalog.h"
#include "ToolHost.h"
#include "../word-processor/tools/tests/FakeToolHost.h"

#include "TestSupport.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <benchmark/benchmark.h>

namespace {

QString entryPath(int i)
{
    static const char* kinds[] = {".rtf", ".rtc", ".doc", ".txt", ".htm"};
    return QStringLiteral("C:\\Users\\writer\\Documents\\Projects %1\\Chapter drafts\\Report number %2%3")
        .arg(i % 37)
        .arg(i)
        .arg(QLatin1String(kinds[i % 5]));
}

void BM_HistorySearch(benchmark::State& state)
{
    DocumentHistory history;
    for (int i = 0; i < state.range(0); ++i)
        history.master.append(entryPath(i));
    history.shown = history.master;
    // The worst keystroke: a text no entry holds, so every file name is looked at.
    for (auto _ : state)
        benchmark::DoNotOptimize(history.search(QStringLiteral("Minutes of the meeting")));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HistorySearch)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_HistoryFilter(benchmark::State& state)
{
    DocumentHistory history;
    for (int i = 0; i < state.range(0); ++i)
        history.master.append(entryPath(i));
    for (auto _ : state)
        history.applyFilter(HistoryFilter::RichText);
}
BENCHMARK(BM_HistoryFilter)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_TemplateCategory(benchmark::State& state)
{
    testing_support::TempProgramFolder folder;
    QByteArray records;
    for (int i = 0; i < state.range(0); ++i)
        records += TemplateRecord::make(QStringLiteral("Category %1").arg(i % 10), entryPath(i)).encode();
    folder.write(QStringLiteral("QuillCatelog.dat"), "Category 0\r\nCategory 1\r\n");
    folder.write(QStringLiteral("QuillTemplateList.dat"), records);
    TemplateCatalog catalog;
    catalog.setFolder(folder.path());
    catalog.currentCategory = 1;
    catalog.open();
    for (auto _ : state) {
        catalog.showCurrentCategory();
        benchmark::DoNotOptimize(catalog.shown.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    (void)catalog.close();
}
BENCHMARK(BM_TemplateCategory)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_SelectorThumbnails(benchmark::State& state)
{
    FakeToolHost host;
    for (int i = 0; i < state.range(0); ++i) {
        auto* document = new QWidget;
        document->setWindowTitle(entryPath(i));
        host.area->addSubWindow(document)->show();
    }
    for (auto _ : state) {
        TFormSelectorForm selector(&host);
        (void)selector.SetContainer(&host);
        selector.BuildThumbnails();
        benchmark::DoNotOptimize(selector.thumbnails().size());
    }
}
BENCHMARK(BM_SelectorThumbnails)->Arg(20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
