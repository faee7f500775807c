// The POSIX socket calls of the network link, on IPv4 or IPv6: the discovery datagram socket, the
// listening socket, connecting with a time-out, and whole transfers with a time-out.
#pragma once

#include <netinet/in.h>

#include <cstddef>
#include <cstdint>

// The multicast groups of the beacons off the loopback address.
inline constexpr char kDiscoveryGroup[] = "226.0.85.185";
inline constexpr char kDiscoveryGroup6[] = "ff15::51:756f:7276:656c";

// A non-blocking datagram socket for the beacons. On the loopback address it is bound to
// 127.0.0.1 on the first free port of [base, base + count) (port receives it); elsewhere it is
// bound to the discovery port, joined to the group on the interface, loop on and TTL 1. -1 on
// failure.
int OpenDiscoverySocket(const in_addr& interfaceAddress, bool loopback, uint16_t base, uint16_t count, uint16_t& port);
// The same on IPv6: bound to ::1 on the loopback address, elsewhere to the discovery port and
// joined to the IPv6 group on the default interface, loop on and one hop.
int OpenDiscoverySocket6(bool loopback, uint16_t base, uint16_t count, uint16_t& port);
// A non-blocking TCP socket listening on the interface address on a free port (port receives it);
// -1 on failure.
int OpenListenSocket(const in_addr& interfaceAddress, uint16_t& port);
int OpenListenSocket6(const in6_addr& interfaceAddress, uint16_t& port);
// A connected TCP socket to the address (IPv4 or IPv6), or -1 after the time-out.
int ConnectTo(const sockaddr_storage& address, int timeoutMs);
int ConnectTo(const sockaddr_in& address, int timeoutMs);
// The length of an IPv4 or IPv6 socket address (0 for another family).
socklen_t AddressLength(const sockaddr_storage& address);
// Sends or receives exactly length bytes within the time-out (the socket is non-blocking).
bool SendAll(int socket, const uint8_t* bytes, size_t length, int timeoutMs);
bool ReceiveAll(int socket, uint8_t* bytes, size_t length, int timeoutMs);
// Makes a socket non-blocking.
bool MakeNonBlocking(int socket);
// Shuts the socket down both ways and closes it (-1 allowed).
void sockClose(int socket);
