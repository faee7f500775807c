// The struct-file records of a program: "CProgram" (type id -2, version 0) with its nested
// records, and a second descriptor of the same record that reads only the description (flags and
// the names and flags of the exports), so that the exports are listed without the source.
#include <cstddef>

#include "kit/core/program.h"

namespace {

// Passed just in the key of the object value "o"; no other member of these tables holds a TZQObj.
constexpr uint64_t Hold = PersistKeyHoldObjects;
constexpr uint32_t Last = PersistCountLast;

// These ids tie a struct member to its nested table: the id in the member's key, such as
// NamedObject for Vars.list, is also the first field of the table in the descriptor's nested list.
// Within one descriptor each id must therefore be unique.
enum : uint32_t {
  NamedText = 1,
  NamedBlob = 2,
  NamedObject = 3,
  NamedNoObject = 4,
  Bookmark = 5,
};

// The name lies inside the entry, with room for 32 characters, while the text is a pointer to a
// string of its own, so its length is not bounded by the entry.
const TPersistedType<3> NamedTextType = {
    {NamedText, sizeof(TProgramSource), 0, 0, nullptr, L"CProgram::CNamedwchar_t", nullptr, nullptr, 3, 0},
    {PersistMember(PersistKey(PersistText, PersistInline, 1, offsetof(TProgramSource, name)), 32, L"name"),
     PersistMember(PersistKey(PersistS32, PersistInline, 2, offsetof(TProgramSource, flags)), 1, L"flags"),
     PersistMember(PersistKey(PersistText, PersistPointer, 3, offsetof(TProgramSource, text)), 0, L"s")}};

// The key gives the offset of bytes alone; size is the int64 directly after it in TProgramBlob.
// Keep the two fields adjacent, as with the other pointer and count pairs described here.
const TPersistedType<3> NamedBlobType = {
    {NamedBlob, sizeof(TProgramBlob), 0, 0, nullptr, L"CProgram::CNamedblob", nullptr, nullptr, 3, 0},
    {PersistMember(PersistKey(PersistText, PersistInline, 1, offsetof(TProgramBlob, name)), 32, L"name"),
     PersistMember(PersistKey(PersistS32, PersistInline, 2, offsetof(TProgramBlob, flags)), 1, L"flags"),
     PersistMember(PersistKey(PersistU8, PersistCounted, 3, offsetof(TProgramBlob, bytes)), 0, L"d.list")}};

// Vars.list entries are the name resolution's TProgramVar: the int32 flags of the file cover the
// flag byte and the padding after it, which new entries keep zero.
static_assert(offsetof(TProgramVar, flags) == 128 && offsetof(TProgramVar, value) == 136,
              "the flags word lies before the value");

const TPersistedType<3> NamedObjectType = {
    {NamedObject, sizeof(TProgramVar), 0, 0, nullptr, L"CProgram::CNamedTZQObj", nullptr, nullptr, 3, 0},
    {PersistMember(PersistKey(PersistText, PersistInline, 1, offsetof(TProgramVar, name)), 32, L"name"),
     PersistMember(PersistKey(PersistS32, PersistInline, 2, offsetof(TProgramVar, flags)), 1, L"flags"),
     PersistMember(PersistKey(PersistObject, PersistInline, 3, offsetof(TProgramVar, value), 0, Hold), 1, L"o")}};

// Same id, name and entry size as NamedObjectType, but without the member "o". The entry size
// stays sizeof(TProgramVar), so the array has the same layout under both descriptors and still has
// room for each value.
const TPersistedType<2> NamedObjectNamesType = {
    {NamedObject, sizeof(TProgramVar), 0, 0, nullptr, L"CProgram::CNamedTZQObj", nullptr, nullptr, 2, 0},
    {PersistMember(PersistKey(PersistText, PersistInline, 1, offsetof(TProgramVar, name)), 32, L"name"),
     PersistMember(PersistKey(PersistS32, PersistInline, 2, offsetof(TProgramVar, flags)), 1, L"flags")}};

// The function pointer of TProgramFuncEntry has no member here, so the file carries just the name
// and flags; the function object has to come from compiling the source.
const TPersistedType<2> NamedNoObjectType = {
    {NamedNoObject, sizeof(TProgramFuncEntry), 0, 0, nullptr, L"CProgram::CNamedTZQObjNoObj", nullptr, nullptr, 2, 0},
    {PersistMember(PersistKey(PersistText, PersistInline, 1, offsetof(TProgramFuncEntry, name)), 32, L"name"),
     PersistMember(PersistKey(PersistS32, PersistInline, 2, offsetof(TProgramFuncEntry, flags)), 1, L"flags")}};

const TPersistedType<2> BookmarkType = {
    {Bookmark, sizeof(TProgramBookmark), 0, 0, nullptr, L"CProgram::CBookmark", nullptr, nullptr, 2, 0},
    {PersistMember(PersistKey(PersistText, PersistInline, 1, offsetof(TProgramBookmark, name)), 32, L"name"),
     PersistMember(PersistKey(PersistS64, PersistInline, 2, offsetof(TProgramBookmark, row)), 2, L"row")}};

#define AT(field) offsetof(TProgramRecord, field)
// As an unsigned 32-bit number, -2 is 4294967294.
constexpr uint32_t ProgramTypeId = uint32_t(-2);
// The record itself takes 1536 bytes: 96 for the flags, the id and the lists, and 10 bookmarks of
// 144. That leaves 80 bytes before the assertion below stops the build.
constexpr uint32_t ProgramObjectSize = 1616;
static_assert(sizeof(TProgramRecord) <= ProgramObjectSize, "the record fits its declared size");

// The numbers 9 and 5 appear both as template arguments and at the end of the header row, and must
// change together with the two lists. Member numbers need not follow the order of the rows: flags2
// is number 8 but stands second. The 10 of the last row is the length of bookmarks, with Last
// combined into the same word.
const TPersistedType<9, 5> FileType = {
    {ProgramTypeId, ProgramObjectSize, 0, PersistFlagLoadInPlace, nullptr, L"CProgram", nullptr, nullptr, 9, 5},
    {PersistMember(PersistKey(PersistS32, PersistInline, 1, AT(flags1)), 1, L"flags1"),
     PersistMember(PersistKey(PersistS32, PersistInline, 8, AT(flags2)), 1, L"flags2"),
     PersistMember(PersistKey(PersistS32, PersistInline, 2, AT(id)), 1, L"id"),
     PersistMember(PersistKey(PersistStruct, PersistCounted, 3, AT(vars), NamedObject), 0, L"Vars.list"),
     PersistMember(PersistKey(PersistStruct, PersistCounted, 4, AT(funcs), NamedNoObject), 0, L"Functions.list"),
     PersistMember(PersistKey(PersistStruct, PersistCounted, 5, AT(sources), NamedText), 0, L"Sources.list"),
     PersistMember(PersistKey(PersistStruct, PersistCounted, 6, AT(resources), NamedBlob), 0, L"Resources.list"),
     PersistMember(PersistKey(PersistText, PersistPointerArray, 7, AT(debugged)), 0, L"DebuggedVars"),
     PersistMember(PersistKey(PersistStruct, PersistInline, 9, AT(bookmarks), Bookmark), 10 | Last, L"Bookmarks")},
    {&NamedTextType, &NamedBlobType, &NamedObjectType, &NamedNoObjectType, &BookmarkType}};

// The type id, size and member numbers match the first five rows of FileType, so both descriptors
// fit the same record. Sources, resources, debugged names and bookmarks are not described, and
// Vars.list resolves to the table without values. A change to one of these five rows must be made
// in both descriptors.
const TPersistedType<5, 2> DescriptionType = {
    {ProgramTypeId, ProgramObjectSize, 0, PersistFlagLoadInPlace, nullptr, L"CProgram", nullptr, nullptr, 5, 2},
    {PersistMember(PersistKey(PersistS32, PersistInline, 1, AT(flags1)), 1, L"flags1"),
     PersistMember(PersistKey(PersistS32, PersistInline, 8, AT(flags2)), 1, L"flags2"),
     PersistMember(PersistKey(PersistS32, PersistInline, 2, AT(id)), 1, L"id"),
     PersistMember(PersistKey(PersistStruct, PersistCounted, 3, AT(vars), NamedObject), 0, L"Vars.list"),
     PersistMember(PersistKey(PersistStruct, PersistCounted, 4, AT(funcs), NamedNoObject), 0, L"Functions.list")},
    {&NamedObjectNamesType, &NamedNoObjectType}};
#undef AT

}  // namespace

// The extern declarations in the header give these references external linkage, while the tables
// stay local to this source. Users see the common base type and do not depend on the member
// counts.
const TPersistedTypeBase &ProgramFileType = FileType;
const TPersistedTypeBase &ProgramDescriptionType = DescriptionType;
