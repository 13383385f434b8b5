// A connection to a window manager that speaks i3's IPC protocol over a Unix socket (i3, and
// sway on $SWAYSOCK). Each message is the magic "i3-ipc", the payload's length and the
// message's type as native 32-bit integers, then the payload (JSON). Replies carry the type of
// their request; events, after a SUBSCRIBE, the event's number with the highest bit set.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace wm_ipc {

enum class I3Message : uint32_t {
  RunCommand = 0,
  GetWorkspaces = 1,
  Subscribe = 2,
  GetTree = 4,
};

// Event numbers (without the event bit).
constexpr uint32_t kWorkspaceEvent = 0;
constexpr uint32_t kWindowEvent = 3;
constexpr uint32_t kShutdownEvent = 6;
constexpr uint32_t kEventBit = 0x80000000u;

struct I3Reply {
  uint32_t type = 0;
  std::string payload;
  bool IsEvent() const { return (type & kEventBit) != 0; }
};

class I3Connection {
 public:
  // Connects to the socket at path; an empty connection when there is none, or when the
  // process at its other end is not one of the user's own.
  static I3Connection Open(const std::string& path);

  I3Connection() = default;
  ~I3Connection();
  I3Connection(I3Connection&& other) noexcept;
  I3Connection& operator=(I3Connection&& other) noexcept;
  I3Connection(const I3Connection&) = delete;
  I3Connection& operator=(const I3Connection&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  // The socket, to watch for events.
  int Fd() const { return fd_; }

  bool Send(I3Message type, const std::string& payload);
  // Reads the next whole message; nothing once the connection is lost (it is closed then).
  std::optional<I3Reply> Read();
  // Sends a request and reads up to its reply; events read meanwhile are dropped.
  std::optional<std::string> Ask(I3Message type, const std::string& payload);
  // Whether the manager closed the connection (rather than answering nothing in time).
  bool PeerEnded() const { return peerEnded_; }
  // Whether a whole message header or more waits to be read, without blocking.
  bool Readable() const;
  void Close();

 private:
  explicit I3Connection(int fd) : fd_(fd) {}
  bool ReadExactly(void* into, std::size_t size);

  int fd_ = -1;
  bool peerEnded_ = false;
};

}  // namespace wm_ipc
