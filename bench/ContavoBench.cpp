// The address book's heavy paths at 10,000 and 100,000 contacts: loading the store,
// sorting and searching, filling the window's list, both exports and the CSV import.
#include "BenchMain.h"
#include "ContactCsv.h"
#include "ContactList.h"
#include "ContactStore.h"
#include "DS2XML.h"
#include "MainWindow.h"
#include "ProgramFolder.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <map>
#include <memory>

using namespace address_book;

namespace {

QTemporaryDir& benchFolder()
{
    static QTemporaryDir dir;
    return dir;
}

// One store file per size, made once for the whole run.
const QString& storeFile(int contacts)
{
    static std::map<int, QString> files;
    auto it = files.find(contacts);
    if (it != files.end())
        return it->second;
    const QString path = QDir(benchFolder().path()).filePath(QStringLiteral("Contavo%1.cds").arg(contacts));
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
        if (i % 10 == 0)
            r.notes = "{\\rtf1\\ansi Met at the fair.\\par Likes tea.\\par}";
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

// The CSV export of a store, as a file to import.
const QString& csvFile(int contacts)
{
    static std::map<int, QString> files;
    auto it = files.find(contacts);
    if (it != files.end())
        return it->second;
    ContactStore store;
    (void)store.open(storeFile(contacts));
    const QString path = QDir(benchFolder().path()).filePath(QStringLiteral("Contacts%1.csv").arg(contacts));
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    (void)writeContactsCsv(store, out);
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
    ContactListModel model;
    ContactSortProxy proxy(&model);
    for (auto _ : state) {
        proxy.setRows(contactRows(store), 0);
        benchmark::DoNotOptimize(proxy.mapToSource(proxy.index(0, 0)).row());
    }
}

void BM_SearchByName(benchmark::State& state)
{
    ContactStore store;
    (void)store.open(storeFile(int(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(store.locate(Name, QStringLiteral("zeb"), ContactStore::Match::PrefixIgnoringCase));
}

void BM_ExportCsv(benchmark::State& state)
{
    ContactStore store;
    (void)store.open(storeFile(int(state.range(0))));
    for (auto _ : state) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        benchmark::DoNotOptimize(writeContactsCsv(store, out).ok());
    }
}

void BM_ExportXml(benchmark::State& state)
{
    ContactStore store;
    (void)store.open(storeFile(int(state.range(0))));
    for (auto _ : state) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        benchmark::DoNotOptimize(DataSetToXml(store, out).ok());
    }
}

FieldMapping everyColumn()
{
    FieldMapping mapping;
    for (int f = kFirstTextField; f <= kLastTextField; ++f)
        mapping[size_t(f - kFirstTextField)] = contactFields()[f].name;
    return mapping;
}

// The whole import into a fresh store: one transaction.
void BM_ImportIntoStore(benchmark::State& state)
{
    const QString& path = csvFile(int(state.range(0)));
    const FieldMapping mapping = everyColumn();
    const QList<int> indexes = buildColumnIndexList(*readCsvHeader(path), mapping);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString target = QDir(benchFolder().path()).filePath(QStringLiteral("import%1.cds").arg(round++));
        ContactStore store;
        (void)store.open(target);
        state.ResumeTiming();
        benchmark::DoNotOptimize(importCsvFile(store, path, indexes, mapping).ok());
        state.PauseTiming();
        store.close();
        QFile::remove(target);
        state.ResumeTiming();
    }
}

// The main window's list refill: rows made, sorted and shown.
void BM_RefreshList(benchmark::State& state)
{
    const QString folder = QDir(benchFolder().path()).filePath(QStringLiteral("window%1").arg(state.range(0)));
    QDir().mkpath(folder + QStringLiteral("/Data"));
    QFile::remove(folder + QStringLiteral("/Data/Contavo.cds"));
    QFile::copy(storeFile(int(state.range(0))), folder + QStringLiteral("/Data/Contavo.cds"));
    platform::ProgramFolder::setOverride(folder);
    TfrmMain window;
    for (auto _ : state)
        window.RefreshContactList();
    platform::ProgramFolder::setOverride(QString());
}

} // namespace

BENCHMARK(BM_LoadStore)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortList)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchByName)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportCsv)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportXml)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportIntoStore)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshList)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
