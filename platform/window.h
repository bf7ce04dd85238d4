#pragma once
// Top-level windows of the window system (window_system.h starts it).
//
// A window has a title, a place on the 800 x 480 screen, a window procedure that sees every
// message first, a queue of posted messages (posted from any thread, delivered in order on the
// UI thread), timers by id, touches (left mouse button or touchscreen) in window pixels, and a
// surface: the picture the window shows, which the drawing layer presents into.
//
// Messages the window system itself delivers to the procedure:
//   kWmPaint        the window must be drawn (Invalidate, first show, exposure)
//   kWmTimer        wParam = timer id
//   kWmLButtonDown  lParam = x | y << 16 (window pixels); see TouchX/TouchY
//   kWmLButtonUp    the same
//   kWmCopyData     WindowMessage::copyData is set; result goes back to the sender
//   kWmActivate     wParam 1: brought to the foreground (SetForeground, or another program)
//   kWmCommand      (dialogs) wParam = control id
//   kWmClose        the default handling destroys the window
//   kWmDestroy      the last message; the window is gone after it
//
// Threads: PostMessage and SendMessage may be called from any thread, and the getters (Title,
// IsVisible, Geometry, ...) read safely anywhere; everything else belongs to the UI thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi_types.h"
#include "platform/messages.h"

namespace dashview {

constexpr MessageId kWmDestroy = 0x0002;
constexpr MessageId kWmActivate = 0x0006;
constexpr MessageId kWmPaint = 0x000F;
constexpr MessageId kWmEraseBkgnd = 0x0014;
constexpr MessageId kWmCommand = 0x0111;
constexpr MessageId kWmTimer = 0x0113;
constexpr MessageId kWmLButtonDown = 0x0201;
constexpr MessageId kWmLButtonUp = 0x0202;

inline int TouchX(LParam lParam) {
    return static_cast<int16_t>(lParam & 0xFFFF);
}
inline int TouchY(LParam lParam) {
    return static_cast<int16_t>((lParam >> 16) & 0xFFFF);
}
inline LParam MakeTouchLParam(int x, int y) {
    return static_cast<LParam>((static_cast<uint32_t>(y & 0xFFFF) << 16) |
                               static_cast<uint32_t>(x & 0xFFFF));
}

// SetPos flags, with the values of SetWindowPos.
constexpr uint32_t kSwpNoSize = 0x0001;
constexpr uint32_t kSwpNoMove = 0x0002;
constexpr uint32_t kSwpNoZOrder = 0x0004;
constexpr uint32_t kSwpNoActivate = 0x0010;
constexpr uint32_t kSwpShowWindow = 0x0040;
constexpr uint32_t kSwpHideWindow = 0x0080;

// SetPos z-order, as SetWindowPos's insert-after handles.
enum class ZOrder { Top, Topmost, NoTopmost };

// WM_COPYDATA's COPYDATASTRUCT: dwData and the bytes (cbData, lpData).
struct CopyData {
    uint64_t dwData = 0;
    std::span<const uint8_t> bytes;
};

struct WindowMessage {
    MessageId message = 0;
    WParam wParam = 0;
    LParam lParam = 0;
    const CopyData* copyData = nullptr;  // kWmCopyData only
};

class Window;

// Sees every message first. Returns true when the default handling should follow (false
// skips it, as a handler that swallows a touch does). result is what SendMessage and
// SendCopyData return to the sender (0 unless set).
using WindowProcedure =
    std::function<bool(Window& window, const WindowMessage& message, int32_t& result)>;

struct WindowOptions {
    std::u16string title;
    Rect geometry{0, 0, 800, 480};
    bool topmost = false;
    bool framed = false;  // a caption bar (dialogs); top-level displays are frameless
    // Takes the keyboard (dialogs): it stays a window the window manager places and focuses.
    // A frameless topmost window that does not is a popup placed exactly where it is asked.
    bool takesKeyboard = false;
};

class Window : public MessageTarget {
  public:
    // A new, hidden top-level window. Null when the window system is not running.
    static std::unique_ptr<Window> Create(WindowOptions options, WindowProcedure procedure);
    ~Window() override;  // destroys the window first if it still exists
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Replaces the procedure (for example once the owner of the window is built).
    void SetProcedure(WindowProcedure procedure);

    void SetTitle(std::u16string_view title);
    std::u16string Title() const;
    // The window's icon from an image file in memory (ICO, PNG, BMP); false when the bytes are
    // no image.
    bool SetIcon(std::span<const uint8_t> imageBytes);

    // As SetWindowPos: z-order (unless kSwpNoZOrder), position (unless kSwpNoMove), size
    // (unless kSwpNoSize), and show or hide in the same call.
    void SetPos(ZOrder z, int x, int y, int width, int height, uint32_t flags);
    void Show();
    void Hide();
    bool IsVisible() const;
    bool IsTopmost() const;
    Rect Geometry() const;    // screen pixels
    Rect ClientRect() const;  // (0, 0, width, height)
    bool SetForeground();     // raises and activates; kWmActivate follows
    void Destroy();           // kWmDestroy, then the window is gone
    bool IsDestroyed() const;

    // Queued for the UI thread; callable from any thread. False once destroyed, and when
    // kPostedQueueLimit (10,000) posts wait already: the post is dropped, with the debug line
    // "Posts to "TITLE" dropped: 10000 wait already" once per burst (until the queue empties).
    bool PostMessage(MessageId message, WParam wParam, LParam lParam) override;
    // Posts of this message (one per window) that would follow the same post, still waiting,
    // with nothing posted between, are merged into it: for a message that shows a fixed state,
    // which a second one in a row would only show again. 0: none (the default).
    void SetMergedPost(MessageId message);
    // Synchronous: from the UI thread the procedure runs at once; from another thread the call
    // waits until the UI thread has handled it. 0 once destroyed.
    int32_t SendMessage(MessageId message, WParam wParam, LParam lParam);

    // Timers by id: setting an id again restarts it; each period of clock time a kWmTimer
    // with wParam = id arrives on the UI thread, until KillTimer. False for a period of 0.
    bool SetTimer(uint32_t id, uint32_t periodMs);
    bool KillTimer(uint32_t id);

    // Asks for a kWmPaint (one, however often asked before it is delivered).
    void Invalidate();

    // Copies pixels (0x00RRGGBB, rows of strideBytes) into the window's surface at (x, y),
    // clipped to the window, and shows them. The surface keeps its content between presents
    // and is as large as the window.
    void Present(const uint32_t* pixels, int width, int height, int strideBytes, int x = 0,
                 int y = 0);
    // What the window shows now, as 0x00RRGGBB rows of width pixels.
    void CopySurface(std::vector<uint32_t>& pixels, int& width, int& height) const;

    // Runs a modal loop until EndModal (or the window is destroyed); returns EndModal's
    // result (-1 when destroyed). Messages of every window, posts from other threads included,
    // go on being delivered meanwhile.
    int RunModal();
    void EndModal(int result);

    // The opaque parts the backends and dialogs keep.
    struct Impl;
    Impl& Internal() { return *impl_; }
    const Impl& Internal() const { return *impl_; }

  private:
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// A top-level window found by its exact title: of this program or of another one.
class WindowRef {
  public:
    WindowRef() = default;
    explicit operator bool() const { return !title_.empty(); }
    const std::u16string& Title() const { return title_; }
    bool IsLocal() const { return local_; }

    bool PostMessage(MessageId message, WParam wParam, LParam lParam) const;
    bool SetForeground() const;

  private:
    friend WindowRef FindWindow(std::u16string_view title);
    std::u16string title_;
    bool local_ = false;
};

// Empty when no top-level window has exactly that title (here or on the bus).
WindowRef FindWindow(std::u16string_view title);

// WM_COPYDATA as a notice whose answer nobody reads: it leaves at once, and the caller never
// waits on the receiver. Whether a window of another program has that title is known from the
// bus's name-owner changes, without asking. False when there is no such window.
bool NotifyCopyData(std::u16string_view title, uint64_t dwData, std::span<const uint8_t> bytes);

constexpr uint32_t kCopyDataTimeoutMs = 1000;
// WM_COPYDATA: synchronous, but never longer than timeoutMs of clock time, so that a receiver
// that hangs cannot hang the sender. True when the receiver answered; its result goes to
// *result when given. From the UI thread (a window of this program is called directly).
bool SendCopyData(const WindowRef& window, uint64_t dwData, std::span<const uint8_t> bytes,
                  int32_t* result = nullptr, uint32_t timeoutMs = kCopyDataTimeoutMs);

}  // namespace dashview
