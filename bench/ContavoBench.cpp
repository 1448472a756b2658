// Loading, sorting and searching the contact store at 10,000 and 100,000 contacts.
#include "ContactList.h"
#include "ContactStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <map>
#include <memory>

using namespace address_book;

namespace {

// One store file per size, made once for the whole run.
const QString& storeFile(int contacts)
{
    static QTemporaryDir dir;
    static std::map<int, QString> files;
    auto it = files.find(contacts);
    if (it != files.end())
        return it->second;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("Contavo%1.cds").arg(contacts));
    ContactStore store;
    (void)store.open(path);
    std::vector<ContactRecord> batch;
    batch.reserve(size_t(contacts));
    quint32 seed = 12345;
    const auto next = [&] { seed = seed * 1103515245u + 12345u; return (seed >> 8) % 100000u; };
    for (int i = 0; i < contacts; ++i) {
        ContactRecord r;
        r.setText(Name, QStringLiteral("Name%1").arg(next()));
        r.setText(Surname, QStringLiteral("Surname%1").arg(next()));
        r.setText(Email, QStringLiteral("person%1@example.org").arg(next()));
        r.setText(Street_Address, QStringLiteral("%1 High Street").arg(i));
        r.setText(City, QStringLiteral("Leeds"));
        r.setText(Country, QStringLiteral("England"));
        batch.push_back(std::move(r));
    }
    (void)store.insertBatch(batch);
    // The last contact added is the one the search looks for.
    store.toEnd();
    ContactRecord last;
    last.setText(Name, QStringLiteral("Zebedee"));
    (void)store.insertBatch({last});
    return files.emplace(contacts, path).first->second;
}

void BM_LoadStore(benchmark::State& state)
{
    const QString& path = storeFile(int(state.range(0)));
    for (auto _ : state) {
        ContactStore store;
        benchmark::DoNotOptimize(store.open(path).ok());
    }
}

void BM_SortList(benchmark::State& state)
{
    ContactStore store;
    (void)store.open(storeFile(int(state.range(0))));
    for (auto _ : state) {
        std::vector<ContactRow> rows = contactRows(store);
        sortContactRows(rows, 0);
        benchmark::DoNotOptimize(rows.data());
    }
}

void BM_SearchByName(benchmark::State& state)
{
    ContactStore store;
    (void)store.open(storeFile(int(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(store.locate(Name, QStringLiteral("zeb"), ContactStore::Match::PrefixIgnoringCase));
}

} // namespace

BENCHMARK(BM_LoadStore)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortList)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchByName)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
