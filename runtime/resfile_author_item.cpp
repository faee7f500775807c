// The items and string blocks of the authoring model, and their release.
#include <cstdlib>

#include "runtime/resfile_author.h"
#include "runtime/wstring2.h"

// Releases only what the item owns, all of it allocated with malloc or its kin. The child items
// are left alone; FreeModel deletes them through items.
CResourceFile::CCompleteHelpitem::~CCompleteHelpitem() {
  free(mainText);
  free(titleText);
  free(examples);
  free(furtherText);
  free(extra[0]);
  free(extra[1]);
  free(children);
  free(links);
}

// A position equal to childCount appends. A null child is allowed and leaves an entry known by its
// name alone until it is resolved.
bool CResourceFile::CCompleteHelpitem::InsertChild(long position, const wchar_t *childName, CCompleteHelpitem *child) {
  if (position < 0 || position > childCount) return false;
  auto *grown = static_cast<TChild *>(realloc(children, size_t(childCount + 1) * sizeof(TChild)));
  if (!grown) return false;
  children = grown;
  // Moves from the end down, so no entry is overwritten before it has been copied.
  for (long k = childCount; k > position; --k) children[k] = children[k - 1];
  wcscpy2(children[position].name, childName, kNameSize);
  children[position].item = child;
  ++childCount;
  return true;
}

// The array keeps its size and the item is not deleted. A position outside the list is ignored.
void CResourceFile::CCompleteHelpitem::RemoveChild(long position) {
  if (position < 0 || position >= childCount) return;
  for (long k = position + 1; k < childCount; ++k) children[k - 1] = children[k];
  --childCount;
}

bool CResourceFile::CCompleteHelpitem::AddLink(const wchar_t *linkName) {
  auto *grown = static_cast<TLink *>(realloc(links, size_t(linkCount + 1) * sizeof(TLink)));
  if (!grown) return false;
  links = grown;
  wcscpy2(links[linkCount++].name, linkName, kNameSize);
  return true;
}

// Items are deleted through items alone, since nameSorted and the child entries point to the same
// objects.
void CResourceFile::FreeModel() {
  for (long k = 0; k < itemCount; ++k) delete items[k];
  free(items);
  free(nameSorted);
  for (long b = 0; b < blockModelCount; ++b) {
    TStringBlock &block = blocks[b];
    // strings is null when a load stopped before the block got its array, although count is
    // already set.
    for (long s = 0; block.strings && s < block.count; ++s) {
      free(block.strings[s].text);
      for (wchar_t *meta : block.strings[s].meta) free(meta);
    }
    free(block.strings);
    free(block.name);
    free(block.order);
  }
  free(blocks);
  // With pointers and counts cleared, the model is a valid empty one that FullLoad can fill again.
  items = nameSorted = nullptr;
  blocks = nullptr;
  itemCount = nameSortedCount = blockModelCount = 0;
}
