#include "lighting/lighting_pool.h"

#include <atomic>
#include <exception>
#include <stdexcept>

namespace halvrost {

struct LightingPool::Job {
    const JobFunction* function = nullptr;  // lives on the caller's stack until run returns
    std::uint64_t count = 0;
    std::atomic<std::int64_t> next{0};
    std::atomic<std::int64_t> done{0};
    std::mutex failure_mutex;
    std::exception_ptr failure;  // the first exception a job threw
};

namespace {
// Set while this thread runs a job's index, so that a nested run is refused instead of deadlocking.
thread_local bool running_job = false;
}  // namespace

std::size_t LightingPool::default_worker_count() {
    const unsigned threads = std::thread::hardware_concurrency();
    return threads < 2 ? 0 : threads - 1;
}

LightingPool::LightingPool(std::size_t workers) {
    workers_.reserve(workers);
    try {
        for (std::size_t i = 0; i < workers; ++i) workers_.emplace_back([this] { work(); });
    } catch (...) {
        // The threads already started must end before the half-made pool goes away.
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        start_.notify_all();
        for (std::thread& thread : workers_) thread.join();
        throw;
    }
}

LightingPool::~LightingPool() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    start_.notify_all();
    for (std::thread& thread : workers_) thread.join();
}

std::uint64_t LightingPool::generation() const {
    std::lock_guard lock(mutex_);
    return generation_;
}

void LightingPool::run(std::uint64_t count, const JobFunction& job) {
    if (running_job) throw std::logic_error("lighting pool: run called from inside a job");
    if (count == 0) return;
    auto shared = std::make_shared<Job>();
    shared->function = &job;
    shared->count = count;
    {
        std::lock_guard lock(mutex_);
        current_ = shared;
        ++generation_;
    }
    start_.notify_all();
    take_indices(*shared);
    {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [&] { return shared->done.load() == static_cast<std::int64_t>(count); });
        current_.reset();
    }
    if (shared->failure) std::rethrow_exception(shared->failure);
}

void LightingPool::take_indices(Job& job) {
    const auto count = static_cast<std::int64_t>(job.count);
    for (;;) {
        const std::int64_t i = job.next.fetch_add(1);
        if (i >= count) return;
        running_job = true;
        try {
            (*job.function)(static_cast<std::uint64_t>(i));
        } catch (...) {
            // An exception leaving a worker thread would end the program: keep it for the caller.
            std::lock_guard lock(job.failure_mutex);
            if (!job.failure) job.failure = std::current_exception();
        }
        running_job = false;
        if (job.done.fetch_add(1) + 1 == count) {
            std::lock_guard lock(mutex_);
            done_.notify_all();
        }
    }
}

void LightingPool::work() {
    std::uint64_t seen = 0;
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock lock(mutex_);
            start_.wait(lock, [&] { return stop_ || generation_ != seen; });
            if (stop_) return;
            seen = generation_;
            job = current_;
        }
        if (job) take_indices(*job);
    }
}

}  // namespace halvrost
