# Language, warnings, sanitizers and what makes the build fast.

set(KIV_SANITIZE "" CACHE STRING "Sanitizers to build with, as -fsanitize takes them")
option(KIV_FUZZ "Instruments the code for libFuzzer and builds the harnesses (target fuzzers); needs clang" OFF)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# There is one kind of build: optimised, with assertions and enough debug information for a backtrace.
add_compile_options(-g1 -fPIC -fno-semantic-interposition -ffile-prefix-map=${PROJECT_SOURCE_DIR}=.)
add_compile_definitions(_GLIBCXX_ASSERTIONS)

# Designated initialisers leave members out on purpose, and GCC 12 sees overlaps in std::string that are not there.
add_compile_options(-Wall -Wextra -Wshadow -Wno-missing-field-initializers $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
if(DEFINED ENV{CI} AND NOT KIV_SANITIZE)
    add_compile_options(-Werror)
endif()

if(KIV_SANITIZE)
    add_compile_options(-O1 -fsanitize=${KIV_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_options($<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>)
    add_link_options(-fsanitize=${KIV_SANITIZE})
else()
    add_compile_options(-O2)
endif()
if(KIV_FUZZ)
    # Every library records the paths it takes; only the harnesses link libFuzzer's main.
    add_compile_options(-fsanitize=fuzzer-no-link)
    # The sanitizers name lines of code through the symbolizer of the compiler's own LLVM.
    file(REAL_PATH ${CMAKE_CXX_COMPILER} compiler)
    cmake_path(GET compiler PARENT_PATH compiler_folder)
    find_program(KIV_SYMBOLIZER llvm-symbolizer HINTS ${compiler_folder} NO_DEFAULT_PATH REQUIRED)
endif()

find_program(KIV_MOLD mold)
if(KIV_MOLD)
    add_link_options(-fuse-ld=mold)
endif()
add_link_options(LINKER:--as-needed)

# Paths are hashed relative to the work tree, so that all work trees share one cache.
find_program(KIV_CCACHE ccache)
if(KIV_CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_INODECACHE=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${KIV_CCACHE})
    add_compile_options($<$<CXX_COMPILER_ID:GNU>:-fpch-preprocess>)
endif()
