#pragma once
// A fresh folder under $TMPDIR (or /tmp), removed with everything in it at the end of a test.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

class TempFolder {
public:
    TempFolder()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/diffcase-platform-XXXXXX";
        if (char* made = mkdtemp(pattern.data())) path_ = std::string(made) + "/";
    }
    ~TempFolder()
    {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Ends with '/'.
    const std::string& path() const { return path_; }

    // Writes a file (making its folders) and answers its full path.
    std::string write(const std::string& relative, std::string_view bytes) const
    {
        std::filesystem::path full = std::filesystem::path(path_) / relative;
        std::filesystem::create_directories(full.parent_path());
        std::FILE* file = std::fopen(full.c_str(), "wb");
        if (file) {
            std::fwrite(bytes.data(), 1, bytes.size(), file);
            std::fclose(file);
        }
        return full.string();
    }

    std::string mkdir(const std::string& relative) const
    {
        std::filesystem::create_directories(std::filesystem::path(path_) / relative);
        return path_ + relative;
    }

private:
    std::string path_;
};
