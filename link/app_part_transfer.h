// An app's single variables and files over the link: the name is the app's name, a dot and the
// variable's or file's name. A variable travels as its value's memory image, a file as its bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/filestore_types.h"

// The kinds of a named-object packet for an app's variable and an app's file.
inline constexpr TOType kAppVariableKind = TOType(18);
inline constexpr TOType kAppFileKind = TOType(19);

// The value of the app's variable; false when the app or the variable is not there.
bool AppVarTransferData(TOType type, const wchar_t *name, std::vector<uint8_t> &out);
// Replaces the value of the app's variable, or adds the variable; false when the app is not there,
// the variable's name is no identifier, or the data is not one whole object (errors refused).
bool ReceiveAppVarTransfer(TOType type, const wchar_t *name, const uint8_t *data, size_t size);
// The bytes of the app's file; false when the app is not there, the file is empty or missing, or
// its name is not a free file of the app's folder.
bool AppFileTransferData(TOType type, const wchar_t *name, std::vector<uint8_t> &out);
// Writes the file into the app's folder; false when the app is not there or the name could not be
// a free file of its folder (a path, "..", one of the app's own files).
bool ReceiveAppFileTransfer(TOType type, const wchar_t *name, const uint8_t *data, size_t size);
