// Dialogs laid over the screens: task card, clue popup, results, chapter pass, shops,
// settings and pause, rate, daily login, tutorial steps, the ad lead-in and the
// promotion screens.

#include "content/screens/LayoutJobs.h"
#include "game/ads/LayerAdLoadingNodes.h"
#include "game/ads/LayerAdsCpiExitNodes.h"
#include "game/ads/LayerAdsCpiFullNodes.h"
#include "game/ads/PromotionNodes.h"
#include "game/play/LayerTeachNodes.h"
#include "game/screens/CounterNodes.h"
#include "game/screens/LayerClueNodes.h"
#include "game/screens/LayerFailNodes.h"
#include "game/screens/LayerLoginNodes.h"
#include "game/screens/LayerPauseExitNodes.h"
#include "game/screens/LayerPauseGameNodes.h"
#include "game/screens/LayerPauseNodes.h"
#include "game/screens/LayerRateNodes.h"
#include "game/screens/LayerShopLifeNodes.h"
#include "game/screens/LayerShopNodes.h"
#include "game/screens/LayerTaskNodes.h"
#include "game/screens/LayerTaskPassNodes.h"
#include "game/screens/LayerWinNodes.h"
#include "game/screens/ShopDialogNodes.h"

namespace content {
namespace {

using namespace layout;
using namespace assets;

// Builds the layout tree of each dialog and queues one job per layout file. Most builders start
// from dialogRoot(), which stacks dimmer, card and ribbon, then add their own nodes on top; order
// of adding is order of drawing. Node names come mainly from the game's node headers, so that the
// screens and the layouts agree on them, and numbered buttons are told apart by their index in a
// series. A Timeline addresses nodes by name, so a renamed node needs its tracks renamed too.
// addDialogLayoutJobs() ties the builders to their files.
Json dialogRoot(const std::string& name, const char* card, const std::string& ribbonKey, double ribbonY,
                Json behindRibbon = Json())
{
    Json root = screenRoot(name);
    add(root, dimmer());
    add(root, sprite("Sprite_card", card, 360, 640));
    // The default argument is a Json that is not an object, which is how a dialog without a
    // backdrop skips this step. The backdrop goes in between card and ribbon, a place that callers
    // cannot reach by adding to the returned root.
    if (behindRibbon.isObject()) add(root, std::move(behindRibbon));
    add(root, sprite("Sprite_ribbon", ribbonPicture(ribbonKey), 360, ribbonY));
    return root;
}

// The coin and life row of the result screens: buttons 1 (coins) and 2 (lives) of theirs.
void addResultBar(Json& root, double y, const layout_nodes::NodeSeries& buttons)
{
    add(root, sprite("Sprite_coin_bg", counterCoin, 160, y));
    add(root, atlas(counter_nodes::kCoins, fontCounter, "0", 182, y));
    add(root, button(buttons.name(1), btnAddCoin, 266, y));
    add(root, sprite("Sprite_life_bg", counterLife, 420, y));
    add(root, atlas(counter_nodes::kLives, fontCounter, "5", 372, y));
    // The countdown and the "full" tag occupy nearly the same spot. The layout starts with five
    // lives, so the tag shows and the countdown is hidden; whoever shows one has to hide the
    // other.
    add(root, hidden(atlas(counter_nodes::kLifeCountdown, fontLifeTime, "05/00", 458, y)));
    add(root, sprite(counter_nodes::kLivesFull, tagFull, 460, y));
    add(root, button(buttons.name(2), btnAddLife, 540, y));
}

// A music or sound row: its label and a switch, whose picture the screens swap between on
// and off.
void addSoundSwitch(Json& root, const std::string& key, const std::string& buttonName, double y)
{
    add(root, sprite("Sprite_" + key, textPicture(key), 250, y));
    Json toggle = node("Button", buttonName);
    at(toggle, 480, y);
    toggle.set("normal", switchOn);
    add(root, std::move(toggle));
}

// Five clue frames; the screens load each chapter's pictures into them, the layout shows
// the first chapter's (found or not yet found, as `stem` says).
void addClueRow(Json& parent, const std::string& prefix, const char* kind, double y, const std::string& stem)
{
    for (int k = 0; k < 5; ++k) {
        double x = 136 + k * 112;
        add(parent, sprite("Sprite_frame_" + std::to_string(k), clueSlotFrame, x, y));
        std::string name = prefix + std::to_string(k);
        std::string picture = "res/dfstory_0/" + stem + std::to_string(k + 1) + ".png";
        add(parent, std::string(kind) == "ImageView" ? image(name, picture, x, y + 2)
                                                     : sprite(name, picture, x, y + 2));
    }
}

// The story picture and the clue slots use the chapter card names that taskPass() uses as well, so
// a change to those names affects both dialogs.
std::string task()
{
    Json root = dialogRoot("Scene_Task", cardLarge, "task", 1080);
    add(root, image(chapter_card_nodes::kStoryName.name, "res/dfstory_0/task_storyname.png", 360, 900));
    add(root, sprite("Sprite_text", textPicture("task_hint"), 360, 740));
    addClueRow(root, chapter_card_nodes::kClues.stem, "ImageView", 580, "task_club_off_");
    add(root, sprite("Sprite_hint", textPicture("found_all"), 360, 458));
    add(root, sprite("Sprite_miss_cost", textPicture("miss_cost"), 360, 412));
    add(root, button(chapter_card_nodes::kButtons.name(0), btnStart, 360, 300));
    Timeline t(120);
    // The pulse ends at the scale it starts from, so a repeat shows no jump.
    t.track("Sprite_ribbon", "scale", {{0, 1.0, "sineInOut"}, {60, 1.04, "sineInOut"}, {120, 1.0}});
    return document(root, t);
}

std::string clue()
{
    Json root = dialogRoot("Scene_Clue", cardMedium, "clue", 985);
    add(root, additive(sprite("Sprite_burst", starBurst, 360, 615)));
    add(root, image(clue_nodes::kPicture.name, "res/dfstory_0/show_clue_1.png", 360, 615));
    Timeline t(80);
    t.track("Sprite_burst", "rotation", {{0, 0}, {80, 60}});
    // The burst fades in over 12 frames, holds until 64, then dims to 120 rather than to nothing,
    // so a faint glow remains behind the clue at the last frame.
    t.track("Sprite_burst", "opacity", {{0, 0}, {12, 255}, {64, 255}, {80, 120}});
    // backOut overshoots its target, so the picture briefly grows past full size before settling
    // at 1.0 on frame 20.
    t.track(clue_nodes::kPicture.name, "scale", {{0, 0.6, "backOut"}, {20, 1.0}});
    return document(root, t);
}

std::string win()
{
    // The burst turns behind the ribbon, so that its rays never wash out the title.
    Json root = dialogRoot("Scene_Win", cardLarge, "win", 1090,
                           additive(withScale(sprite("Sprite_burst", starBurst, 360, 1090), 0.8)));
    // The bar takes buttons 1 and 2, which is why the buttons below use 0, 3, 4 and 5.
    addResultBar(root, 975, win_nodes::kButtons);
    add(root, button(win_nodes::kButtons.name(0), btnClose, 628, 975));
    add(root, sprite("Sprite_text", textPicture("win_clues"), 360, 850));
    Json clues = group(win_nodes::kClueStrip, 0, 0);
    addClueRow(clues, win_nodes::kClueSlots.stem, "Sprite", 750, "task_club_off_");
    add(root, std::move(clues));
    add(root, button(win_nodes::kButtons.name(5), btnVideoCoins, 360, 560));
    add(root, button(win_nodes::kButtons.name(3), btnMap, 206, 400));
    add(root, button(win_nodes::kButtons.name(4), btnNextLevel, 514, 400));
    Timeline t(60);
    // The ribbon pops to full size by frame 22, while the burst becomes opaque by frame 20 and
    // keeps turning, ever slower, until frame 60.
    t.track("Sprite_ribbon", "scale", {{0, 0.2, "backOut"}, {22, 1.0}});
    t.track("Sprite_burst", "rotation", {{0, 0, "sineOut"}, {60, 45}});
    t.track("Sprite_burst", "opacity", {{0, 0}, {20, 255}});
    return document(root, t);
}

std::string fail()
{
    Json root = dialogRoot("Scene_Fail", cardLarge, "fail", 1090);
    addResultBar(root, 975, fail_nodes::kButtons);
    // Nests another layout file as a node; its path comes from the same header as the node's name.
    add(root, project(fail_nodes::kEffect.name, fail_nodes::kEffectLayout.file, 360, 815));
    add(root, sprite("Sprite_text", textPicture("fail_body"), 360, 680));
    add(root, sprite("Sprite_heart", iconHeart, 300, 570));
    add(root, atlas(counter_nodes::kLivesBig, fontBig, "4", 390, 570));
    add(root, button(fail_nodes::kButtons.name(0), btnMap, 206, 400));
    add(root, button(fail_nodes::kButtons.name(3), btnRetry, 514, 400));
    // Hides the card until the next tap, to study the missed differences marked below it.
    add(root, button(fail_nodes::kLook.name, btnShowMe, 360, 268));
    // Sits near the bottom edge, outside the card's middle, and starts hidden because it belongs
    // to the state in which the card is out of the way.
    add(root, hidden(sprite(fail_nodes::kLookBack.name, textPicture("look_back"), 360, 44)));
    return document(root);
}

std::string taskPass()
{
    Json root = dialogRoot("Scene_Task_Pass", cardLarge, "pass", 1080);
    // Added after the card and before the story picture, so the rays shine over the card but stay
    // behind the title.
    add(root, additive(sprite("Sprite_burst", starBurst, 360, 900)));
    add(root, image(chapter_card_nodes::kStoryName.name, "res/dfstory_0/task_storyname.png", 360, 900));
    // Uses the stem of the found pictures, where the task card starts with the "off" ones.
    addClueRow(root, chapter_card_nodes::kClues.stem, "ImageView", 700, "task_club_");
    add(root, sprite("Sprite_text", textPicture("pass_body"), 360, 560));
    add(root, project(task_pass_nodes::kPassEffect.name, task_pass_nodes::kPassEffectLayout.file, 520, 820));
    add(root, button(chapter_card_nodes::kButtons.name(0), btnContinue, 360, 330));
    Timeline t(240);
    // A full turn of 360 degrees ends on the starting angle, so the rotation can repeat without a
    // visible seam.
    t.track("Sprite_burst", "rotation", {{0, 0}, {240, 360}});
    return document(root, t);
}

std::string shop()
{
    Json root = dialogRoot("Scene_Shop", cardMedium, "shop", 985);
    add(root, button(shop_dialog_nodes::kButtons.name(0), btnClose, 612, 900));
    add(root, sprite("Sprite_pile", shopCoins, 360, 820));
    add(root, sprite("Sprite_coin_bg", counterCoin, 360, 690));
    add(root, atlas(counter_nodes::kCoins, fontCounter, "0", 382, 690));
    add(root, sprite("Sprite_text", textPicture("shop_body"), 360, 606));
    // Index 1 is the lower button and index 2 the upper one: the numbers follow the button's role,
    // not its place on the card.
    Json info = button(shop_dialog_nodes::kButtons.name(1), btnCoinsInfo, 360, 385);
    add(root, std::move(info));
    add(root, button(shop_dialog_nodes::kButtons.name(2), btnVideoCoins, 360, 500));
    Timeline t(120);
    // The keys hold absolute positions that replace the node's own, so moving the pile means
    // changing the sprite's coordinates and all three keys together.
    t.track("Sprite_pile", "position",
            {{0, Json::pair(360, 820), "sineInOut"},
             {60, Json::pair(360, 830), "sineInOut"},
             {120, Json::pair(360, 820)}});
    return document(root, t);
}

// Uses the same button series as shop(), with 0 for closing and 2 for the video in both; index 1
// buys lives here but is the coin information there.
std::string shopLife()
{
    Json root = dialogRoot("Scene_Shop_Life", cardMedium, "lives", 985);
    add(root, button(shop_dialog_nodes::kButtons.name(0), btnClose, 612, 900));
    add(root, sprite("Sprite_hearts", shopHearts, 360, 812));
    add(root, atlas(counter_nodes::kLivesBig, fontBig, "5", 360, 800));
    add(root, sprite("Sprite_life_bg", counterLife, 230, 690));
    add(root, atlas(counter_nodes::kLives, fontCounter, "5", 224, 690));
    add(root, sprite("Sprite_next", textPicture("lives_next"), 440, 710));
    add(root, hidden(atlas(counter_nodes::kLifeCountdown, fontLifeTime, "05/00", 440, 676)));
    // Shown at first because the layout starts with five lives; it overlaps the hidden countdown,
    // so only one of them should be visible.
    add(root, sprite(counter_nodes::kLivesFull, tagFull, 440, 680));
    add(root, sprite("Sprite_text", textPicture("lives_body"), 360, 610));
    add(root, button(shop_dialog_nodes::kButtons.name(1), btnBuyLives, 360, 390));
    add(root, button(shop_dialog_nodes::kButtons.name(2), btnVideoLife, 360, 505));
    Timeline t(60);
    // Only the hearts pulse. The number drawn over them is a separate node and keeps its size.
    t.track("Sprite_hearts", "scale", {{0, 1.0, "sineInOut"}, {30, 1.05, "sineInOut"}, {60, 1.0}});
    return document(root, t);
}

// The scene is named Scene_Pause although it holds the settings; the pause dialog of a running
// level is built by pauseGame().
std::string settings()
{
    Json root = dialogRoot("Scene_Pause", cardMedium, "settings", 985);
    add(root, button(pause_nodes::kClose.name, btnClose, 612, 900));
    addSoundSwitch(root, "music", pause_nodes::kMusic.name, 790);
    addSoundSwitch(root, "sound", pause_nodes::kSound.name, 670);
    addSoundSwitch(root, "board_setting", pause_nodes::kBoard.name, 550);
    add(root, button(pause_nodes::kRate.name, btnRateSmall, 290, 430));
    add(root, button(pause_nodes::kShare.name, btnShare, 430, 430));
    add(root, sprite("Sprite_studio", textPicture("studio_ink"), 360, 335));
    return document(root);
}

// The four buttons and the two switches share one series: 0 to 2 are the choices from top to
// bottom, 3 closes, 4 is music and 5 is sound. Renumbering one changes which node the game finds
// under that index.
std::string pauseGame()
{
    Json root = dialogRoot("Scene_Pause_Game", cardLarge, "pause", 1090);
    add(root, button(pause_game_nodes::kButtons.name(3), btnClose, 622, 1000));
    add(root, button(pause_game_nodes::kButtons.name(0), btnResume, 360, 890));
    add(root, button(pause_game_nodes::kButtons.name(1), btnQuitMap, 360, 765));
    add(root, button(pause_game_nodes::kButtons.name(2), btnQuitMenu, 360, 640));
    addSoundSwitch(root, "music", pause_game_nodes::kButtons.name(4), 500);
    addSoundSwitch(root, "sound", pause_game_nodes::kButtons.name(5), 380);
    return document(root);
}

std::string pauseQuit()
{
    Json root = dialogRoot("Scene_Pause_Quit", cardSmall, "quit", 890);
    add(root, button(pause_exit_nodes::kClose.name, btnClose, 596, 810));
    add(root, sprite("Sprite_text", textPicture("quit_body"), 360, 700));
    add(root, button(pause_exit_nodes::kCancel.name, btnCancel, 220, 500));
    add(root, button(pause_exit_nodes::kExit.name, btnExit, 500, 500));
    return document(root);
}

std::string rate()
{
    Json root = dialogRoot("Scene_Rate", cardSmall, "rate", 890);
    // Five stars 72 apart from 216 to 504, centred on x 360.
    for (int i = 0; i < 5; ++i)
        add(root, sprite("Sprite_star_" + std::to_string(i), levelWon, 216 + i * 72, 790));
    add(root, sprite("Sprite_text", textPicture("rate_body"), 360, 660));
    add(root, button(rate_nodes::kButtons.name(0), btnLater, 220, 490));
    add(root, button(rate_nodes::kButtons.name(1), btnRate, 500, 490));
    Timeline t(100);
    // Each star swells 12 frames after its neighbour: star 0 peaks at frame 18, star 4 at 66 and
    // is back at rest by 74. The second key repeats 1.0 to hold the star still until its turn. The
    // last swell has to end before frame 100, or the keys would no longer be in order.
    for (int i = 0; i < 5; ++i)
        t.track("Sprite_star_" + std::to_string(i), "scale",
                {{0, 1.0},
                 {10 + i * 12, 1.0, "sineOut"},
                 {18 + i * 12, 1.25, "sineIn"},
                 {26 + i * 12, 1.0},
                 {100, 1.0}});
    return document(root, t);
}

std::string login()
{
    // Added as loaded (the dialog brings its own dimmer), so no Panel_bg here.
    Json root = screenRoot("Scene_Login");
    add(root, sprite("Sprite_card", cardLarge, 360, 640));
    add(root, sprite("Sprite_ribbon", ribbonPicture("login"), 360, 1090));
    add(root, button(login_nodes::kClose.name, btnClose, 622, 1000));
    add(root, sprite("Sprite_text", textPicture("login_body"), 340, 950));
    // The day positions are relative to the calendar panel. The day buttons hang on the root and
    // need the panel's origin added, while the marks and effects are children of the panel and use
    // the positions as they are. Day 1 at (95, 520) thus becomes a button at (135, 770).
    const double panelX = 40, panelY = 250;
    const double days[7][2] = {{95, 520},  {245, 520}, {395, 520}, {545, 520},
                               {170, 300}, {320, 300}, {470, 300}};
    // Days count from 1 in node names and label files but from 0 in the table, hence d - 1.
    for (int d = 1; d <= 7; ++d) {
        Json b = button(login_nodes::kDayButtons.name(d), btnDay, panelX + days[d - 1][0],
                        panelY + days[d - 1][1]);
        add(b, sprite("Sprite_day", std::string(loginDayLabel) + std::to_string(d) + ".png", 75, 140));
        add(root, std::move(b));
    }
    // The panel is added after the day buttons, so its marks and effects are drawn over the cards.
    Json get = panel(login_nodes::kCalendar, panelX, panelY, 640, 640);
    // A claimed mark sits on the lower part of its day card, below the day's label.
    const double markDrop = 16, markScale = 0.8;
    // The seven marks start hidden. With the drop of 16, the mark of day 1 sits at (95, 504) in
    // the panel, which is (135, 754) on the screen.
    for (int d = 1; d <= 7; ++d)
        add(get, hidden(withScale(sprite(login_nodes::kClaimedMarks.name(d), loginClaimed, days[d - 1][0],
                                         days[d - 1][1] - markDrop),
                                  markScale)));
    // Both effects start at day 1's place; the claim effect is hidden, the one for the current day
    // is visible.
    add(get, project(login_nodes::kCurrentDayEffect.name, login_nodes::kCurrentDayAnimation, days[0][0],
                     days[0][1] - markDrop));
    add(get, hidden(project(login_nodes::kClaimEffect.name, login_nodes::kClaimAnimation, days[0][0],
                            days[0][1] - markDrop)));
    add(root, std::move(get));
    add(root, button(login_nodes::kClaim.name, btnClaim, 360, 330));
    return document(root);
}

// Step 0 points at the button at x 548 with the first text; any other step takes x 662 and the
// second text. The step also goes into the scene's name, and everything else hangs on x and y, so
// hole, ring and hand move together.
std::string teach(int step)
{
    Json root = screenRoot("Layer_Teach_ID_" + std::to_string(step));
    add(root, dimmer(180));
    // The hole stands where the top bar's button is (the bar's node sits at y 1080).
    double x = step == 0 ? 548 : 662, y = 1080 + 134;
    add(root, sprite(teach_nodes::kHole.name, teachHole, x, y));
    add(root, sprite("Sprite_ring", std::string("res/effects/hint_ring.png"), x, y));
    add(root, sprite("Sprite_hand", teachHand, x - 20, y - 150));
    add(root, sprite("Sprite_text", textPicture(step == 0 ? "teach0" : "teach1"), 360, 880));
    Timeline t(60);
    // The hand rises 24 towards the button and returns, from y 1064 to 1088 and back. These are
    // absolute positions built from the same x and y as the sprite, so a new offset must be
    // changed in both places.
    t.track("Sprite_hand", "position",
            {{0, Json::pair(x - 20, y - 150), "sineInOut"},
             {30, Json::pair(x - 20, y - 126), "sineInOut"},
             {60, Json::pair(x - 20, y - 150)}});
    t.track("Sprite_ring", "scale", {{0, 1.0, "sineInOut"}, {30, 1.15, "sineInOut"}, {60, 1.0}});
    return document(root, t);
}

std::string adLoading()
{
    Json root = dialogRoot("Scene_AD_Loading", cardSmall, "ad", 890);
    add(root, sprite("Sprite_text", textPicture("ad_body"), 360, 560));
    add(root, sprite("Sprite_clock", iconClock, 360, 700));
    Timeline t(90);
    t.track("Sprite_clock", "rotation", {{0, 0}, {90, 360}});
    // The clock reaches 1.4 by frame 20 and stays there, while the turn takes the whole 90 frames.
    t.track("Sprite_clock", "scale", {{0, 0.8, "backOut"}, {20, 1.4}});
    return document(root, t);
}

// Both forms are complete dialogs with a card, ribbon and buttons of their own, and some sprite
// names occur in both, so a node should be looked up within its form. The plain form is visible at
// first and the promotion hidden.
std::string cpiExit()
{
    Json root = screenRoot("Scene_Ads_Cpi_Exit");
    add(root, dimmer());
    Json promo =
        hidden(group(ads_cpi_exit_nodes::kPromotionForm, 0, 0)); // the game shows one of the two forms
    add(promo, sprite("Sprite_card", cardLarge, 360, 640));
    add(promo, sprite("Sprite_ribbon", ribbonPicture("exit"), 360, 1090));
    add(promo, withScale(sprite(promotion_nodes::kAppPicture, adFullDefault, 360, 750), 0.62));
    add(promo, button(ads_cpi_exit_nodes::kPromotionButtons.name(0), btnClose, 622, 1000));
    add(promo, button(ads_cpi_exit_nodes::kPromotionButtons.name(1), btnGetIt, 360, 450));
    // Index 3 stands on the left and index 2 on the right, so exit keeps number 2 whatever its
    // place.
    add(promo, button(ads_cpi_exit_nodes::kPromotionButtons.name(3), btnMoreGames, 206, 320));
    add(promo, button(ads_cpi_exit_nodes::kPromotionButtons.name(2), btnExit, 514, 320));
    add(root, std::move(promo));
    Json plain = group(ads_cpi_exit_nodes::kPlainForm, 0, 0);
    add(plain, sprite("Sprite_card", cardSmall, 360, 640));
    add(plain, sprite("Sprite_ribbon", ribbonPicture("exit"), 360, 890));
    add(plain, sprite("Sprite_text", textPicture("exit_body"), 360, 700));
    add(plain, button(ads_cpi_exit_nodes::kPlainButtons.name(0), btnStay, 220, 500));
    add(plain, button(ads_cpi_exit_nodes::kPlainButtons.name(1), btnExit, 500, 500));
    add(root, std::move(plain));
    return document(root);
}

std::string cpiFull()
{
    Json root = screenRoot("Scene_Ads_Cpi_Full");
    add(root, dimmer(200));
    Json ad = group(ads_cpi_full_nodes::kPromotion, 0, 0);
    add(ad, sprite(promotion_nodes::kAppPicture, adFullDefault, 360, 780));
    add(ad, button(ads_cpi_full_nodes::kButtons.name(0), btnClose, 616, 1100));
    add(ad, button(ads_cpi_full_nodes::kButtons.name(1), btnGetIt, 360, 480));
    add(root, std::move(ad));
    // View and inner space have the same size, because five slots of 128 fill the width of 640
    // exactly and leave nothing to scroll. A sixth slot would need a wider inner space.
    Json items = node("ScrollView", ads_cpi_full_nodes::kIconRow);
    at(items, 40, 170);
    items.set("size", Json::pair(640, 160));
    items.set("innerSize", Json::pair(640, 160));
    items.set("direction", "horizontal");
    // Slots count from 1, so the centres run from 64 to 576. The icon has the same name in each
    // slot and is found through its button.
    for (int i = 1; i <= 5; ++i) {
        Json b = button(ads_cpi_full_nodes::kIconButtons.name(i), btnIconSlot, 64 + (i - 1) * 128, 80);
        add(b, sprite(promotion_nodes::kAppIcon, promoIconFrame, 64, 72));
        add(items, std::move(b));
    }
    add(root, std::move(items));
    return document(root);
}

} // namespace

// Each file path comes from a node header, which keeps the written name in step with the constants
// the game's headers declare. A builder takes effect only once it is queued here.
void addDialogLayoutJobs(Jobs& jobs, const Output& out)
{
    layoutJob(jobs, out, inResFolder(task_nodes::kLayout.file), task);
    layoutJob(jobs, out, inResFolder(clue_nodes::kLayout.file), clue);
    layoutJob(jobs, out, inResFolder(win_nodes::kLayout.file), win);
    layoutJob(jobs, out, inResFolder(fail_nodes::kLayout.file), fail);
    layoutJob(jobs, out, inResFolder(task_pass_nodes::kLayout.file), taskPass);
    layoutJob(jobs, out, inResFolder(shop_nodes::kLayout.file), shop);
    layoutJob(jobs, out, inResFolder(shop_life_nodes::kLayout.file), shopLife);
    layoutJob(jobs, out, inResFolder(pause_nodes::kLayout.file), settings);
    layoutJob(jobs, out, inResFolder(pause_game_nodes::kLayout.file), pauseGame);
    layoutJob(jobs, out, inResFolder(pause_exit_nodes::kLayout.file), pauseQuit);
    layoutJob(jobs, out, inResFolder(rate_nodes::kLayout.file), rate);
    layoutJob(jobs, out, inResFolder(login_nodes::kLayout.file), login);
    // teach() takes a step while the other builders take no argument, so a small lambda fixes the
    // step for each of the two files.
    layoutJob(jobs, out, inResFolder(teach_nodes::kLayout.fileName(0)), [] { return teach(0); });
    layoutJob(jobs, out, inResFolder(teach_nodes::kLayout.fileName(1)), [] { return teach(1); });
    // The three ad layouts pass their path unchanged, whereas those above go through
    // inResFolder().
    layoutJob(jobs, out, ad_loading_nodes::kLayout.file, adLoading);
    layoutJob(jobs, out, ads_cpi_exit_nodes::kLayout.file, cpiExit);
    layoutJob(jobs, out, ads_cpi_full_nodes::kLayout.file, cpiFull);
}

} // namespace content
