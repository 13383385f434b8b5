// What the tests' small window managers share: i3's framing of a message, a request read from a
// peer, and a Unix socket in a folder of its own to listen on.
#pragma once

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace wm_ipc_test {

inline std::string Frame(uint32_t type, const std::string& payload) {
  std::string message = "i3-ipc";
  uint32_t header[2] = {static_cast<uint32_t>(payload.size()), type};
  message.append(reinterpret_cast<const char*>(header), sizeof header);
  return message + payload;
}

struct Request {
  uint32_t type = 0;
  std::string framed;  // the whole message, header and payload
};

// The next request from the peer; nothing when it is gone or cut short.
inline std::optional<Request> ReadRequest(int peer) {
  char header[14];
  if (recv(peer, header, sizeof header, MSG_WAITALL) != sizeof header) return std::nullopt;
  Request request;
  uint32_t length = 0;
  std::memcpy(&length, header + 6, sizeof length);
  std::memcpy(&request.type, header + 10, sizeof request.type);
  std::string payload(length, '\0');
  if (length && recv(peer, payload.data(), length, MSG_WAITALL) != length) return std::nullopt;
  request.framed = std::string(header, sizeof header) + payload;
  return request;
}

class ListeningSocket {
 public:
  explicit ListeningSocket(int backlog) {
    char folder[] = "/tmp/pellago-ipc-XXXXXX";
    dir_ = mkdtemp(folder);
    path_ = dir_ + "/ipc.sock";
    fd_ = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path_.c_str(), sizeof address.sun_path - 1);
    EXPECT_EQ(bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(listen(fd_, backlog), 0);
  }
  ~ListeningSocket() {
    close(fd_);
    unlink(path_.c_str());
    rmdir(dir_.c_str());
  }
  ListeningSocket(const ListeningSocket&) = delete;
  ListeningSocket& operator=(const ListeningSocket&) = delete;

  const std::string& path() const { return path_; }
  int fd() const { return fd_; }

 private:
  std::string dir_, path_;
  int fd_ = -1;
};

}  // namespace wm_ipc_test
