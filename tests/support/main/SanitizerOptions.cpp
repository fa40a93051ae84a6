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
/// nothing.
///
/// And what x264 allocates through `x264_malloc`, for the picture that its frame-type thread now and then loses (a
/// whole run of the tests lost one picture of 16,176 bytes and its pixels once in some 140): that thread gives pictures
/// back to the encoder's list of free ones and lowers their count of users without the lock that the encoding thread
/// takes for the same, and a picture whose count stays above nought is never freed by `x264_encoder_close`. Turning
/// that thread off would cost the export a third of its speed. The picture is allocated by `x264_encoder_encode`, but
/// libx264 keeps no frame pointers, so the sanitizer's quick walk of the stack ends at `x264_malloc` for every block of
/// x264's, the picture's as much as the encoder's own; the full walk, which would let the rule name
/// `x264_encoder_encode`, makes the tests more than twenty times slower. What the rule passes over, the leak check also
/// passes over wherever it is reached from there. So whatever of ours holds an encoder still shows when it is lost, as
/// its own block comes from our code, but the encoder behind a bare codec context that we let go of would not (while
/// x264's threads run, they keep it in reach in any case). `encoder_race` (EncoderRace.cpp beside this) encodes through
/// x264's own interface alone and without this rule, so its leak check at the end counts the pictures that x264 loses
/// by itself in a given number of encodes.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\nleak:libdav1d\nleak:libglib-2.0\nleak:x264_malloc\n";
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
