#pragma once
// The lighting's worker pool: a fixed set of threads that, together with the calling thread, run
// the indices of one job at a time. Indices are handed out through an atomic counter, so a job is
// split into many small pieces (rows, tiles, bands) without a queue.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace halvrost {

class LightingPool {
public:
    using JobFunction = std::function<void(std::uint64_t index)>;

    // The number of workers for this machine: its hardware threads minus one, none when it reports
    // fewer than two (or nothing).
    static std::size_t default_worker_count();

    // Starts the workers; a thread that cannot be started throws std::system_error and the pool
    // is not made.
    explicit LightingPool(std::size_t workers = default_worker_count());
    // Stops and joins every worker; no job may be running.
    ~LightingPool();
    LightingPool(const LightingPool&) = delete;
    LightingPool& operator=(const LightingPool&) = delete;

    // Calls job(i) once for every i below count, on the workers and the calling thread, and returns
    // when every call has returned. Count 0 returns at once and publishes nothing. Only one thread
    // calls run, and a job never calls run itself (that throws std::logic_error). An exception
    // thrown by a job is carried to the caller and rethrown there once every index has finished;
    // the indices not yet taken then still run.
    void run(std::uint64_t count, const JobFunction& job);

    std::size_t worker_count() const { return workers_.size(); }
    // Jobs published so far.
    std::uint64_t generation() const;

private:
    struct Job;

    void work();
    void take_indices(Job& job);

    std::vector<std::thread> workers_;
    mutable std::mutex mutex_;
    std::condition_variable start_;
    std::condition_variable done_;
    std::shared_ptr<Job> current_;
    std::uint64_t generation_ = 0;
    bool stop_ = false;
};

}  // namespace halvrost
