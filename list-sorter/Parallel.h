#pragma once
// Work on large element arrays spread over the machine's cores: a loop cut into
// contiguous parts, and a sort (parts sorted at once, then merged pair by pair).
// Small arrays stay on the calling thread. An exception in any part is rethrown to
// the caller once every part has ended.

#include <algorithm>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace list_sorter {

// How many parts an array of n elements is worth: one below 32 768 elements, then
// one per 16 384 elements, at most one per core and at most 8.
inline unsigned partsFor(std::size_t n)
{
    if (n < 32768)
        return 1;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return unsigned(std::min<std::size_t>({std::size_t(cores), 8, n / 16384}));
}

// Runs task(p) for p in [0, count) at once, task(0) on the calling thread.
template <class Task>
void runAtOnce(unsigned count, Task task)
{
    std::exception_ptr failure;
    std::mutex guard;
    const auto guarded = [&](unsigned p) {
        try {
            task(p);
        } catch (...) {
            const std::lock_guard lock(guard);
            if (!failure)
                failure = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    threads.reserve(count > 0 ? count - 1 : 0);
    for (unsigned p = 1; p < count; ++p)
        threads.emplace_back(guarded, p);
    if (count > 0)
        guarded(0);
    for (std::thread& t : threads)
        t.join();
    if (failure)
        std::rethrow_exception(failure);
}

// Calls work(part, begin, end) over [0, n) in partsFor(n) contiguous ranges, in order
// of their part number.
template <class Work>
void inParts(std::size_t n, Work work)
{
    const unsigned parts = partsFor(n);
    runAtOnce(parts, [&](unsigned p) { work(p, n * p / parts, n * (p + 1) / parts); });
}

// Sorts by `less`, which must be a strict weak order; equal elements may change
// places, so a caller that needs a stable result makes its order total.
template <class T, class Less>
void parallelSort(std::vector<T>& values, Less less)
{
    const std::size_t n = values.size();
    const unsigned parts = partsFor(n);
    if (parts <= 1) {
        std::sort(values.begin(), values.end(), less);
        return;
    }
    std::vector<std::size_t> bounds(parts + 1);
    for (unsigned p = 0; p <= parts; ++p)
        bounds[p] = n * p / parts;
    runAtOnce(parts, [&](unsigned p) { std::sort(values.begin() + bounds[p], values.begin() + bounds[p + 1], less); });

    std::vector<T> buffer(n);
    std::vector<T>* from = &values;
    std::vector<T>* to = &buffer;
    for (unsigned width = 1; width < parts; width *= 2) {
        const unsigned groups = (parts + 2 * width - 1) / (2 * width);
        runAtOnce(groups, [&](unsigned g) {
            const unsigned first = g * 2 * width;
            const std::size_t begin = bounds[first];
            const std::size_t middle = bounds[std::min(first + width, parts)];
            const std::size_t end = bounds[std::min(first + 2 * width, parts)];
            std::merge(from->begin() + begin, from->begin() + middle, from->begin() + middle, from->begin() + end,
                       to->begin() + begin, less);
        });
        std::swap(from, to);
    }
    if (from != &values)
        values.swap(*from);
}

} // namespace list_sorter
