// ThreadSanitizer settings of the tests whose threads meet the toolkit and the C library: the
// shell's, and the firmware harness's, whose title clock reads the time zone on its own thread.
//
// The toolkit's libraries are not built with the sanitizer: their mutexes, their thread join and
// their queue of posted events wait on futexes, and their implicitly shared values (texts, lists,
// hashes, maps) count references with atomic instructions in their own code, none of which the
// sanitizer sees. What the toolkit hands from one thread to another that way (a text in a job for
// the firmware thread, a signal queued for the main thread, a finished thread's events freed after
// the join, the tasks of the image conversions' thread pool, the file dialogs' thread that gathers
// file details) shows as races between the copies and frees the toolkit makes itself. The calls
// the sanitizer intercepts from inside the three toolkit libraries are therefore left out; every
// access this project's code makes is still checked. The C library's time-zone cache is guarded by
// a lock of the library's own. The network library's thread (the update check) runs an event loop
// of the GLib library, whose wake-up descriptor the toolkit creates on that thread and writes from
// the main thread: races within GLib are left out.
extern "C" const char *__tsan_default_suppressions() {
  return "called_from_lib:libQt5Core.so.5\n"
         "called_from_lib:libQt5Gui.so.5\n"
         "called_from_lib:libQt5Widgets.so.5\n"
         "race:libglib-2.0.so.0\n"
         "race:tzset_internal\n";
}
