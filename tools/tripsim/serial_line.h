#pragma once
// The board's end of the line: the master side of a pty pair whose slave is reachable by a
// symlink (removed again on close), or a real serial device. Raw 57600 8N1 either way.
// Close and Reopen stand for the device going away and coming back.
#include <cstddef>
#include <cstdint>
#include <string>

namespace tripsim {

class SerialLine {
  public:
    static constexpr uint32_t kBaudRate = 57600;  // the display's line speed

    SerialLine() = default;
    ~SerialLine();
    SerialLine(const SerialLine&) = delete;
    SerialLine& operator=(const SerialLine&) = delete;

    // A new pty pair; linkPath becomes a symlink to its slave. An existing symlink at that
    // path is replaced; any other file there is left alone and the open fails.
    bool OpenPty(const std::string& linkPath, std::string& error);
    bool OpenDevice(const std::string& path, std::string& error);
    // Opens again what was opened last (a pty: a new pair behind the same symlink).
    bool Reopen(std::string& error);
    void Close();

    bool is_open() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    const std::string& slavePath() const { return slavePath_; }

    // Non-blocking; the number of bytes read or written, 0 when none, -1 on a line error
    // (the device is gone, e.g. unplugged; a hang-up without an error shows in poll).
    long Read(uint8_t* buffer, size_t capacity);
    long Write(const uint8_t* bytes, size_t count);

    // A pty's slave forgets that a display made it exclusive (TIOCEXCL) once that display has
    // closed it, as a serial device does at its last close: since tripsim keeps the slave
    // open, a display that ended without undoing it (a crash) would lock its restart out.
    // Called from the board's loop; does nothing for a device or while nothing was closed.
    void ForgetClosedPeers();

  private:
    enum class Kind { None, Pty, Device };
    bool SetRaw(int fd, std::string& error);

    Kind kind_ = Kind::None;
    int fd_ = -1;
    int slaveFd_ = -1;     // a pty's slave kept open, so the line stays up between the peer's opens
    int closeWatch_ = -1;  // inotify on the slave's node: the peer's closes
    std::string path_;     // the symlink or the device
    std::string slavePath_;
    bool linkCreated_ = false;
};

}  // namespace tripsim
