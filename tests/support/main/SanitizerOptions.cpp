// Built-in sanitizer settings, so that a test behaves the same under ./test, in a debugger and started by hand.

extern "C" const char* __ubsan_default_options()
{
    return "print_stacktrace=1";
}

extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}

/// Process-wide caches that fontconfig never frees; what libheif hands the AV1 decoder for a damaged picture and
/// never takes back when the decoder refuses it (40 bytes a picture), and only libheif calls that decoder; and the
/// cache that GLib keeps for each thread that runs an event dispatcher, as Qt's pool threads do, which the leak check
/// now and then finds once such a thread has ended (2,032 bytes a thread). The project's own calls of GLib allocate
/// nothing. No rule passes over x264: `encoder_race` (EncoderRace.cpp beside this) encodes with the program's settings
/// through FFmpeg alone, drained and closed with pictures inside, and has never lost a picture, so a lost one would be
/// ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\nleak:libdav1d\nleak:libglib-2.0\n";
}

/// The software renderer and FFmpeg count references with atomics that the sanitizer cannot see.
extern "C" const char* __tsan_default_suppressions()
{
    return "race:swrast_dri.so\ncalled_from_lib:libavcodec.so\ncalled_from_lib:libavutil.so\n";
}

/// The sanitizer misreads where this C library keeps the thread-local data of libraries that are loaded late, such as
/// the GL driver, and its leak check then crashes now and then. Freed memory waits in quarantine before it is used
/// again, resident all the while: at 64 MiB rather than 256, a bound on the process's memory, as the photo harness
/// holds, measures the program's own.
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0:quarantine_size_mb=64";
}

/// Qt and Pango hand memory to threads of their own under locks that the sanitizer cannot see. This leaves out what
/// happens inside calls such as `free` and `memcpy`; the reads and writes of our own code are still checked.
extern "C" const char* __tsan_default_options()
{
    return "ignore_noninstrumented_modules=1";
}
