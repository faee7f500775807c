// Object types of stored files and their file-name extensions.
#pragma once

// Indexes PersistenceExtentions; 255 marks a name that is already a full path.
enum TOType : unsigned char {
  OT_CalcFile = 0,  // the calculator's own files, whose names carry their extension; plain folders
  OT_Graph = 1,
  OT_App = 2,  // kept in the app's folder
  OT_List = 3,
  OT_Matrix = 4,
  OT_Note = 5,
  OT_Program = 6,
  OT_AppNote = 7,     // kept in the app's folder
  OT_AppProgram = 8,  // kept in the app's folder
  OT_ComplexVar = 9,  // never stored; a complex variable Z0-Z9 over the link
  OT_RealVar = 10,    // never stored; a real variable A-Z or θ over the link
  OT_ExamMode = 11,
  OT_Poll = 12,
  OT_PollResult = 13,
  OT_AppVars = 14,  // kept in the app's folder
  OT_AppDir = 15,   // an app's folder itself
  OT_Var = 16,
  OT_CasVar = 17,
  OT_Plain = 18,
  OT_Resource = 19,
  OT_Text = 20,
  OT_ResourceMain = 21,
  OT_FullPath = 255,
};

constexpr int kPersistenceTypes = 22;

// The extension of each type 0 to 21 (empty for 0, 9, 10 and 18).
extern const wchar_t *const PersistenceExtentions[kPersistenceTypes];

// Whether the type's files live in a per-app folder (types 2, 7, 8 and 14).
bool IsAppOwnedType(TOType type);
