#pragma once

#include <map>
#include <string>

// Small real media files. The movie and the song last one second.

void WritePhoto(const std::string& path, int exifOrientation = 1);
void WriteMovie(const std::string& path);
/// A WAV file. Its tags are named as that format names them: "INAM" title, "IPRD" album, "IART" artist, "IPRT" track.
void WriteSong(const std::string& path, const std::map<std::string, std::string>& tags = {});
