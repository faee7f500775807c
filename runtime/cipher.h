// MD5 digests and the XXTEA block cipher, in its word form and in the escaped wide-text form that
// locked programs store.
//
// The text form: the key is the MD5 of the password's 16-bit units (little-endian, no
// terminator) read as four little-endian words. The text's 16-bit units with their terminator,
// padded with 0 units to a whole number of words and to at least two words (a single word cannot
// be deciphered), are enciphered; each unit is then written as
// one wide character, with 0 and 1 escaped as the pair (1, unit + 1) so that the result holds no
// zero character. New buffers are malloc'ed; the caller frees them.
#pragma once

#include <cstddef>
#include <cstdint>

// The MD5 digest of the bytes into out[16].
void md5(const void *data, size_t length, unsigned char out[16]);

// XXTEA in place over n 32-bit words with a 128-bit key; nothing happens for n of 0. A single word
// is its own neighbour on both sides; it is enciphered but cannot be deciphered exactly.
void XXTEACrypt(uint32_t *words, size_t n, const uint32_t key[4]);
void XXTEADecrypt(uint32_t *words, size_t n, const uint32_t key[4]);

// The key of a password: the MD5 of its 16-bit units.
void XXTEAKeyFromPassword(const wchar_t *password, uint32_t key[4]);

// The escaped enciphered form of a wide text; null for a null or empty text or short memory.
wchar_t *XXTEACrypt(const wchar_t *text, const wchar_t *password);
// The text back from its escaped form; null for a null text, a form whose unescaped byte count is
// not a positive multiple of 4, a dangling escape, or short memory.
wchar_t *XXTEADecrypt(const wchar_t *text, const wchar_t *password);
