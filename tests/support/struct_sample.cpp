/*
 * Describes the sample structure to the persistence code as tables of members, and frees what a
 * filled sample owns. The full table is written by hand; the one without CAS values is filtered
 * from it during initialisation, so it has to stay below it in this file. Both share the same
 * defaults and the same nested descriptor. Dispose mirrors the ownership of the pointer members,
 * so a new owning member needs both a table row and a release there.
 */
#include "tests/support/struct_sample.h"

#include <cstddef>
#include <cstdlib>

#include "objects/core/object.h"

namespace structsample {

namespace {

// The struct rows of AllDesc refer to this descriptor by its number 901, so the two must change
// together.
const TPersistedType<2> InnerDesc = {
    {901, sizeof(Inner), 0x10001, 0, nullptr, L"Inner", nullptr, nullptr, 2, 0},
    {PersistMember(PersistKey(PersistS32, PersistInline, 1, offsetof(Inner, a)), 1, L"a"),
     PersistMember(PersistKey(PersistText, PersistInline, 2, offsetof(Inner, name)), 8, L"name")}};

// New objects start from these: the inline block has room for 16 bytes.
const All AllDefaults = [] {
  // The empty braces make every pointer null and every count zero, so a sample starts out owning
  // no arrays.
  All a{};
  a.block[4] = 16;
  return a;
}();

// Marks the two object rows, whose references Dispose gives back with Release.
constexpr uint64_t Hold = PersistKeyHoldObjects;

}  // namespace

#define AT(field) offsetof(All, field)
// The number 29 also stands in the header row, the extern declaration and the size check below.
// Rows for counted and pointer arrays name only the pointer; in All the matching count field comes
// directly after it. The last row takes its offset from Context, not All, and so bypasses AT.
const TPersistedType<29, 1> AllDesc = {
    {900, sizeof(All), 0x10001, 0, &AllDefaults, L"All", nullptr, nullptr, 29, 1},
    {PersistMember(PersistKey(PersistS8, PersistInline, 1, AT(s8)), 1, L"s8"),
     PersistMember(PersistKey(PersistU8, PersistInline, 2, AT(u8)), 3, L"u8"),
     PersistMember(PersistKey(PersistS16, PersistInline, 3, AT(s16)), 1, L"s16"),
     PersistMember(PersistKey(PersistU16, PersistInline, 4, AT(u16)), 1, L"u16"),
     PersistMember(PersistKey(PersistS32, PersistInline, 5, AT(s32)), 1, L"s32"),
     PersistMember(PersistKey(PersistU32, PersistInline, 6, AT(u32)), 1, L"u32"),
     PersistMember(PersistKey(PersistS64, PersistInline, 7, AT(s64)), 1, L"s64"),
     PersistMember(PersistKey(PersistU64, PersistInline, 8, AT(u64)), 1, L"u64"),
     PersistMember(PersistKey(PersistPacked, PersistInline, 9, AT(packed)), 1, L"packed"),
     PersistMember(PersistKey(PersistDouble, PersistInline, 10, AT(dbl)), 1, L"dbl"),
     PersistMember(PersistKey(PersistReal, PersistInline, 11, AT(real)), 1, L"real"),
     PersistMember(PersistKey(PersistReal, PersistInline, 12, AT(realPacked)), 1 | PersistCountPacked, L"realPacked"),
     PersistMember(PersistKey(PersistU16, PersistInline, 13, AT(colours)), 2 | PersistCountColour, L"colours"),
     PersistMember(PersistKey(PersistU8, PersistInline, 14, AT(block)), 4 | PersistCountSelfSized, L"block"),
     PersistMember(PersistKey(PersistText, PersistInline, 15, AT(inlineText)), 12, L"inlineText"),
     PersistMember(PersistKey(PersistText, PersistPointer, 16, AT(pointerText)), 0, L"pointerText"),
     PersistMember(PersistKey(PersistText, PersistCounted, 17, AT(countedText)), 0, L"countedText"),
     PersistMember(PersistKey(PersistText, PersistPointerArray, 18, AT(texts)), 0, L"texts"),
     PersistMember(PersistKey(PersistS32, PersistPointer, 19, AT(fixedInts)), 3, L"fixedInts"),
     PersistMember(PersistKey(PersistDouble, PersistCounted, 20, AT(doubles)), 0, L"doubles"),
     PersistMember(PersistKey(PersistObject, PersistInline, 21, AT(object), 0, Hold), 1, L"object"),
     PersistMember(PersistKey(PersistObject, PersistCounted, 22, AT(objects), 0, Hold), PersistCountFramed, L"objects"),
     PersistMember(PersistKey(PersistGen, PersistInline, 23, AT(gen)), 1, L"gen"),
     PersistMember(PersistKey(PersistGen, PersistPointerArray, 24, AT(gens)), 0, L"gens"),
     PersistMember(PersistKey(PersistStruct, PersistInline, 25, AT(inner), 901), 2, L"inner"),
     PersistMember(PersistKey(PersistStruct, PersistCounted, 26, AT(innerCounted), 901), 0, L"innerCounted"),
     PersistMember(PersistKey(PersistStruct, PersistPointerArray, 27, AT(innerPointers), 901), 0, L"innerPointers"),
     PersistMember(PersistKey(PersistStruct, PersistPointer, 28, AT(innerFixed), 901), 1, L"innerFixed"),
     PersistMember(PersistKey(PersistS32, PersistInline, 29, offsetof(Context, fromContext), 0, PersistKeyInContext),
                   1 | PersistCountLast, L"fromContext")},
    {&InnerDesc}};
#undef AT

static_assert(sizeof(AllDesc) == sizeof(TPersistedTypeBase) + 29 * sizeof(TPersistedMember) + sizeof(void *),
              "the member table and the nested descriptors follow the header");

// The base assignment copies only the header, including a member count of 29, which is then
// lowered to 27. Members and nested descriptors have to be copied separately.
const TPersistedType<27, 1> AllWithoutCasDesc = [] {
  TPersistedType<27, 1> d;
  static_cast<TPersistedTypeBase &>(d) = AllDesc;
  d.memberCount = 27;
  long n = 0;
  // Dropping gen and gens leaves exactly 27 rows to fill the array. The rest keep their keys, so
  // inner is still 25 although it now sits at index 22. Another row in AllDesc changes this count
  // too, unless it is a PersistGen one.
  for (const TPersistedMember &m : AllDesc.members)
    if (m.Type() != PersistGen) d.members[n++] = m;
  d.subTypes[0] = AllDesc.subTypes[0];
  return d;
}();

// The sample itself must be a non-null block from malloc or calloc, because it is freed last.
// Array elements go before the array that holds their pointers; zero counts skip the loops and
// free accepts null arrays.
void Dispose(All *all) {
  free(all->pointerText);
  free(all->countedText);
  for (long i = 0; i < all->textCount; ++i) free(all->texts[i]);
  free(all->texts);
  free(all->fixedInts);
  free(all->doubles);
  TZQObj::Release(all->object);
  for (long i = 0; i < all->objectCount; ++i) TZQObj::Release(all->objects[i]);
  free(all->objects);
  // This value lies inside the sample, so only its contents are released; those in gens have
  // blocks of their own, freed after their contents.
  CasValueRelease(&all->gen);
  for (long i = 0; i < all->genCount; ++i) {
    CasValueRelease(all->gens[i]);
    free(all->gens[i]);
  }
  free(all->gens);
  // One block holds all these elements, and Inner has no pointers, so a single free is enough.
  free(all->innerCounted);
  for (long i = 0; i < all->innerPointerCount; ++i) free(all->innerPointers[i]);
  free(all->innerPointers);
  free(all->innerFixed);
  free(all);
}

}  // namespace structsample
