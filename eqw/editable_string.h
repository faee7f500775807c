// Growable, always terminated strings of 32-bit characters and of 16-bit calculator units: the
// buffers that text output and the serialised form are built in.
//
// Both own a malloc'ed buffer of capacity + 1 elements (null while the capacity is 0) in which the
// content is always followed by a 0 element. A failed allocation leaves the string empty.
#pragma once

#include <cstddef>

template <typename T>
class TEditableString {
 public:
  T* buffer = nullptr;
  long length = 0;
  long capacity = 0;

  TEditableString() = default;
  TEditableString(const TEditableString& other);
  TEditableString& operator=(const TEditableString& other);
  ~TEditableString() { Free(); }

  // The content, never null ("" when empty).
  const T* c_str() const;
  // Appends k elements (stopping at none: the caller gives exactly k).
  void Append(const T* text, long k);
  void Append(T c) { Append(&c, 1); }
  // Inserts the first m characters of text at index (m being n or the position of a 0 character
  // before n); an index beyond the end appends.
  void Insert(long index, const T* text, unsigned long n);
  // Inserts n characters of source beginning at start; n is cut to what the source holds.
  void InsertRange(long index, const TEditableString& source, long start, unsigned long n);
  // Removes n characters from index on (cut to the content).
  void Remove(long index, long n);
  // Keeps the first n characters.
  void Truncate(long n) {
    if (n >= 0 && n < length) Remove(n, length - n);
  }
  void SetCapacity(long n);
  void ShrinkToFit();
  // Hands the buffer over (malloc'ed, terminated; an empty string gives a fresh "") and empties
  // the string; null when memory is short.
  T* Release();
  void Clear() { Free(); }

 protected:
  // Makes room for k more elements by the growth rule; false when memory is short.
  bool Grow(long k);
  void Free();
};

class CEditableZqString;

// A character above U+FFFF takes two 16-bit units, a UTF-16 surrogate pair; widening joins a pair
// into one character again, so that a text survives the round trip unchanged.
class CEditableWString : public TEditableString<wchar_t> {
 public:
  CEditableWString() = default;
  // The units of source, widened.
  explicit CEditableWString(const CEditableZqString& source);
  // The units up to the first 0 unit or n units, widened.
  CEditableWString(const unsigned short* units, unsigned long n);
  void Append(const wchar_t* text) { Insert(length, text, static_cast<unsigned long>(-1)); }
  using TEditableString<wchar_t>::Append;

 private:
  // Takes count units, a surrogate pair as one character.
  void AssignUnits(const unsigned short* units, long count);
};

class CEditableZqString : public TEditableString<unsigned short> {
 public:
  // Appends the characters of source from start, at most n of them: a character above U+FFFF as
  // its surrogate pair, a value that is no character (negative or above U+10FFFF) as U+FFFD.
  void AppendWide(const CEditableWString& source, long start, unsigned long n);
};

// The 16-bit units that n characters of text take (a character above U+FFFF takes two).
long ZqUnitCount(const wchar_t* text, long n);
