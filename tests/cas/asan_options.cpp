// Address-checker settings of the CAS bridge tests: the engine's own read of freed memory while it
// reports a syntax error is left out (see asan.supp).
extern "C" const char *__asan_default_options() { return "suppressions=" ZQ_CAS_ASAN_SUPPRESSIONS; }
