// Reads and writes of the video helper's messages; see VideoWire.h.
#include "platform/media/VideoWire.h"

#include <unistd.h>

#include <cerrno>

namespace platform::wire {

// Moves whole messages over a pipe by looping until the byte count is used up, since one read or
// write may handle only part of it. An interrupted call is tried again; an end of file or an error
// gives false, perhaps with some bytes already moved.
bool ReadAll(int fd, void* data, size_t size) {
  auto* p = static_cast<char*>(data);
  while (size > 0) {
    ssize_t n = read(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= size_t(n);
  }
  return true;
}

bool WriteAll(int fd, const void* data, size_t size) {
  const auto* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= size_t(n);
  }
  return true;
}

// With head.bytes at 0 the payload is not touched, so it may be null.
bool Send(int fd, const Head& head, const void* payload) {
  return WriteAll(fd, &head, sizeof head) && (head.bytes == 0 || WriteAll(fd, payload, head.bytes));
}

}  // namespace platform::wire
