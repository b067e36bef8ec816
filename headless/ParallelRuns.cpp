/*
 * Spreads numbered tasks over forked processes and collects results of a fixed size through shared
 * memory. A shared counter gives each task to one worker, which writes only that task's slot and
 * flag, so no lock is needed. The parent reads the results after all workers have ended and
 * returns none of them if one failed.
 */
#include "headless/ParallelRuns.h"

#include <sched.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <new>

namespace {
// Shared between the workers: the next task to take, then one done flag and result per task.
struct Board {
    std::atomic<size_t> next{0};
};

size_t alignedUp(size_t n) {
    // Rounds up to the next multiple: with an alignment of 16, 20 becomes 32 and 32 stays.
    return (n + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);
}
} // namespace

int ParallelRuns::availableCores() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return int(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN)));
}

std::optional<std::vector<std::byte>> ParallelRuns::run(size_t count, int jobs, size_t resultSize,
                                                        const WorkerFactory& makeWorker) {
    std::vector<std::byte> results(count * resultSize);
    // Keeps jobs between 1 and the number of tasks: 8 jobs for 3 tasks become 3, and no tasks
    // means 1.
    jobs = int(std::min<size_t>(size_t(std::max(1, jobs)), std::max<size_t>(count, 1)));
    if (jobs == 1) {
        auto task = makeWorker();
        for (size_t k = 0; k < count; ++k)
            task(k, results.data() + k * resultSize);
        return results;
    }

    const size_t flagsAt = alignedUp(sizeof(Board)), resultsAt = alignedUp(flagsAt + count);
    const size_t bytes = resultsAt + count * resultSize;
    // Anonymous memory starts zeroed, so every done flag begins as "not done".
    void* shared = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) {
        std::perror("mmap");
        return std::nullopt;
    }
    auto* base = static_cast<std::byte*>(shared);
    auto* board = new (base) Board;
    auto* done = reinterpret_cast<volatile unsigned char*>(base + flagsAt);
    std::fflush(nullptr); // a worker must not print what the parent had buffered
    std::vector<pid_t> workers;
    for (int w = 0; w < jobs; ++w) {
        const pid_t pid = fork();
        if (pid < 0) {
            std::perror("fork");
            // The workers already started share out all the tasks, so fewer of them still finish
            // the run.
            break;
        }
        if (pid == 0) {
            {
                auto task = makeWorker(); // gone before _exit, so the worker cleans up after itself
                for (size_t k; (k = board->next.fetch_add(1)) < count;) {
                    task(k, base + resultsAt + k * resultSize);
                    done[k] = 1;
                }
            }
            std::fflush(nullptr);
            _exit(0); // the parent's exit handlers and singletons are not the worker's to run
        }
        workers.push_back(pid);
    }
    bool ok = !workers.empty();
    for (pid_t pid : workers) {
        int status = 0;
        // The old ok comes last, so waitpid runs for each worker even after one has failed.
        ok = waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0 && ok;
    }
    for (size_t k = 0; k < count && ok; ++k)
        ok = done[k] == 1;
    if (ok) std::copy_n(base + resultsAt, count * resultSize, results.data());
    munmap(shared, bytes);
    if (!ok) return std::nullopt;
    return results;
}
