# The coefficient tables of the normal quantile, gamma and log-gamma approximations, fitted with
# MPFR at build time into the build folder and compiled into numlib.
find_library(ZQ_MPFR_LIB mpfr REQUIRED)
find_library(ZQ_GMP_LIB gmp REQUIRED)

add_executable(gen_distrib_coeffs ${CMAKE_SOURCE_DIR}/tools/gen_distrib_coeffs.c)
target_link_libraries(gen_distrib_coeffs PRIVATE ${ZQ_MPFR_LIB} ${ZQ_GMP_LIB})
# A build tool, not firmware: optimised and without the sanitizers, so the fit stays quick.
set_target_properties(gen_distrib_coeffs PROPERTIES COMPILE_OPTIONS "-O2;-Wall;-Wextra" LINK_OPTIONS "")

set(zq_distrib_coeffs ${CMAKE_CURRENT_BINARY_DIR}/distrib_coeffs.cpp)
add_custom_command(
  OUTPUT ${zq_distrib_coeffs}
  COMMAND gen_distrib_coeffs ${zq_distrib_coeffs}
  DEPENDS gen_distrib_coeffs
  COMMENT "Fitting the distribution coefficient tables"
  VERBATIM)
target_sources(numlib PRIVATE ${zq_distrib_coeffs})
