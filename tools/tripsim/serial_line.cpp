#include "tools/tripsim/serial_line.h"

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace tripsim {
namespace {

std::string Errno(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

}  // namespace

SerialLine::~SerialLine() {
    Close();
}

bool SerialLine::SetRaw(int fd, std::string& error) {
    termios tio{};
    if (tcgetattr(fd, &tio) != 0) {
        error = Errno("cannot read the line settings of " + path_);
        return false;
    }
    cfmakeraw(&tio);
    tio.c_cflag &= ~(CSTOPB | PARENB | CSIZE | CRTSCTS);
    tio.c_cflag |= CS8 | CLOCAL | CREAD;
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    cfsetispeed(&tio, B57600);
    cfsetospeed(&tio, B57600);
    if (tcsetattr(fd, TCSANOW, &tio) != 0) {
        error = Errno("cannot set 57600 8N1 raw on " + path_);
        return false;
    }
    return true;
}

bool SerialLine::OpenPty(const std::string& linkPath, std::string& error) {
    Close();
    kind_ = Kind::Pty;
    path_ = linkPath;
    struct stat st {};
    if (lstat(linkPath.c_str(), &st) == 0) {
        if (!S_ISLNK(st.st_mode)) {
            error = linkPath + " exists and is not a symlink; it is left alone";
            return false;
        }
        unlink(linkPath.c_str());
    }
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0) {
        error = Errno("posix_openpt");
        return false;
    }
    if (grantpt(master) != 0 || unlockpt(master) != 0) {
        error = Errno("grantpt/unlockpt");
        ::close(master);
        return false;
    }
    char name[128];
    if (ptsname_r(master, name, sizeof name) != 0) {
        error = Errno("ptsname");
        ::close(master);
        return false;
    }
    int slave = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (slave < 0) {
        error = Errno(std::string("cannot open ") + name);
        ::close(master);
        return false;
    }
    fd_ = master;
    slaveFd_ = slave;
    slavePath_ = name;
    if (!SetRaw(slave, error)) {
        Close();
        return false;
    }
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    if (symlink(name, linkPath.c_str()) != 0) {
        error = Errno("cannot make the symlink " + linkPath);
        Close();
        return false;
    }
    linkCreated_ = true;
    closeWatch_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (closeWatch_ >= 0 && inotify_add_watch(closeWatch_, name, IN_CLOSE) < 0) {
        // Without the watch a crashed display may lock the next one out; the line still works.
        ::close(closeWatch_);
        closeWatch_ = -1;
    }
    return true;
}

void SerialLine::ForgetClosedPeers() {
    if (closeWatch_ < 0 || slaveFd_ < 0) return;
    alignas(inotify_event) char events[4096];
    bool closed = false;
    while (::read(closeWatch_, events, sizeof events) > 0) closed = true;
    // Any file of the tty may take it back; no privilege needed.
    if (closed) (void)::ioctl(slaveFd_, TIOCNXCL);  // fails only on a line that is gone
}

bool SerialLine::OpenDevice(const std::string& path, std::string& error) {
    Close();
    kind_ = Kind::Device;
    path_ = path;
    int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        error = Errno("cannot open " + path);
        return false;
    }
    fd_ = fd;
    slavePath_ = path;
    if (!SetRaw(fd, error)) {
        Close();
        return false;
    }
    tcflush(fd, TCIOFLUSH);
    return true;
}

bool SerialLine::Reopen(std::string& error) {
    Kind kind = kind_;
    std::string path = path_;
    if (kind == Kind::Pty) return OpenPty(path, error);
    if (kind == Kind::Device) return OpenDevice(path, error);
    error = "nothing to open again";
    return false;
}

void SerialLine::Close() {
    if (linkCreated_) {
        // Only our own link: it still points at the slave we made.
        char target[128];
        ssize_t n = readlink(path_.c_str(), target, sizeof target - 1);
        if (n >= 0) {
            target[n] = 0;
            if (slavePath_ == target) unlink(path_.c_str());
        }
        linkCreated_ = false;
    }
    if (kind_ == Kind::Device && fd_ >= 0) tcdrain(fd_);
    if (closeWatch_ >= 0) ::close(closeWatch_);
    if (slaveFd_ >= 0) ::close(slaveFd_);
    if (fd_ >= 0) ::close(fd_);
    closeWatch_ = -1;
    slaveFd_ = -1;
    fd_ = -1;
}

long SerialLine::Read(uint8_t* buffer, size_t capacity) {
    if (fd_ < 0) return -1;
    ssize_t n = ::read(fd_, buffer, capacity);
    if (n >= 0) return n;  // a raw tty without VMIN reads 0 when nothing waits
    if (errno == EAGAIN || errno == EINTR) return 0;
    // A pty master reads EIO while no slave is open; ours keeps one, so this is a real loss,
    // as is EIO from a device that was unplugged.
    return -1;
}

long SerialLine::Write(const uint8_t* bytes, size_t count) {
    if (fd_ < 0) return -1;
    ssize_t n = ::write(fd_, bytes, count);
    if (n >= 0) return n;
    if (errno == EAGAIN || errno == EINTR) return 0;
    return -1;
}

}  // namespace tripsim
