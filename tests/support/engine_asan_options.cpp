// Address-checker settings of the test binaries that parse CAS text: the engine's own read of
// freed memory while it reports a syntax error is left out (see engine_asan.supp).
extern "C" const char *__asan_default_options() { return "suppressions=" ZQ_ENGINE_ASAN_SUPPRESSIONS; }
