# The web page's build: the core and the batch engine compiled to WebAssembly
# with emscripten, on the portable extended arithmetic (there is no x87 unit).
if(NOT WALDCI_EXTENDED_BACKEND STREQUAL "soft")
  message(FATAL_ERROR "The web build needs WALDCI_EXTENDED=soft or auto")
endif()

# Boost.Math's headers serve any target, but Debian ships them beside the
# host's other headers, which must not reach emscripten: hand over boost alone.
if(NOT Boost_INCLUDE_DIR)
  find_path(WALDCI_HOST_BOOST_DIR boost/version.hpp PATHS /usr/include
            NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT WALDCI_HOST_BOOST_DIR)
    message(FATAL_ERROR "Boost's headers not found (apt-get install libboost-math-dev)")
  endif()
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/boost-include)
  file(CREATE_LINK ${WALDCI_HOST_BOOST_DIR}/boost ${CMAKE_BINARY_DIR}/boost-include/boost SYMBOLIC)
  set(Boost_INCLUDE_DIR ${CMAKE_BINARY_DIR}/boost-include CACHE PATH "Boost's headers alone")
endif()
set(Boost_NO_BOOST_CMAKE ON)

# The batch engine stops a run by raising (a header that is not one), and the
# page reports why. emscripten catches C++ exceptions through JavaScript,
# which makes every call that might raise slow and large; so they are caught
# in the one function that reports them (web/PageExports.cpp) and pass
# through every other without their destructors run.
set(catching "-sEXCEPTION_CATCHING_ALLOWED=['waldci_run_file']")
add_compile_options(-fexceptions ${catching})
add_link_options(-fexceptions ${catching})

# The core's Boost.Math calls set errno rather than raise; so do the calls
# Boost.Math makes inside with its default policy, whose error messages would
# otherwise bring the whole of iostreams and locales into the module.
foreach(error DOMAIN POLE OVERFLOW EVALUATION ROUNDING INDETERMINATE_RESULT)
  add_compile_definitions(BOOST_MATH_${error}_ERROR_POLICY=errno_on_error)
endforeach()
