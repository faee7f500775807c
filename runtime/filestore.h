// The object file store of the platform layer: object types, file handles, paths and folders,
// listings, and files found through the resource search paths.
#pragma once

#include "runtime/filestore_file.h"
#include "runtime/filestore_list.h"
#include "runtime/filestore_path.h"
#include "runtime/filestore_pointerlist.h"
#include "runtime/filestore_qstring.h"
#include "runtime/filestore_search.h"
#include "runtime/filestore_string.h"
#include "runtime/filestore_types.h"
