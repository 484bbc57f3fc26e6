// Renders every generated screen, dialog and effect with the engine and the OpenGL ES 2
// renderer on an offscreen window, and tiles them into contact sheets with their names;
// adds a sheet of the clue pictures and a spectrogram of each sound.
//
//   content_contact_sheet <asset root> <output folder>
//
// Dialogs are shown as the game shows them: over a screen, their Panel_bg moved onto the
// layer and the root centred. Timelines are paused at a telling frame.
#include "content/common/Canvas.h"
#include "content/common/Shapes.h"
#include "content/common/Text.h"
#include "engine/core/ClippingNode.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Texture.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/render/GlesRenderer.h"
#include "engine/ui/LayoutLoader.h"
#include "hosts/desktop/SdlWindow.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace engine;

// Decides how stage mounts a layout. Screen adds the root as it is, Dialog centres it on a layer
// above the screen below, Effect enlarges it on a plain colour, and Teach cuts a hole in its
// dimmer.
enum class Show { Screen, Dialog, Effect, Teach };

// The tables in sheets() fill these fields by position, so a new field belongs at the end, with a
// default. The map's entry has to spell out every field before levelStates to reach it.
struct Shot {
    std::string file;
    Show show;
    // A third value, -2, picks the frame at three fifths of the timeline, for effects whose
    // lengths differ; pause works it out.
    int frame = -1;          // timeline frame to pause at; -1 for none
    std::string under = "";  // the screen below a dialog
    // A lift other than 0 also changes main: the scene then stays at y 0 instead of 120, the
    // caption gains "(tall)" and no single picture is written.
    int lift = 0;            // tall-screen lift of a dialog root
    std::string reveal = ""; // a node to show and one to hide, as the screen would
    std::string conceal = "";
    bool levelStates = false; // give the map's first page won, open and locked levels
};

// The name is more than a title: it becomes the file name of the sheet, and main compares it with
// "screens" to write single pictures and with "story" to caption by frame.
struct Sheet {
    std::string name;
    std::vector<Shot> shots;
};

std::vector<Sheet> sheets()
{
    // These two stand in for the running game under most of the dialogs, the map for shops and
    // rating, the top bar for what opens during play.
    const std::string map = "Scene_Big_Map.csb", top = "Scene_FindDifferent_ui_top.csb";
    std::vector<Sheet> out;
    out.push_back({"screens",
                   {
                       {"Scene_Logo.csb", Show::Screen, 150},
                       {"Scene_Main.csb", Show::Screen, 0},
                       {map, Show::Screen, -1, "", 0, "", "", true},
                       {"Scene_Loading.csb", Show::Screen, 0},
                       {top, Show::Screen, 0},
                       {"Scene_Task.csb", Show::Dialog, 0, top},
                       {"Scene_Clue.csb", Show::Dialog, 80, top},
                       {"Scene_Win.csb", Show::Dialog, -1, top},
                       {"Scene_Fail.csb", Show::Dialog, -1, top},
                       {"Scene_Task_Pass.csb", Show::Dialog, 0, top},
                       {"Scene_Shop.csb", Show::Dialog, 0, map},
                       {"Scene_Shop_Life.csb", Show::Dialog, 0, map},
                       {"Scene_Pause.csb", Show::Dialog, -1, "Scene_Main.csb"},
                       {"Scene_Pause_Game.csb", Show::Dialog, -1, top},
                       {"Scene_Pause_Quit.csb", Show::Dialog, -1, top},
                       {"Scene_Rate.csb", Show::Dialog, -1, map},
                       {"Scene_Login.csb", Show::Screen, -1},
                       {"Layer_Teach_ID_0.csb", Show::Teach, 0, top},
                       {"Layer_Teach_ID_1.csb", Show::Teach, 0, top},
                       {"res/ui_ad_loading/Scene_AD_Loading.csb", Show::Dialog, 30, top},
                       {"res/qmadscpi/Scene_Ads_Cpi_Exit.csb", Show::Dialog, -1, "Scene_Main.csb"},
                       {"res/qmadscpi/Scene_Ads_Cpi_Exit.csb", Show::Dialog, -1, "Scene_Main.csb", 0,
                        "Node_exit_ad", "Node_exit"},
                       {"res/qmadscpi/Scene_Ads_Cpi_Full.csb", Show::Dialog, -1, "Scene_Main.csb"},
                       {"Scene_Win.csb", Show::Dialog, -1, top, 120},
                       {"Scene_Main.csb", Show::Screen, 0, "", 120},
                   }});
    std::vector<Shot> effects;
    for (const char* f :
         {"Node_Touch_ID.csb", "Node_Touch_Find.csb", "Node_Touch_Find_Teach.csb", "Node_Touch_Find_Hint.csb",
          "Node_Touch_Find_Hint_Text.csb", "Node_Touch_Find_Missed.csb", "Node_Touch_Error.csb",
          "res/ui_ad_loading/Node_Ads_Load_Fail.csb", "Node_fly_hint.csb", "Node_fly_add60s.csb",
          "Node_fly_coin.csb", "Node_fly_life.csb", "Node_fail_eff.csb", "Node_act_pass.csb",
          "Node_login_eff_yilinqu.csb"})
        effects.push_back({f, Show::Effect, -2});
    // Both ends count, so this adds six icons to the fifteen effects above: 21 shots, which main
    // lays out in four rows of six columns.
    for (int id = 1001; id <= 1006; ++id)
        effects.push_back({"res/qmadscpi/Node_Icon_" + std::to_string(id) + ".csb", Show::Effect, -2});
    out.push_back({"effects", effects});
    // Three moments from each of seven chapters give 21 shots. With six columns, each full row
    // shows two chapters side by side. A frame past the end of a shorter animation is cut to its
    // last frame by pause.
    std::vector<Shot> story;
    for (int c = 0; c <= 6; ++c)
        for (int frame : {60, 230, 400})
            story.push_back(
                {"res/dfstory_" + std::to_string(c) + "/Scene_Stroy_Ani.csb", Show::Screen, frame, top});
    out.push_back({"story", story});
    return out;
}

// Freezes a layout at one frame so that a single draw shows it. A layout without a timeline, or a
// frame of -1, stays as it was loaded.
void pause(const Layout& layout, Node* on, int frame)
{
    if (!layout.timeline || frame == -1) return;
    // The timeline has to run on the node before the jump, because running it is what ties its
    // tracks to the nodes below.
    on->runAction(layout.timeline.get());
    // Multiplying before dividing matters in whole numbers: a length of 50 gives 150 / 5 = 30,
    // while 3 / 5 on its own would be 0. A given frame is capped at the length, so 400 on a
    // timeline of 360 shows 360.
    int f = frame == -2 ? layout.timeline->data().length * 3 / 5
                        : std::min(frame, layout.timeline->data().length);
    layout.timeline->gotoFrameAndPause(f);
}

// Builds the scene of one shot; null when a file does not load.
RefPtr<Scene> stage(const Shot& shot)
{
    auto scene = Scene::create();
    // The lower screen is added first so that it is drawn beneath everything that follows, and it
    // is held at its first frame.
    if (!shot.under.empty()) {
        Layout below = LayoutLoader::load(shot.under);
        if (!below) return nullptr;
        scene->addChild(below.root.get());
        pause(below, below.root.get(), 0);
    }
    Layout layout = LayoutLoader::load(shot.file);
    if (!layout) return nullptr;
    // A plain pointer is enough here: layout holds the root until the function ends, and by then
    // the returned scene holds it as a child.
    Node* root = layout.root.get();
    if (Node* n = root->getChildByName(shot.reveal)) n->setVisible(true);
    if (shot.levelStates) {
        // As the map sets them: levels 1-3 won, 4 open, the rest locked.
        Node* page = root->getChildByName("PageView_map")->getChildByName("Panel_1");
        // Buttons count from 0 and levels from 1, so Button_0 to Button_2 are the won levels 1 to
        // 3. Button_3 matches neither condition: it has no won mark and stays bright, which makes
        // it the open level 4.
        for (int i = 0; i < 10; ++i) {
            Node* b = page->getChildByName("Button_" + std::to_string(i));
            b->getChildByName("Image_on")->setVisible(i < 3);
            if (i > 3) {
                b->setBright(false);
                b->getChildByName("AtlasLabel_Lv")->setVisible(false);
            }
        }
    }
    if (Node* n = root->getChildByName(shot.conceal)) n->setVisible(false);
    if (shot.show == Show::Effect) {
        // The backdrop goes in before the effect so that it lies behind it. The effect sits at the
        // middle of the 720x1280 design area and is enlarged to be readable on a small tile.
        scene->addChild(LayerColor::create({41, 55, 89, 255}).get());
        root->setPosition(360, 640);
        root->setScale(2.5f);
        scene->addChild(root);
    } else if (shot.show == Show::Teach) {
        // The tutorial's dimmer is drawn everywhere but where its stencil is opaque.
        Node* bg = root->getChildByName("Panel_bg");
        Node* hole = root->getChildByName("Sprite_sencil");
        // Without both nodes the hole cannot be built, so the shot is given up and main counts it
        // as a failure.
        if (!bg || !hole) return nullptr;
        // Taking a node from its parent drops the parent's hold on it. These references keep both
        // alive until the clipping node has taken them over.
        RefPtr<Node> keepBg(bg), keepHole(hole);
        bg->removeFromParentAndCleanup(false);
        hole->removeFromParentAndCleanup(false);
        auto clip = ClippingNode::create(hole);
        // Inverting makes the stencil a hole instead of a window: the dimmer is drawn outside the
        // sprite, and the alpha threshold decides which of the sprite's pixels count as part of
        // it.
        clip->setInverted(true);
        clip->setAlphaThreshold(0.5f);
        clip->addChild(bg);
        scene->addChild(clip.get());
        // The rest of the tutorial is added after the clipped dimmer, so it is drawn over it at
        // full brightness. The root is not moved, so the hole still lines up with it.
        scene->addChild(root);
    } else if (shot.show == Show::Dialog) {
        auto layer = Layer::create();
        scene->addChild(layer.get());
        // The dimmer leaves the root before the root is moved, so it stays at the layer's origin
        // while the dialog is lifted. Being added first, it also lies under the dialog.
        if (Node* bg = root->getChildByName("Panel_bg")) {
            RefPtr<Node> keep(bg);
            bg->removeFromParentAndCleanup(false);
            layer->addChild(bg);
        }
        // With the anchor in the middle, the position is the dialog's centre. A lift of 120 puts
        // it at 640 + 120 = 760, half of the 1520 high frame.
        root->setAnchorPoint({0.5f, 0.5f});
        root->setPosition(360, 640 + shot.lift);
        layer->addChild(root);
    } else {
        // On a tall screen the screens lift their bars and pages, not the whole layout.
        for (const char* name : {"Node_Ui_Top", "Node_ui_top", "PageView_map"})
            if (Node* n = root->getChildByName(name))
                n->setPosition(n->getPosition().x, n->getPosition().y + shot.lift);
        scene->addChild(root);
    }
    // Comes last, once the root is in place and the shown and hidden nodes are set, so a timeline
    // that drives one of these nodes has the final say at the chosen frame.
    pause(layout, root, shot.frame);
    return scene;
}

// Pastes an RGBA frame (rows top first) into a cairo picture, scaled to the tile.
void paste(cairo_t* cr, const std::vector<uint8_t>& rgba, int w, int h, double x, double y, double tileW)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    unsigned char* dst = cairo_image_surface_get_data(s);
    // Cairo may pad its rows, so the target is stepped by its own stride, while the source rows
    // are packed at four bytes a pixel.
    int stride = cairo_image_surface_get_stride(s);
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
            const uint8_t* p = &rgba[(size_t(row) * w + col) * 4];
            uint8_t* q = dst + row * stride + col * 4;
            // Cairo keeps a pixel as one 32-bit word, which on a little-endian machine lies in
            // memory as blue, green, red, alpha. Red and blue therefore change places.
            q[0] = p[2];
            q[1] = p[1];
            q[2] = p[0];
            // The frame is pasted as opaque whatever alpha was read back, which also means the
            // colours need no premultiplying.
            q[3] = 255;
        }
    // Cairo has to be told that the pixels were written behind its back before it uses the surface
    // as a source.
    cairo_surface_mark_dirty(s);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // One factor serves both directions, so the tile keeps the frame's shape: 720 wide on a tile
    // of 240 is a third, and 1520 becomes about 507 high.
    double k = tileW / w;
    cairo_scale(cr, k, k);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(s);
}

// The clue pictures of every chapter: found, not yet found, and the clue cards.
bool clueSheet(const std::filesystem::path& assets, const std::filesystem::path& file)
{
    const int cell = 96, card = 130, rowH = 160;
    // The width holds ten small pictures, five cards and the margins: 960 + 5 * 138 + 60 = 1710.
    // The height is twenty chapter rows of 160 plus 20, or 3220.
    content::Canvas canvas(10 * cell + 5 * (card + 8) + 60, 20 * rowH + 20);
    cairo_t* cr = canvas.cr();
    cairo_set_source_rgb(cr, 0.16, 0.21, 0.31);
    cairo_paint(cr);
    for (int c = 0; c < 20; ++c) {
        std::string folder = (assets / ("res/dfstory_" + std::to_string(c))).string() + "/";
        double y = 10 + c * rowH;
        content::drawText(cr, std::to_string(c), 24, y + 48, {content::Face::SansBold, 20, {230, 230, 240}});
        for (int k = 1; k <= 5; ++k) {
            for (int off = 0; off < 2; ++off) {
                std::string name =
                    folder + (off ? "task_club_off_" : "task_club_") + std::to_string(k) + ".png";
                cairo_surface_t* s = cairo_image_surface_create_from_png(name.c_str());
                // The first picture that cannot be read ends the sheet, and no file is written.
                if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) return false;
                // The found pictures fill columns 0 to 4 and the others 5 to 9. For k = 1 they
                // land at x 50 and at 50 + 5 * 96 = 530.
                cairo_set_source_surface(cr, s, 50 + (off * 5 + k - 1) * cell, y + 6);
                cairo_paint(cr);
                cairo_surface_destroy(s);
            }
            std::string name = folder + "show_clue_" + std::to_string(k) + ".png";
            cairo_surface_t* s = cairo_image_surface_create_from_png(name.c_str());
            if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) return false;
            // Saving and restoring keeps this card's shift and scale from adding up with those of
            // the next one.
            cairo_save(cr);
            cairo_translate(cr, 50 + 10 * cell + (k - 1) * (card + 8), y);
            // Every card is scaled to a height of 152 whatever its own size, which leaves 8 pixels
            // between the rows.
            double scale = double(rowH - 8) / cairo_image_surface_get_height(s);
            cairo_scale(cr, scale, scale);
            cairo_set_source_surface(cr, s, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
            cairo_surface_destroy(s);
        }
    }
    return cairo_surface_write_to_png(canvas.surface(), file.string().c_str()) == CAIRO_STATUS_SUCCESS;
}

// POSIX leaves it to the program to declare this variable. It is handed to the child so that it
// runs with the same environment.
extern "C" char** environ;

// Runs a program found on PATH with the given arguments; true when it exits with 0.
bool run(std::vector<std::string> args)
{
    // The pointers lead into the strings of args, which is why args is a copy owned by this
    // function and must not change before the spawn. The list has to end with a null pointer.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // No shell is involved, so spaces or special characters in a path need no quoting. A program
    // that cannot be started gives false, as does one that fails.
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    // A child ended by a signal did not exit normally and counts as failed too.
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A spectrogram of every sound, decoded as the host decodes it, drawn by sox when it is
// installed (the sounds themselves are checked by test_content_screens either way).
void spectrograms(const std::filesystem::path& assets, const std::filesystem::path& out)
{
    // The rate, sample format and single channel asked for here are repeated in the sox arguments
    // below, and the two must change together. A failure only skips the spectrograms and does not
    // touch the exit status of main.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024) != 0) {
        std::fprintf(stderr, "no audio decoder: %s\n", SDL_GetError());
        return;
    }
    std::filesystem::create_directories(out);
    int drawn = 0;
    for (const auto& entry : std::filesystem::directory_iterator(assets / "res/soundfind")) {
        if (entry.path().extension() != ".mp3") continue;
        Mix_Chunk* chunk = Mix_LoadWAV(entry.path().string().c_str());
        if (!chunk) continue;
        std::string stem = entry.path().stem().string();
        // The samples are written without a header, so sox learns their format from its arguments
        // alone. One second takes 44100 * 2 = 88200 bytes.
        std::filesystem::path raw = out / (stem + ".raw");
        if (FILE* f = std::fopen(raw.string().c_str(), "wb")) {
            std::fwrite(chunk->abuf, 1, chunk->alen, f);
            std::fclose(f);
        }
        Mix_FreeChunk(chunk);
        if (run({"sox",    "-t",
                 "raw",    "-r",
                 "44100",  "-e",
                 "signed", "-b",
                 "16",     "-c",
                 "1",      raw.string(),
                 "-n",     "spectrogram",
                 "-x",     "600",
                 "-y",     "257",
                 "-t",     stem,
                 "-o",     (out / (stem + ".png")).string()}))
            ++drawn;
        // The raw file is only a go-between and is removed whether or not sox drew a picture.
        std::filesystem::remove(raw);
    }
    Mix_CloseAudio();
    std::printf("%s: %d spectrograms\n", out.string().c_str(), drawn);
}

} // namespace

// Opens the window, draws the sheets shot by shot, then adds the sounds and the clue pictures. A
// shot that fails is counted and the run goes on. The exit status is 2 for wrong arguments, 1 for
// any counted failure or a failed setup, and 0 otherwise.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <asset root> <output folder>\n", argv[0]);
        return 2;
    }
    std::filesystem::path out = argv[2];
    std::filesystem::create_directories(out);
    // SDL reads this variable when its video part starts, so it must be set before the window
    // opens. The last argument replaces a value that is already there.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    diffcase::host::SdlWindow window;
    diffcase::host::WindowRequest request;
    request.offscreen = true;
    request.screen = {720, 1520};
    if (!window.open(request)) {
        std::fprintf(stderr, "no window: %s\n", window.error().c_str());
        return 1;
    }
    auto& files = FileUtils::getInstance();
    files.setAssetRoot(argv[1]);
    files.addSearchPath("res");
    content::loadFonts();
    // Created after the window, since the renderer needs the OpenGL context that comes with it.
    GlesRenderer renderer;
    if (!renderer.isReady()) return 1;
    int failures = 0;
    for (const Sheet& sheet : sheets()) {
        const int columns = 6;
        const double tileW = 240, tileH = 1520 / 3.0, label = 34, gap = 16;
        // Rounds up so that a partly filled row still gets its space: 25 shots give (25 + 5) / 6 =
        // 5 rows.
        int rows = int((sheet.shots.size() + columns - 1) / columns);
        content::Canvas canvas(int(columns * (tileW + gap) + gap), int(rows * (tileH + label + gap) + gap));
        cairo_t* cr = canvas.cr();
        cairo_set_source_rgb(cr, 0.08, 0.09, 0.12);
        cairo_paint(cr);
        for (size_t i = 0; i < sheet.shots.size(); ++i) {
            const Shot& shot = sheet.shots[i];
            auto* d = Director::getInstance();
            // Each shot starts from a clean director. Resetting here as well as at the end covers
            // a shot that was left early through continue.
            d->reset();
            auto view = View::create("sheet", {720, 1520});
            // Design size and frame size are equal, so one design unit is one pixel and nothing is
            // stretched.
            view->setDesignResolutionSize(720, 1520, ResolutionPolicy::ExactFit);
            d->setView(view.get());
            d->setRenderer(&renderer);
            RefPtr<Scene> scene = stage(shot);
            // The tile stays empty, but the others keep their places because positions follow from
            // the index.
            if (!scene) {
                std::fprintf(stderr, "%s: %s\n", shot.file.c_str(), LayoutLoader::lastError().c_str());
                ++failures;
                continue;
            }
            // The design area of 1280 sits in the middle of the tall frame, as lifted screens
            // show it; the bands above and below show what a tall screen adds.
            scene->setPosition(0, shot.lift == 0 ? 120 : 0);
            d->runWithScene(scene.get());
            d->drawScene();
            int w = 0, h = 0;
            std::vector<uint8_t> rgba = renderer.readFrame(w, h);
            // Shot 7 falls in column 1 of row 1, so its x is 16 + 256 = 272. The caption takes the
            // first 34 pixels of the cell and the picture starts below it.
            double x = gap + (i % columns) * (tileW + gap), y = gap + (i / columns) * (tileH + label + gap);
            paste(cr, rgba, w, h, x, y + label, tileW);
            std::string caption = std::filesystem::path(shot.file).filename().string();
            if (shot.lift) caption += " (tall)";
            if (sheet.name == "story") caption = shot.file.substr(4, 11) + " @" + std::to_string(shot.frame);
            content::drawText(cr, caption, x + tileW / 2, y + label / 2,
                              {content::Face::SansBold, 15, {220, 220, 230}});
            // The lifted shots repeat layouts that were already drawn, and their single pictures
            // would overwrite the normal ones of the same name.
            if (sheet.name == "screens" && shot.lift == 0) {
                std::string single = std::filesystem::path(shot.file).stem().string() + ".png";
                Image::writePng((out / single).string(), w, h, rgba.data());
            }
            d->reset();
            // Emptying the cache after each shot keeps the textures of one layout from piling up
            // through all the sheets.
            TextureCache::shared().removeAllTextures();
        }
        std::string bytes = canvas.pngBytes();
        FILE* f = std::fopen((out / (sheet.name + ".png")).string().c_str(), "wb");
        // Unlike a failed shot, a sheet that cannot be written ends the run at once.
        if (!f) return 1;
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        std::printf("%s: %zu shots\n", (out / (sheet.name + ".png")).string().c_str(), sheet.shots.size());
    }
    spectrograms(argv[1], out / "sounds");
    if (!clueSheet(argv[1], out / "clues.png")) {
        std::fprintf(stderr, "clue pictures missing\n");
        ++failures;
    }
    return failures ? 1 : 0;
}
