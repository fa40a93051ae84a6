#pragma once

namespace LibraryModel {

/// The kind of an asset. The numbers are stored in the catalogue and in project files.
enum AssetType : int {
    atUnknown = 0,
    atVideo = 1,
    atPhoto = 2,
    atAudio = 3,
    atVFilter = 4,
    atAFilter = 5,
    atVTransition = 6,
    atATransition = 7,
    atSoundFX = 8,
    atMontage = 9,
    atGeneratedMusic = 10,
    atTitle = 11,
    atPreset = 12,
    atAll = 13, ///< Every type, in queries; also the type of a record that was never given one.
};

/// Where an asset comes from. The numbers are stored.
enum AssetSource : int {
    asDeviceLibrary = 0,
    asAppBundle = 1,
    asNone = 4,
};

} // namespace LibraryModel
