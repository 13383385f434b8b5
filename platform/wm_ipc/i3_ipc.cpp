/*
 * Carries framed messages over a Unix stream socket to a window manager that speaks i3's IPC. A
 * request goes out through Send as one header and payload, and Read takes in one whole message at
 * a time; Ask joins the two. They share one descriptor, and a failed write, a timeout or a
 * malformed header closes it, after which further calls fail at once.
 */
#include "platform/wm_ipc/i3_ipc.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace wm_ipc {

namespace {

constexpr char kMagic[] = {'i', '3', '-', 'i', 'p', 'c'};
// 14 bytes: 6 of magic, then the payload's length and the message type, 4 bytes each in the host's
// byte order.
constexpr std::size_t kHeaderSize = sizeof kMagic + 2 * sizeof(uint32_t);
// A tree of thousands of windows is a few megabytes; anything far larger is no answer.
constexpr uint32_t kLongestPayload = 64u << 20;
// A reply comes in milliseconds; a manager that does not answer at all is given up on.
constexpr int kReplyWaitMs = 2000;

// A signal restarts the wait with the full timeout. A hang-up also counts as readable, so the recv
// that follows is what tells data from the end.
bool WaitReadable(int fd, int timeoutMs) {
  pollfd watched{fd, POLLIN, 0};
  int ready;
  do {
    ready = ::poll(&watched, 1, timeoutMs);
  } while (ready < 0 && errno == EINTR);
  return ready > 0;
}

// Whether the process at the other end of the socket runs as this user: the socket's path is
// read from a property any program can write.
bool PeerIsOwnUser(int fd) {
  ucred peer{};
  socklen_t size = sizeof peer;
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return false;
  return peer.uid == ::getuid();
}

}  // namespace

I3Connection I3Connection::Open(const std::string& path) {
  sockaddr_un address{};
  // A path that fills sun_path is refused too, since the zeroed address must keep a terminating
  // null after the copy.
  if (path.empty() || path.size() >= sizeof address.sun_path) return I3Connection();
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.data(), path.size());
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return I3Connection();
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      !PeerIsOwnUser(fd)) {
    ::close(fd);
    return I3Connection();
  }
  return I3Connection(fd);
}

I3Connection::~I3Connection() {
  Close();
}

I3Connection::I3Connection(I3Connection&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), peerEnded_(other.peerEnded_) {}

I3Connection& I3Connection::operator=(I3Connection&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
    peerEnded_ = other.peerEnded_;
  }
  return *this;
}

void I3Connection::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool I3Connection::Send(I3Message type, const std::string& payload) {
  if (fd_ < 0 || payload.size() > kLongestPayload) return false;
  std::string message(kMagic, sizeof kMagic);
  uint32_t header[2] = {static_cast<uint32_t>(payload.size()), static_cast<uint32_t>(type)};
  message.append(reinterpret_cast<const char*>(header), sizeof header);
  message += payload;
  std::size_t sent = 0;
  while (sent < message.size()) {
    // A stream socket may take only part of the message, hence the loop; MSG_NOSIGNAL turns a
    // vanished peer into an error instead of a SIGPIPE that would end the process.
    ssize_t wrote = ::send(fd_, message.data() + sent, message.size() - sent, MSG_NOSIGNAL);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      Close();
      return false;
    }
    sent += static_cast<std::size_t>(wrote);
  }
  return true;
}

// The time limit applies to each wait, not to the whole read, so a long payload that keeps
// arriving is not cut off. Size 0 succeeds without waiting.
bool I3Connection::ReadExactly(void* into, std::size_t size) {
  auto* at = static_cast<char*>(into);
  while (size > 0) {
    if (!WaitReadable(fd_, kReplyWaitMs)) return false;
    ssize_t got = ::recv(fd_, at, size, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got == 0) peerEnded_ = true;
    if (got <= 0) return false;
    at += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

std::optional<I3Reply> I3Connection::Read() {
  if (fd_ < 0) return std::nullopt;
  char header[kHeaderSize];
  I3Reply reply;
  uint32_t length = 0;
  if (ReadExactly(header, sizeof header) && std::memcmp(header, kMagic, sizeof kMagic) == 0) {
    std::memcpy(&length, header + sizeof kMagic, sizeof length);
    std::memcpy(&reply.type, header + sizeof kMagic + sizeof length, sizeof reply.type);
    // Checked before the resize, so that a bogus length cannot ask for gigabytes.
    if (length <= kLongestPayload) {
      reply.payload.resize(length);
      if (ReadExactly(reply.payload.data(), length)) return reply;
    }
  }
  // A stream out of step cannot be read on: the connection ends.
  Close();
  return std::nullopt;
}

std::optional<std::string> I3Connection::Ask(I3Message type, const std::string& payload) {
  if (!Send(type, payload)) return std::nullopt;
  for (;;) {
    std::optional<I3Reply> reply = Read();
    if (!reply) return std::nullopt;
    // Events and replies of another type that arrive first are discarded.
    if (!reply->IsEvent() && reply->type == static_cast<uint32_t>(type)) {
      return std::move(reply->payload);
    }
  }
}

bool I3Connection::Readable() const {
  return fd_ >= 0 && WaitReadable(fd_, 0);
}

}  // namespace wm_ipc
