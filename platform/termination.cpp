#include "platform/termination.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace dashview {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr char kStop = 0;
constexpr char kRequest = 1;

std::atomic<int> g_wakeFd{-1};
struct sigaction g_previous[3];

void OnSignal(int) {
    int fd = g_wakeFd.load();
    if (fd < 0) return;
    int saved = errno;
    char request = kRequest;
    (void)!::write(fd, &request, 1);  // async-signal-safe; a full pipe already says it
    errno = saved;
}

}  // namespace

TerminationWatch::TerminationWatch(MessageTarget* target) : target_(target) {
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) return;
    // The reader blocks; only the writer must never block inside a handler.
    ::fcntl(pipe_[0], F_SETFL, ::fcntl(pipe_[0], F_GETFL) & ~O_NONBLOCK);
    g_wakeFd = pipe_[1];
    thread_ = std::thread(&TerminationWatch::Run, this);
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < 3; ++i) ::sigaction(kSignals[i], &action, &g_previous[i]);
}

TerminationWatch::~TerminationWatch() {
    if (pipe_[0] < 0) return;
    for (size_t i = 0; i < 3; ++i) ::sigaction(kSignals[i], &g_previous[i], nullptr);
    g_wakeFd = -1;
    char stop = kStop;
    (void)!::write(pipe_[1], &stop, 1);
    if (thread_.joinable()) thread_.join();
    ::close(pipe_[0]);
    ::close(pipe_[1]);
}

void TerminationWatch::Run() {
    for (;;) {
        char byte = kStop;
        ssize_t n = ::read(pipe_[0], &byte, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || byte == kStop) return;
        if (target_) target_->PostMessage(kWmClose, 0, 0);
    }
}

}  // namespace dashview
