/*
 * Opens the link's discovery, listening and outgoing sockets and moves whole blocks of bytes over
 * them. Sockets are opened non-blocking, and where a call would have to wait, the wait goes
 * through one poll helper with a deadline on the steady clock, so a silent peer costs at most the
 * caller's time-out. An opener owns its descriptor until it returns it: when a needed step fails,
 * the descriptor is closed, -1 comes back and the port reads 0. SendAll and ReceiveAll rely on the
 * non-blocking mode, since on a blocking socket the deadline would not be consulted.
 */
#include "io/tcp_socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace {

constexpr int kListenBacklog = 4;
constexpr unsigned char kMulticastTtl = 1;

// The steady clock does not jump when the system time is set, so a running time-out is neither cut
// short nor stretched.
int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

bool WaitFor(int socket, short events, int64_t deadline) {
  const int64_t left = deadline - NowMs();
  // A spent deadline ends here, because poll takes a negative time as waiting without limit.
  if (left <= 0) return false;
  pollfd entry{socket, events, 0};
  // Errors and hang-ups count as ready too; the caller's next socket call then reports them.
  return poll(&entry, 1, int(left)) > 0;
}

void SetPort(sockaddr_in& address, uint16_t port) { address.sin_port = htons(port); }
void SetPort(sockaddr_in6& address, uint16_t port) { address.sin6_port = htons(port); }
uint16_t PortOf(const sockaddr_in& address) { return ntohs(address.sin_port); }
uint16_t PortOf(const sockaddr_in6& address) { return ntohs(address.sin6_port); }

// The first port from base on that binds the socket to the address; 0 when none of count does.
template <class Address>
uint16_t BindFirstFree(int fd, Address& address, uint16_t base, uint16_t count) {
  // With base 38812 and count 32 the tries run from 38812 to 38843, so a second calculator on the
  // machine gets 38813.
  for (uint16_t i = 0; i < count; ++i) {
    SetPort(address, uint16_t(base + i));
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return uint16_t(base + i);
  }
  return 0;
}

// A bound discovery socket made non-blocking, or closed (-1) when it has no port.
int DiscoverySocketOrNone(int fd, uint16_t& port) {
  if (port == 0 || !MakeNonBlocking(fd)) {
    close(fd);
    port = 0;
    return -1;
  }
  return fd;
}

// The socket bound to the address, listening and non-blocking, its port read back; -1 (closed)
// when a step fails.
template <class Address>
int ListeningOrNone(int fd, Address& address, uint16_t& port) {
  // The callers leave the port in the address at 0, so bind lets the system choose one;
  // getsockname then overwrites the address with the chosen port, which is what PortOf reads.
  socklen_t length = sizeof address;
  if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || listen(fd, kListenBacklog) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0 || !MakeNonBlocking(fd)) {
    close(fd);
    return -1;
  }
  port = PortOf(address);
  return fd;
}

}  // namespace

bool MakeNonBlocking(int socket) {
  // The present flags are read first so that setting O_NONBLOCK keeps the others.
  const int flags = fcntl(socket, F_GETFL, 0);
  return flags >= 0 && fcntl(socket, F_SETFL, flags | O_NONBLOCK) == 0;
}

void sockClose(int socket) {
  if (socket < 0) return;
  // The shutdown ends the connection and wakes a thread waiting on the socket, which close alone
  // need not do.
  shutdown(socket, SHUT_RDWR);
  close(socket);
}

int OpenDiscoverySocket(const in_addr& interfaceAddress, bool loopback, uint16_t base, uint16_t count, uint16_t& port) {
  port = 0;
  const int fd = socket(AF_INET, SOCK_DGRAM, 0);
  if (fd < 0) return -1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  // SO_REUSEADDR stays unset on loopback: with it two calculators could bind the same port, and
  // the search for a free one would stop too early.
  if (loopback) {
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    port = BindFirstFree(fd, address, base, count);
  } else {
    const int on = 1;
    // Calculators on one machine share the single discovery port here, which needs this option set
    // before bind.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    // Bound to the interface's own address, the socket would not receive datagrams sent to the
    // group.
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    SetPort(address, base);
    ip_mreq group{};
    inet_pton(AF_INET, kDiscoveryGroup, &group.imr_multiaddr);
    group.imr_interface = interfaceAddress;
    const unsigned char loop = 1;
    // The port is set only when the whole chain succeeds; otherwise it stays 0, which makes
    // DiscoverySocketOrNone close the socket.
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        setsockopt(fd, IPPROTO_IP, IP_ADD_MEMBERSHIP, &group, sizeof group) == 0 &&
        setsockopt(fd, IPPROTO_IP, IP_MULTICAST_IF, &interfaceAddress, sizeof interfaceAddress) == 0 &&
        setsockopt(fd, IPPROTO_IP, IP_MULTICAST_LOOP, &loop, sizeof loop) == 0 &&
        setsockopt(fd, IPPROTO_IP, IP_MULTICAST_TTL, &kMulticastTtl, sizeof kMulticastTtl) == 0)
      port = base;
  }
  return DiscoverySocketOrNone(fd, port);
}

int OpenDiscoverySocket6(bool loopback, uint16_t base, uint16_t count, uint16_t& port) {
  port = 0;
  const int fd = socket(AF_INET6, SOCK_DGRAM, 0);
  if (fd < 0) return -1;
  const int on = 1;
  // Keeps the socket off IPv4, so it does not compete with an IPv4 socket for the same port.
  setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof on);
  sockaddr_in6 address{};
  address.sin6_family = AF_INET6;
  if (loopback) {
    address.sin6_addr = in6addr_loopback;
    port = BindFirstFree(fd, address, base, count);
  } else {
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    address.sin6_addr = in6addr_any;
    SetPort(address, base);
    // The zeroed interface index leaves the choice of interface to the system.
    ipv6_mreq group{};
    inet_pton(AF_INET6, kDiscoveryGroup6, &group.ipv6mr_multiaddr);
    // The IPv6 options take int-sized values, unlike the single bytes of the IPv4 ones.
    const unsigned loop = 1;
    const int hops = kMulticastTtl;
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        setsockopt(fd, IPPROTO_IPV6, IPV6_JOIN_GROUP, &group, sizeof group) == 0 &&
        setsockopt(fd, IPPROTO_IPV6, IPV6_MULTICAST_LOOP, &loop, sizeof loop) == 0 &&
        setsockopt(fd, IPPROTO_IPV6, IPV6_MULTICAST_HOPS, &hops, sizeof hops) == 0)
      port = base;
  }
  return DiscoverySocketOrNone(fd, port);
}

int OpenListenSocket6(const in6_addr& interfaceAddress, uint16_t& port) {
  port = 0;
  const int fd = socket(AF_INET6, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  const int on = 1;
  setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof on);
  sockaddr_in6 address{};
  address.sin6_family = AF_INET6;
  address.sin6_addr = interfaceAddress;
  return ListeningOrNone(fd, address, port);
}

int OpenListenSocket(const in_addr& interfaceAddress, uint16_t& port) {
  port = 0;
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr = interfaceAddress;
  return ListeningOrNone(fd, address, port);
}

socklen_t AddressLength(const sockaddr_storage& address) {
  return address.ss_family == AF_INET    ? socklen_t(sizeof(sockaddr_in))
         : address.ss_family == AF_INET6 ? socklen_t(sizeof(sockaddr_in6))
                                         : 0;
}

int ConnectTo(const sockaddr_in& address, int timeoutMs) {
  sockaddr_storage any{};
  std::memcpy(&any, &address, sizeof address);
  return ConnectTo(any, timeoutMs);
}

int ConnectTo(const sockaddr_storage& address, int timeoutMs) {
  const socklen_t length = AddressLength(address);
  if (length == 0) return -1;
  const int fd = socket(address.ss_family, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  if (!MakeNonBlocking(fd)) {
    close(fd);
    return -1;
  }
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0) return fd;
  int error = errno;
  // A socket turns writable when the attempt fails as well as when it succeeds, so SO_ERROR
  // decides which it was.
  if (error == EINPROGRESS && WaitFor(fd, POLLOUT, NowMs() + timeoutMs)) {
    socklen_t length = sizeof error;
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0) return fd;
  }
  close(fd);
  return -1;
}

bool SendAll(int socket, const uint8_t* bytes, size_t length, int timeoutMs) {
  // One deadline covers the whole transfer, so a peer taking a byte at a time cannot extend it.
  const int64_t deadline = NowMs() + timeoutMs;
  while (length > 0) {
    // MSG_NOSIGNAL makes a send to a closed connection return an error instead of raising SIGPIPE,
    // which would end the process.
    const ssize_t n = send(socket, bytes, length, MSG_NOSIGNAL);
    if (n > 0) {
      bytes += n;
      length -= size_t(n);
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
      if (!WaitFor(socket, POLLOUT, deadline)) return false;
    } else {
      return false;
    }
  }
  return true;
}

bool ReceiveAll(int socket, uint8_t* bytes, size_t length, int timeoutMs) {
  const int64_t deadline = NowMs() + timeoutMs;
  while (length > 0) {
    // A result of 0 means the peer closed its side; it falls to the last branch and fails, even
    // when part of the bytes is already in the buffer.
    const ssize_t n = recv(socket, bytes, length, 0);
    if (n > 0) {
      bytes += n;
      length -= size_t(n);
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
      if (!WaitFor(socket, POLLIN, deadline)) return false;
    } else {
      return false;
    }
  }
  return true;
}
