// Leak-checker settings of every test binary. The CAS library keeps its global values in tagged
// words that the leak checker cannot follow, so at exit it would report the library's own start-up
// allocations as leaks; those are left out. The font configuration library that the toolkit's
// widgets use keeps a cache for the life of the process, left out likewise, and so is the session
// bus library that the toolkit loads on a real display (the program of the end-to-end test), the
// toolkit's offscreen platform, which keeps the screens and cursor it makes for an application for
// the life of the process (the skin fuzz target's), and the interpreter that the program benchmark
// embeds, whose modules live until the process ends. The CAS library's numeric eigenvalues leave
// the work matrices they take from the numeric library it calls (its frames are not on the
// checker's stack), left out with the CAS library's own.
// LeakSanitizer asks the program for these through hooks, so they hold for test discovery too.
extern "C" const char *__lsan_default_suppressions() {
  return "leak:libgiac.so\n"
         "leak:libgmp.so\n"
         "leak:libgsl.so\n"
         "leak:libfontconfig.so\n"
         "leak:libdbus-1.so\n"
         "leak:libqoffscreen.so\n"
         "leak:libpython3\n";
}
extern "C" const char *__lsan_default_options() { return "print_suppressions=0"; }
