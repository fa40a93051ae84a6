#pragma once

#include "platform/media/Bitmap.h"
#include "platform/media/Tags.h"
#include "support/Pictures.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

// Makes media files for tests with the `ffmpeg` command, independently of the engine, and reads them back.
// The container follows from the path's extension. Each maker creates the folders and answers the file URL.

namespace Support {

enum class Sound {
    None,
    Tone,   ///< A sine of `toneHertz` at `toneLevel` of full scale.
    Clicks, ///< Silence but for 5 ms of a loud tone at each full second.
};

/// A movie of one colour. Where it is `numbered`, its top quarter shows the frame's number (see `FrameNumber`).
struct MovieRecipe {
    double seconds = 1;
    int width = 160;
    int height = 90;
    std::string frameRate = "30"; ///< Or a fraction, such as "30000/1001".
    Pixel colour{40, 120, 200};
    bool numbered = true;
    int firstNumber = 0;
    int rotation = 0; ///< Clockwise degrees that it is to be turned for display.
    Sound sound = Sound::Tone;
    double toneHertz = 440;
    double toneLevel = 0.5;
    int keyFrameDistance = 30;
    std::string filter = {};               ///< Further picture filters.
    std::vector<std::string> options = {}; ///< Further output options, which win over the usual ones.
};

struct SongRecipe {
    double seconds = 1;
    Sound sound = Sound::Tone;
    double toneHertz = 440;
    double toneLevel = 0.5;
    int sampleRate = 44100;
    int channels = 2;
    std::string title = {};
    std::string artist = {};
    std::string album = {};
    std::string genre = {};
    std::optional<Pixel> cover = {}; ///< The colour of its cover art.
    std::vector<std::string> options = {};
};

/// A JPEG, PNG, WebP or TIFF of one colour, of any size. Where it is `marked`, the top left quarter is white when
/// seen upright.
struct PhotoRecipe {
    int width = 160; ///< As seen upright.
    int height = 120;
    Pixel colour{200, 80, 40};
    bool marked = true;
    int orientation = 1;                       ///< EXIF, 1 to 8.
    std::string date = {};                     ///< As in "2020:05:17 10:30:00", taken in UTC. Not for TIFF.
    std::optional<AV::Location> location = {}; ///< Not for TIFF.
    int tileSide = 0;                          ///< TIFF only: square tiles of this side, or one strip for all where 0.
    std::string colourProfile = {};            ///< TIFF only: ICC, for the colour as it is stored.
    bool isCompressed = true;                  ///< TIFF only.
};

std::string MakeMovie(const std::string& path, const MovieRecipe& recipe = {});
std::string MakeSong(const std::string& path, const SongRecipe& recipe = {});
std::string MakePhoto(const std::string& path, const PhotoRecipe& recipe = {});

/// Writes `length` into every duration of an MPEG-4 file's header (of the movie, its tracks, their media and its
/// fragments), each in its own box's units, as a recorder does that writes the header before it knows the length.
/// All ones is the value for "unknown". Only for headers of 32-bit durations.
void RewriteStatedLengths(const std::string& path, uint32_t length);

/// Makes the decoding steps of the first `count` pictures of an MPEG-4 file `factor` times as long while each is still
/// shown when it was, with negative offsets of composition, as a phone writes a file whose first pictures decode
/// slowly. Its header must follow its samples, as `ffmpeg` writes it.
void StretchFirstDecodingSteps(const std::string& path, int count, int factor);

/// Sets the decoding steps of some samples of an MPEG-4 file's sound track, by sample number, in its media's units. A
/// phone writes its first packet of sound as long as the sound in it, without the encoder's priming, and stamps the
/// others by its clock. Its header must follow its samples, as `ffmpeg` writes it.
void SetSoundSteps(const std::string& path, const std::map<size_t, int64_t>& steps);

/// The number that a frame of a numbered movie shows, at any scale, when it fills the picture unturned.
int FrameNumber(const Picture& picture);
Picture ToPicture(const AV::Bitmap& bitmap);

/// Every frame of a movie as `ffmpeg` decodes it, upright and scaled to the given size.
std::vector<Picture> DecodeFrames(const std::string& path, int width = 64, int height = 36);
/// The left channel at 48 kHz as `ffmpeg` decodes it.
std::vector<float> DecodeSound(const std::string& path);
/// What `ffprobe` says about `entries`, such as "stream=width,height": a line for each stream, with commas.
std::string ProbeEntries(const std::string& path, const std::string& entries);

/// Runs `ffmpeg` quietly and answers its standard output. Throws when it fails.
std::string RunFfmpeg(std::vector<std::string> arguments);

} // namespace Support
