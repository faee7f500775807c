// The Data Streamer's stored data from outside: the struct record of the app (the "TApp" record
// with its data block), whose block keeps the export target's name. Loaded data has a name within
// its limit that names a column only as a qualified name, and is freed as the app frees it.
#include <cstdlib>
#include <cwchar>

#include "apps/streamer/streamer_app.h"
#include "fuzz/support/app_struct.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const bool installed = (DataStreamerAppInstall(), true);
  (void)installed;
  TApp record = fuzz::LoadAppStruct(AppDataStreamer, data, size);
  auto *d = static_cast<DataStreamer::TDataStreamer *>(record.data);
  if (d == nullptr) return 0;
  const auto &name = d->statAppName;
  if (name.count < 0 || name.count > DataStreamer::kStatAppNameLimit || (name.count > 0) != (name.items != nullptr))
    abort();
  // Every character is read: a name shorter than its count would be read past its end.
  long letters = 0;
  for (long i = 0; i < name.count; ++i) letters += name.items[i] != 0 ? 1 : 0;
  (void)letters;
  DataStreamer::SetRecordStatAppName(*d, L"");
  free(record.data);
  return 0;
}
