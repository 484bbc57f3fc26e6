#pragma once
// Finding and reading files. A relative name is looked up in each search path
// (relative search paths are taken from the asset root), then in the asset
// root itself. The writable folder holds player data; its path ends with '/'.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils& getInstance();

    void setAssetRoot(const std::string& folder);
    const std::string& getAssetRoot() const { return assetRoot_; }
    void addSearchPath(const std::string& path, bool front = false);
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // The full path of an existing file, or an empty string.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    // Whole-file reads; empty when the file is missing or unreadable.
    std::string getStringFromFile(const std::string& name) const;
    std::vector<uint8_t> getDataFromFile(const std::string& name) const;
    std::optional<std::vector<uint8_t>> readFile(const std::string& name) const;

    // Created when missing.
    void setWritablePath(const std::string& folder);
    std::string getWritablePath() const;

    // Back to no search paths, no asset root and the default writable folder.
    void reset();

private:
    FileUtils() = default;
    std::string assetRoot_;
    std::vector<std::string> searchPaths_;
    std::string writable_;
};

} // namespace engine
