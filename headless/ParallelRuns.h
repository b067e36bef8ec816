#pragma once

#include <cstddef>
#include <cstring>
#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

/// Runs numbered tasks on worker processes, each with an engine of its own (the engine and the
/// game are single-threaded singletons, so threads could not share them). Workers take the next
/// task as they finish one; results come back in task order, so they do not depend on the
/// number of workers.
class ParallelRuns {
public:
    /// Makes a worker's task function; called once in each worker process, after it starts.
    using WorkerFactory = std::function<std::function<void(size_t task, void* result)>()>;

    /// count tasks on at most jobs workers (1: in this process), each writing resultSize bytes;
    /// none when a worker failed.
    static std::optional<std::vector<std::byte>> run(size_t count, int jobs, size_t resultSize,
                                                     const WorkerFactory& makeWorker);

    /// The same with a result type that can be copied as bytes.
    template <class Result>
    static std::optional<std::vector<Result>>
    run(size_t count, int jobs, const std::function<std::function<Result(size_t)>()>& makeWorker) {
        static_assert(std::is_trivially_copyable_v<Result>);
        auto bytes = run(count, jobs, sizeof(Result), [&makeWorker] {
            std::function<Result(size_t)> task = makeWorker();
            return [task](size_t k, void* out) {
                const Result r = task(k);
                std::memcpy(out, &r, sizeof r);
            };
        });
        if (!bytes) return std::nullopt;
        std::vector<Result> results(count);
        if (count) std::memcpy(results.data(), bytes->data(), count * sizeof(Result));
        return results;
    }

    /// The processors this process may run on.
    static int availableCores();
};
