// The link's 32-bit checksum over a byte range.
#pragma once

#include <cstddef>
#include <cstdint>

// Reflected, table-driven CRC-32 with the polynomial 0xEDB88320, continuing from the register
// value start. The register is neither inverted before nor after, so a range checked in several
// calls, each starting from the previous result, gives the same register as one call. Returns the
// register; a null range (or length 0) returns start unchanged.
uint32_t Crc32RegisterUpdate(const unsigned char* bytes, size_t length, uint32_t start);

// CRC-8 with the polynomial 0x07, most significant bit first, no final XOR, continuing from the
// register value start (0 for a fresh checksum). A null range returns start unchanged.
uint8_t Crc8RegisterUpdate(const unsigned char* bytes, size_t length, uint8_t start);
