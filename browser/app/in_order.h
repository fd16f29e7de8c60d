#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace mapvista {

// Computes `work(i)` for every i below `count` on up to `threads` threads, and hands each
// result to `take(i, result)` on the calling thread in the order of i, each as soon as it and
// all before it are done. One thread, or one item, runs all on the calling thread.
template <typename Work, typename Take>
void inOrder(std::size_t count, unsigned threads, Work work, Take take) {
    using Result = decltype(work(std::size_t{}));
    threads = static_cast<unsigned>(std::min<std::size_t>(threads, count));
    if (threads <= 1) {
        for (std::size_t i = 0; i < count; ++i)
            take(i, work(i));
        return;
    }
    std::vector<std::optional<Result>> results(count);
    std::atomic<std::size_t> next{0};
    std::mutex mutex;
    std::condition_variable done;
    auto worker = [&] {
        for (std::size_t i = next++; i < count; i = next++) {
            Result result = work(i);
            const std::lock_guard lock(mutex);
            results[i] = std::move(result);
            done.notify_one();
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back(worker);
    for (std::size_t i = 0; i < count; ++i) {
        std::optional<Result> result;
        {
            std::unique_lock lock(mutex);
            done.wait(lock, [&] { return results[i].has_value(); });
            result = std::move(results[i]);
            results[i].reset();
        }
        take(i, std::move(*result));
    }
    for (std::thread& thread : pool)
        thread.join();
}

} // namespace mapvista
