#pragma once
// The catalogue's cache files: read whole, and written whole or not at all
// (engine::FileReplacement: a new temporary file beside the target, synced,
// then renamed over it), so a run killed mid-write leaves the former file or
// the new one, never a part.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cache_file {

std::optional<std::vector<uint8_t>> read(const std::string& path, size_t maxBytes);
// False (with a log line) when the file cannot be written; the old one is kept.
bool writeWhole(const std::string& path, const uint8_t* data, size_t size);
void remove(const std::string& path);
// Removes temporary files of the target left by processes that no longer run.
void removeLeftTemporaryFiles(const std::string& path);

} // namespace cache_file
