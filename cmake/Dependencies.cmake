# Third-party libraries, all from the packages of packages.txt.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(Boost REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(LibXml2 REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(Qt6 REQUIRED COMPONENTS Core DBus Gui Widgets Svg Network Test)
find_package(GTest CONFIG REQUIRED)
find_package(benchmark REQUIRED)

pkg_check_modules(Plist REQUIRED IMPORTED_TARGET libplist-2.0)
pkg_check_modules(FFmpeg REQUIRED IMPORTED_TARGET
    libavcodec libavdevice libavformat libavfilter libavutil libswscale libswresample)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(Alsa REQUIRED IMPORTED_TARGET alsa)
pkg_check_modules(Heif REQUIRED IMPORTED_TARGET libheif)
pkg_check_modules(Webp REQUIRED IMPORTED_TARGET libwebp libwebpdemux)
pkg_check_modules(WebpEncoding REQUIRED IMPORTED_TARGET libwebp libwebpmux)
pkg_check_modules(Tiff REQUIRED IMPORTED_TARGET libtiff-4)
pkg_check_modules(GLES REQUIRED IMPORTED_TARGET egl glesv2)
pkg_check_modules(Pango REQUIRED IMPORTED_TARGET pangocairo pangoft2 fontconfig)
