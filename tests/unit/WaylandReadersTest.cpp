// Whether Qt's Wayland reading threads all wait in poll(): threads of that name made here, each blocked in
// poll() on a pipe or in a condition wait, and one of another name.
#include "kit/gui/qt/waylandReaders.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

namespace {

constexpr char READER[] = "WaylandEventThr";

// A named thread blocked either in poll() on a pipe or in a condition wait, until it is released.
class BlockedThread {
  public:
    BlockedThread(const char* name, bool inPoll) {
        EXPECT_EQ(pipe(fds_), 0);
        thread_ = std::thread([this, name, inPoll] {
            pthread_setname_np(pthread_self(), name);
            tid_ = static_cast<long>(syscall(SYS_gettid));
            if (inPoll) {
                pollfd fd{fds_[0], POLLIN, 0};
                poll(&fd, 1, -1);
            } else {
                std::unique_lock<std::mutex> lock(mutex_);
                released_.wait(lock, [this] { return release_; });
            }
        });
        waitUntilAsleep();
    }
    ~BlockedThread() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        EXPECT_EQ(write(fds_[1], "x", 1), 1);
        thread_.join();
        close(fds_[0]);
        close(fds_[1]);
    }

  private:
    // Until the system shows the thread sleeping (state S in its stat line), with a deadline.
    void waitUntilAsleep() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            if (const long tid = tid_.load()) {
                std::ifstream stat("/proc/self/task/" + std::to_string(tid) + "/stat");
                std::string line;
                std::getline(stat, line);
                const std::size_t end = line.rfind(')');
                if (end != std::string::npos && line.compare(end, 4, ") S ") == 0) return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ADD_FAILURE() << "the thread never went to sleep";
    }

    int fds_[2] = {-1, -1};
    std::atomic<long> tid_{0};
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
    std::thread thread_;
};

TEST(WaylandReaders, EveryReaderMustWaitInPoll) {
    EXPECT_TRUE(kit::qt::waylandReadersPolling()) << "no reader at all";
    {
        const BlockedThread other("SomethingElse", false);
        EXPECT_TRUE(kit::qt::waylandReadersPolling()) << "a thread of another name counts for nothing";
    }
    {
        const BlockedThread waiting(READER, false);
        EXPECT_FALSE(kit::qt::waylandReadersPolling()) << "a reader in a condition wait";
    }
    {
        const BlockedThread polling(READER, true);
        EXPECT_TRUE(kit::qt::waylandReadersPolling()) << "a reader in poll()";
        const BlockedThread waiting(READER, false);
        EXPECT_FALSE(kit::qt::waylandReadersPolling()) << "one reader in poll(), the other in a condition wait";
    }
}

}  // namespace
