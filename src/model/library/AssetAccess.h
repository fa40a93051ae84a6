#pragma once

#include "base/File.h"

#include <cstdint>
#include <string>

// The bytes and facts of a library item or a plain file, for those who have nothing but its URL or path.
// These functions wait for the disk or an encoder, so most refuse the main thread, with the answer that each names.

/// A container to export into.
struct ExportFormatExtensionInfo {
    std::string fileType;  ///< A type identifier.
    std::string extension; ///< With its leading dot.
};

/// Converts the item into `fileType`, or into the first type that can hold it. Any answer of the callback but "go on"
/// stops the export and leaves no file. True when the file is complete; false on the main thread.
bool PI_ExportAssetFromURL(const std::string& assetURL, const std::string& outputPath, const std::string& fileType,
                           const ProgressCallback& callback);

/// Appends the item's bytes to an open file; a song is converted to M4A on the way. True only when all of them were
/// appended; false on the main thread.
bool PI_WriteAssetFromURLToFile(const FileHandle& file, const std::string& assetURL, const ProgressCallback& callback);

/// The container for an item that has to be exported. Empty when its bytes can simply be copied, or it is not found.
/// Not for the main thread.
ExportFormatExtensionInfo PI_Media_GetExportFormatAndExtension(const std::string& assetURL);

/// Whether the item's bytes can simply be copied. True on the main thread.
bool PI_Media_CanAccessRawDataForAssetURL(const std::string& assetURL);

bool PI_Media_CanAccessFileForAssetURL(const std::string& path);

/// In bytes; -1 when unknown, and on the main thread.
int64_t PI_GetAssetSize(const std::string& assetURLOrPath);

/// The type identifier; empty when unknown, and on the main thread.
std::string PI_GetAssetUTI(const std::string& assetURLOrPath);

/// In units of 10 microseconds since 1970; 0 when unknown, -1 on the main thread.
int64_t PI_GetAssetCreated(const std::string& assetURL);

/// The usual extension of a type, without a dot; empty when there is none.
std::string PI_UTIFindExtension(const std::string& uti);

/// Without a dot. For anything but a file it is empty on the main thread.
std::string PI_Media_GetExtensionForAssetURL(const std::string& assetURLOrPath);
