// Apps over the link: an app travels as one named-object packet whose data is its record file,
// its note in disk form and its program's source, each after a big-endian 32-bit size, then
// every further file of its folder: a size F (the file's bytes plus its name's), the name in
// 16-bit units with a terminator, and the bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/filestore_types.h"

class CApp;

// The app of that name (the last of the list that it names), or null.
CApp *AppOfName(const wchar_t *name);
// Whether a name could not be a further file of an app's folder: a name the store refuses, a
// separator, drive mark, "..", a control character, or one of the app's own files (the record
// would be overwritten).
bool AppFileNameRefused(const std::wstring &name);

// One block of received app data: the three fixed blocks have no name.
struct TAppFile {
  std::wstring name;
  long nameLength = 0;
  long size = 0;
  const uint8_t *data = nullptr;
};

// Splits app data into its three fixed blocks and further files (pointing into data); false when
// a size runs past the data, a name runs past its file, bytes are left over, or a further file's
// name could not be a file of the folder: empty, a separator or drive mark, "..", a control
// character, a name the store refuses, or one of the app's own files.
bool AppFilesPacketToFiles(long size, const uint8_t *data, std::vector<TAppFile> &list);

// The packet data of the app (saved first); false when it could not be read or would not fit in
// one packet.
bool GetAppSendingPacket(CApp *app, std::vector<uint8_t> &out);

// Stores received app data under the name: the app's files are replaced, an app of that name is
// read again (or a new one made and listed), its program gets the source. Null, nothing changed,
// when the data is refused.
CApp *SaveApp2(long size, const wchar_t *appName, const uint8_t *data);

// The rows of the object transfer for apps: the data of the app of that name (false: none, or
// too large), and a received app checked and stored once its views and the Apps library are left.
bool AppTransferData(TOType type, const wchar_t *name, std::vector<uint8_t> &out);
bool ReceiveAppTransfer(TOType type, const wchar_t *name, const uint8_t *data, size_t size);
