// ThreadSanitizer settings of the shell's tests, whose threads the toolkit starts and joins.
//
// The toolkit is not built with the sanitizer: its mutexes and its thread join wait on futexes, and
// its implicitly shared values (texts, lists, hashes, maps) count their references with atomic
// instructions in its own code, none of which the sanitizer sees. Memory the toolkit hands from one
// thread to another that way (a text in a job for the firmware thread, a finished thread's posted
// events and connections freed after the join, the tasks of its image-conversion thread pool)
// shows as races inside the toolkit's own functions. Those functions are listed here; none of this
// project's code is. The drawing library's image conversions hand their tasks to that pool from
// functions without exported names, so the allocator calls made from the drawing library itself are
// left out. The C library's time-zone cache is guarded by a lock of the library's own.
extern "C" const char *__tsan_default_suppressions() {
  return "race:QWaitCondition::~QWaitCondition\n"
         "race:QCoreApplication::removePostedEvents\n"
         "race:QObjectPrivate::Connection::~Connection\n"
         "race:QArrayData::allocate\n"
         "race:QHashData::allocateNode\n"
         "race:QMapDataBase::createNode\n"
         "race:QMapDataBase::createData\n"
         "race:QListData::realloc_grow\n"
         "race:QListData::detach_grow\n"
         "race:QThreadPoolPrivate::enqueueTask\n"
         "race:QRunnable::create\n"
         "race:tzset_internal\n"
         "called_from_lib:libQt5Gui.so.5\n";
}
