// The object tests hold CAS values without the calculator's engine context, so the engine's calls
// on its value words are put in place before the first test, as the engine's start does.
#include <gtest/gtest.h>

#include "cas/value/casvalue.h"

namespace {

class EngineValuesEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { InstallCasValueCalls(); }
};

::testing::Environment* const engineValues = ::testing::AddGlobalTestEnvironment(new EngineValuesEnvironment);

}  // namespace
