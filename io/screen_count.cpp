/*
 * Keeps one atomic counter, so threads can count and read without a lock.
 */
#include "io/screen_count.h"

#include <atomic>

namespace {

std::atomic<long> ScreensWritten{0};

}  // namespace

void Resetdifpngcount() { ScreensWritten.store(0); }

void Incdifpngcount() { ScreensWritten.fetch_add(1); }

long Difpngcount() { return ScreensWritten.load(); }
