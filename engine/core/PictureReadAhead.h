#pragma once
// Reads and decodes the pictures a layout file names on a thread of its own,
// while the caller does something else (the desktop host: while the GL driver
// loads), and hands them to the texture cache on the caller's thread. What
// cannot be read or decoded is left out, without a word: its first real use
// reads it again and reports the failure as ever.
#include "engine/platform/Image.h"

#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

class PictureReadAhead {
public:
    PictureReadAhead() = default;
    PictureReadAhead(const PictureReadAhead&) = delete;
    PictureReadAhead& operator=(const PictureReadAhead&) = delete;
    // Waits for the thread; what it decoded is dropped.
    ~PictureReadAhead();

    // Starts the thread on the layout file. It reads through FileUtils, whose
    // asset root and search paths must stay as they are until finish().
    void start(std::string layoutFile);
    // Waits for the thread and gives the texture cache what it decoded;
    // returns how many pictures that was (0 when nothing was started).
    size_t finish();

    // The PNG pictures a layout's text names: its string values that end in
    // ".png", each once, in the order they come.
    static std::vector<std::string> picturesNamedIn(std::string_view layoutText);

private:
    struct Decoded {
        std::string name, file;
        Image image;
    };
    void run(const std::string& layoutFile);

    std::thread thread_;
    std::vector<Decoded> decoded_; // the thread's alone until it is joined
};

} // namespace engine
