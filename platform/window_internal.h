#pragma once
// Inside the window system: the state every window keeps, and what a backend (qt/, local/)
// provides. Not for use outside platform/.
#include <QImage>

#include <atomic>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/window.h"

namespace dashview {

// A message waiting in the UI thread's queue.
struct QueuedMessage {
    uint64_t windowId = 0;
    WindowMessage message;
    uint64_t timerGeneration = 0;  // kWmTimer: dropped when the timer was killed or restarted
    std::shared_ptr<std::promise<int32_t>> reply;  // SendMessage from another thread
    uint64_t postNumber = 0;  // a post: counts against the window's bound of queued posts
    // From the bus thread: runs on the UI thread in place of the procedure (the window still
    // alive), and its result goes to answered, which is called with 0 when the window is gone.
    std::function<int32_t(Window&)> task;
    std::function<void(int32_t)> answered;
    // From the bus thread, for no window in particular (windowId 0): runs on the UI thread.
    std::function<void()> programTask;
};

// Posted messages that may wait for one window at once; a post beyond them is dropped.
constexpr uint32_t kPostedQueueLimit = 10000;

// The backend's half of one window.
class WindowPeer {
  public:
    virtual ~WindowPeer() = default;
    virtual void Placed() = 0;  // geometry, visibility or z-order changed
    virtual void TitleChanged() = 0;
    virtual void IconChanged(const QImage& /*icon*/) {}
    virtual void SurfaceChanged() = 0;
    virtual void Invalidate() = 0;
    virtual void Activate() = 0;
    virtual void StartTimer(uint32_t id, uint32_t periodMs) = 0;
    virtual void StopTimer(uint32_t id) = 0;
    virtual int RunModal() = 0;
    virtual void EndModal() = 0;
    virtual void Destroyed() = 0;
};

class WindowSystemBackend {
  public:
    virtual ~WindowSystemBackend() = default;
    virtual std::unique_ptr<WindowPeer> CreatePeer(Window& window) = 0;
    virtual void Post(QueuedMessage message) = 0;  // any thread
    virtual size_t Pump() = 0;
    virtual bool PumpUntil(const std::function<bool()>& done, uint32_t realTimeoutMs) = 0;
    virtual void Stop() = 0;

    // Between programs; the local backend has no other programs.
    virtual bool BusConnected() const { return false; }
    virtual bool RemoteExists(const std::u16string& /*title*/) { return false; }
    virtual bool RemotePost(const std::u16string& /*title*/, MessageId, WParam, LParam) {
        return false;
    }
    virtual bool RemoteActivate(const std::u16string& /*title*/) { return false; }
    virtual bool RemoteCopyData(const std::u16string& /*title*/, uint64_t /*dwData*/,
                                std::span<const uint8_t> /*bytes*/, int32_t* /*result*/,
                                uint32_t /*timeoutMs*/) {
        return false;
    }
    // WM_COPYDATA without waiting, to a window the bus's name-owner changes say exists.
    virtual bool RemoteNotify(const std::u16string& /*title*/, uint64_t /*dwData*/,
                              std::span<const uint8_t> /*bytes*/) {
        return false;
    }
    virtual void TitleChanged(Window& /*window*/, const std::u16string& /*oldTitle*/) {}
    virtual void WindowGone(Window& /*window*/) {}
};

struct Window::Impl : public BroadcastReceiver {
    Window* self = nullptr;
    uint64_t id = 0;
    WindowProcedure procedure;
    std::unique_ptr<WindowPeer> peer;
    bool framed = false;
    bool takesKeyboard = false;

    // Placement and title: written on the UI thread, read anywhere under lock.
    mutable std::mutex lock;
    std::u16string title;
    Rect geometry;
    bool visible = false;
    bool topmost = false;
    std::atomic<bool> destroyed{false};
    bool destroying = false;  // kWmDestroy is being handled

    // Timers (UI thread). The local backend makes them due from the clock.
    struct Timer {
        uint32_t periodMs = 0;
        uint64_t generation = 0;
        uint64_t dueMs = 0;  // local backend: clock time of the next tick
    };
    std::map<uint32_t, Timer> timers;
    uint64_t nextTimerGeneration = 1;

    // The queue of posts (any thread, under postLock): how many wait, whether posts are being
    // dropped because it is full (one debug line per burst: it ends when the queue has
    // emptied), and the newest post while it waits, for merging (SetMergedPost).
    std::mutex postLock;
    uint32_t postedWaiting = 0;
    bool droppingPosts = false;
    MessageId mergedPost = 0;
    uint64_t newestPost = 0;  // its number; 0: none waits
    WindowMessage newestMessage;
    uint64_t nextPostNumber = 1;

    bool paintQueued = false;  // local backend: one kWmPaint at a time
    bool inPaint = false;      // while the procedure handles kWmPaint

    // Modal loop.
    int modalDepth = 0;
    bool modalEnded = false;
    int modalResult = -1;

    // The surface (guarded by lock).
    QImage surface;

    void OnBroadcast(MessageId message, WParam wParam, LParam lParam) override;
};

// The two backends (local/local_backend.cpp, qt/qt_backend.cpp). The Qt one is null when it
// cannot start.
std::unique_ptr<WindowSystemBackend> MakeLocalBackend();
std::unique_ptr<WindowSystemBackend> MakeQtBackend();

// The running backend, or null.
WindowSystemBackend* ActiveBackend();
// Hands a message to the running backend's queue (any thread); false when none runs.
bool PostToBackend(QueuedMessage message);
// A post to the window of message.windowId, from any thread, safe against the window's
// destruction meanwhile; bounded as PostMessage is. False when it is gone or its queue is full.
bool PostToWindow(QueuedMessage message);
// Delivers one queued message on the UI thread (both backends end in here).
void DeliverQueued(const QueuedMessage& queued);
// Runs the procedure and then the default handling; returns the result.
int32_t DispatchMessage(Window& window, const WindowMessage& message);
// Every live window of this program, for the backends (UI thread).
std::vector<Window*> LiveWindows();
Window* FindLocalWindow(std::u16string_view title);
Window* WindowById(uint64_t id);

}  // namespace dashview
