/*
 * Lets a test client ask over a Unix socket for a description of the program's state. The poll
 * loop drives it: AddPollFds() names the descriptors, Read() takes what came and splits it into
 * lines kept per client, and Answer() writes one reply for each kept line. Without a usable path
 * or socket, listening_ stays -1 and no client ever comes.
 */
#include "platform/wayland/test_hooks.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/layout/dialog_mark.h"

namespace platform::wayland {

namespace {

constexpr std::size_t kLongestLine = 64;

}  // namespace

TestHooks::TestHooks() {
  const char* path = std::getenv("PELLAGO_SYNC_SOCKET");
  if (!path || !*path) return;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The >= keeps room for the terminating zero that strcpy writes.
  if (std::strlen(path) >= sizeof address.sun_path) return;
  std::strcpy(address.sun_path, path);
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return;
  // bind fails on a path that exists, such as the socket file of an earlier run.
  unlink(path);
  // The mask belongs to the whole process, so it is put back right after bind has created the
  // file.
  mode_t previous = umask(0077);
  bool bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  umask(previous);
  if (!bound || listen(fd, 4) != 0) {
    std::fprintf(stderr, "pellago: cannot listen on %s\n", path);
    close(fd);
    return;
  }
  listening_ = fd;
}

TestHooks::~TestHooks() {
  for (const Client& client : clients_) close(client.fd);
  if (listening_ >= 0) close(listening_);
}

void TestHooks::AddPollFds(std::vector<pollfd>& fds) const {
  if (listening_ >= 0) fds.push_back(pollfd{listening_, POLLIN, 0});
  for (const Client& client : clients_) fds.push_back(pollfd{client.fd, POLLIN, 0});
}

bool TestHooks::Read(const std::vector<pollfd>& fds) {
  auto ready = [&fds](int fd) {
    return std::any_of(fds.begin(), fds.end(), [fd](const pollfd& p) {
      return p.fd == fd && (p.revents & (POLLIN | POLLHUP | POLLERR));
    });
  };
  if (listening_ >= 0 && ready(listening_)) {
    int fd = accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd >= 0) clients_.push_back(Client{fd, {}, {}});
  }
  bool waiting = false;
  for (auto it = clients_.begin(); it != clients_.end();) {
    if (ready(it->fd)) {
      char data[256];
      ssize_t got = read(it->fd, data, sizeof data);
      if (got <= 0) {
        close(it->fd);
        it = clients_.erase(it);
        continue;
      }
      it->received.append(data, static_cast<std::size_t>(got));
      // One read may bring several lines or only part of one: "a\nb" gives the line "a" and leaves
      // "b" for the next read.
      for (std::size_t end; (end = it->received.find('\n')) != std::string::npos;) {
        it->lines.push_back(it->received.substr(0, std::min(end, kLongestLine)));
        it->received.erase(0, end + 1);
      }
      if (it->received.size() > kLongestLine) it->received.clear();
    }
    waiting = waiting || !it->lines.empty();
    ++it;
  }
  return waiting;
}

void TestHooks::Answer(const std::function<void()>& settle,
                       const std::function<std::string()>& describe) {
  // Settles first, so that the one description all the answers share shows the state after it.
  settle();
  std::string described = describe();
  for (Client& client : clients_) {
    for (const std::string& line : client.lines) {
      std::string answer = "{\"sync\": " + layout::JsonText(line) + ", " + described + "}\n";
      // A test that does not read its answers only loses them.
      if (write(client.fd, answer.data(), answer.size()) < 0) break;
    }
    client.lines.clear();
  }
}

}  // namespace platform::wayland
