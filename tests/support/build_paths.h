// The folders and programs of the build that the tests and benchmarks read or start. Their values
// are compiled into one source the build generates (build_paths.cpp in the build folder) and into
// no other command line, so that no other object depends on where the checkout lies: every clone
// then shares the compiler cache's objects.
#pragma once

namespace buildpaths {

extern const char kSourceDir[];         // the source tree's root
extern const char kResourceRoot[];      // the build's resources: skins, data, update configuration
extern const char kResourceBuildDir[];  // the generated language and help files
extern const char kBackgroundsDir[];    // the generated plot backgrounds
extern const char kFontsBuildDir[];     // the generated TrueType faces
extern const char kLinkPeer[];          // the program of the second calculator's link
extern const char kClassroomPeer[];     // the program that drives a calculator from the classroom
extern const char kCalcPeer[];          // a second whole calculator in a process of its own
extern const char kResourceTool[];      // the tool that builds and edits the language resource files

}  // namespace buildpaths
